#include "tests/e2e/meter_process_win.h"

namespace skein::e2e {

namespace {
constexpr DWORD kKilledExitCode = 0xE2E;
constexpr Millis kKillTimeout = 10s;
} // namespace

MeterProcess::MeterProcess(const std::string& exePath) {
    std::string line = "\"" + exePath + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &pi)) {
        process_.reset(pi.hProcess);
        thread_.reset(pi.hThread);
        pid_ = pi.dwProcessId;
    }
}

MeterProcess::~MeterProcess() {
    Kill();
}

bool MeterProcess::Running() const {
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> MeterProcess::WaitForExit(Millis timeout) const {
    if (!process_ ||
        WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

void MeterProcess::Kill() {
    if (!Running())
        return;
    TerminateProcess(process_.get(), kKilledExitCode);
    WaitForSingleObject(process_.get(), static_cast<DWORD>(kKillTimeout.count()));
}

} // namespace skein::e2e
