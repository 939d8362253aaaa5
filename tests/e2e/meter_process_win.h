// The program under test as a user starts it: a child process of the driver, ended (if it
// is still running) when its owner goes, so no test leaves a meter behind.
#pragma once

#include "base/child_process_win.h"
#include "tests/e2e/build_paths_win.h"
#include "tests/e2e/wait_win.h"

#include <windows.h>

#include <optional>
#include <string>

namespace skein::e2e {

class MeterProcess {
  public:
    // A whole command line (UTF-8), as the system runs an autostart entry.
    struct CommandLine {
        std::string text;
    };

    // Starts the program (a UTF-8 path); Started() tells whether it could be.
    explicit MeterProcess(const std::string& exePath = MeterExePath());
    explicit MeterProcess(const CommandLine& line);
    ~MeterProcess();
    MeterProcess(const MeterProcess&) = delete;
    MeterProcess& operator=(const MeterProcess&) = delete;

    bool Started() const { return static_cast<bool>(child_.process); }
    DWORD Pid() const { return child_.id; }
    HANDLE Handle() const { return child_.process.get(); }
    bool Running() const;
    // The exit code once the process has ended within `timeout`, else nothing.
    std::optional<DWORD> WaitForExit(Millis timeout) const;
    // Ends the process (if it runs) and waits until it has gone.
    void Kill();

  private:
    ChildProcess child_;
};

} // namespace skein::e2e
