// The system's own folders, however long: each read into a buffer that grows until it fits.
#pragma once

#include <string>

namespace skein {

// GetSystemDirectoryW: where the system libraries are. Empty when it cannot be read.
std::wstring SystemFolder();

// GetWindowsDirectoryW: where the shell is. Empty when it cannot be read.
std::wstring WindowsFolder();

} // namespace skein
