#include "tests/e2e/meter_process_win.h"

#include "base/wide_text_win.h"

#include <cstdio>

namespace skein::e2e {

namespace {
constexpr DWORD kKilledExitCode = 0xE2E;
constexpr Millis kKillTimeout = 10s;
// On a busy machine Wine now and then loses a new process in its own start-up, before the
// process has run any code of the program; CreateProcess then fails with
// ERROR_INTERNAL_ERROR (seen about once in 600 starts of the installer at a load of 28).
// Nothing was done, so the program is started again.
constexpr int kStartTries = 3;
} // namespace

MeterProcess::MeterProcess(const std::string& exePath)
    : MeterProcess(CommandLine{Narrow(QuotedProgram(Widen(exePath)))}) {}

MeterProcess::MeterProcess(const CommandLine& line) {
    for (int tries = 0; tries < kStartTries; ++tries) {
        if (auto child = StartChildProcess(Widen(line.text))) {
            child_ = std::move(*child);
            return;
        }
        if (GetLastError() != ERROR_INTERNAL_ERROR)
            return;
        std::fprintf(stderr, "starting again (lost in its start-up): %s\n", line.text.c_str());
    }
}

MeterProcess::~MeterProcess() {
    Kill();
}

bool MeterProcess::Running() const {
    return Started() && WaitForSingleObject(Handle(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> MeterProcess::WaitForExit(Millis timeout) const {
    if (!Started() ||
        WaitForSingleObject(Handle(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(Handle(), &code);
    return code;
}

void MeterProcess::Kill() {
    if (!Running())
        return;
    TerminateProcess(Handle(), kKilledExitCode);
    WaitForSingleObject(Handle(), static_cast<DWORD>(kKillTimeout.count()));
}

} // namespace skein::e2e
