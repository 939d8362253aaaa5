// The autostart entry of the running program under
// HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run, value "Skeinlight".
#pragma once

#include "support/autostart.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace skein {

// The running executable's path as the autostart entry names it (support/autostart.h),
// in UTF-8. Empty when the file name cannot be read, or cannot be written in UTF-8 (a
// name holding half a UTF-16 surrogate pair): an entry made from it would start nothing.
std::string RunningProgramPath();

// The two keys the entry's state lies in; tests pass scratch keys.
struct AutostartKeys {
    std::string_view run = kRunKeyPath;
    std::string_view startupApproved = kStartupApprovedKeyPath;
};

// Whether Windows will start the program at programPath at the next log-on: the entry names
// it (quoted or bare) and no mark of Task Manager's disables it (support/autostart.h).
bool IsAutostartOn(std::string_view programPath, const AutostartKeys& keys = {});

// On writes the quoted path and removes a mark that disables the entry (an enabling one
// stays); off writes the empty text and leaves the value, and any mark, in place. The status
// of the first registry call that failed; ERROR_INVALID_PARAMETER, with nothing written,
// for "on" with an empty path.
LONG SetAutostart(bool on, std::string_view programPath, const AutostartKeys& keys = {});

} // namespace skein
