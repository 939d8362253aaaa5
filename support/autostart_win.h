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

// Whether the entry names the program at programPath (quoted or bare). Tests pass a
// scratch key in place of the Run key.
bool IsAutostartOn(std::string_view programPath, std::string_view runKeyPath = kRunKeyPath);

// On writes the quoted path; off writes the empty text and leaves the value in place.
// The status of the registry write; ERROR_INVALID_PARAMETER, with nothing written, for
// "on" with an empty path.
LONG SetAutostart(bool on, std::string_view programPath, std::string_view runKeyPath = kRunKeyPath);

} // namespace skein
