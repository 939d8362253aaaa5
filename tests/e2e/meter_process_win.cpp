#include "tests/e2e/meter_process_win.h"

#include "base/wide_text_win.h"

namespace skein::e2e {

namespace {
constexpr DWORD kKilledExitCode = 0xE2E;
constexpr Millis kKillTimeout = 10s;
} // namespace

MeterProcess::MeterProcess(const std::string& exePath)
    : MeterProcess(CommandLine{Narrow(QuotedProgram(Widen(exePath)))}) {}

MeterProcess::MeterProcess(const CommandLine& line) {
    if (auto child = StartChildProcess(Widen(line.text)))
        child_ = std::move(*child);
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
