// A Win32 call that failed, said so that a user can report it: the sentence, the error
// code and the system's own text for it, as in "the window could not be created: error
// 1400 (Invalid window handle.)".
#pragma once

#include <windows.h>

#include <string>

namespace skein {

// `what`, then ": error <code>", then the system's text in parentheses where it has one.
std::string DescribeSystemError(const char* what, DWORD error);

// Throws std::runtime_error with the description of GetLastError(), read before anything
// else can change it: for every "could not be created".
[[noreturn]] void ThrowLastError(const char* what);

} // namespace skein
