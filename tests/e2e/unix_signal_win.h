// Stopping a started program and letting it go on, as a debugger or a system too busy to
// schedule it would: SIGSTOP and SIGCONT to its process on the Unix side of Wine. Wine
// shows a test the Windows process id only, so the program is started with a mark on its
// command line (the meter reads no arguments), which Wine shows as the Unix process's
// own, and the process whose command line holds that mark is signalled.
#pragma once

#include <string>

namespace skein::e2e {

// A word unique to this test process and this call, to append to a command line.
std::string NewUnixMark();

// Sends SIGSTOP ("STOP") or SIGCONT ("CONT") to every Unix process whose command line holds
// `mark`, through /bin/sh on Wine's Z: drive, and waits for the shell, at most five
// seconds. The number of processes signalled, or -1 when the shell could not be run or did
// not answer.
int SignalMarkedProcesses(const std::string& mark, const std::string& signal);

} // namespace skein::e2e
