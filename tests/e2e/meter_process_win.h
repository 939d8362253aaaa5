// The program under test as a user starts it: a child process of the driver, ended (if it
// is still running) when its owner goes, so no test leaves a meter behind.
#pragma once

#include "base/handles_win.h"
#include "tests/e2e/build_paths_win.h"
#include "tests/e2e/wait.h"

#include <windows.h>

#include <optional>
#include <string>

namespace skein::e2e {

class MeterProcess {
  public:
    // Starts the program; Started() tells whether it could be.
    explicit MeterProcess(const std::string& exePath = MeterExePath());
    ~MeterProcess();
    MeterProcess(const MeterProcess&) = delete;
    MeterProcess& operator=(const MeterProcess&) = delete;

    bool Started() const { return static_cast<bool>(process_); }
    DWORD Pid() const { return pid_; }
    HANDLE Handle() const { return process_.get(); }
    bool Running() const;
    // The exit code once the process has ended within `timeout`, else nothing.
    std::optional<DWORD> WaitForExit(Millis timeout) const;
    // Ends the process (if it runs) and waits until it has gone.
    void Kill();

  private:
    unique_kernel_handle process_;
    unique_kernel_handle thread_;
    DWORD pid_ = 0;
};

} // namespace skein::e2e
