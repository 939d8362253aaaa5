// A Win32 call that failed, said so that a user can report it: the sentence, the error
// code, the system's own text for it and the place of the call in the source, as in "the
// label could not be created: error 1400 (Invalid window handle.) at forms/label_win.cpp:21".
#pragma once

#include <windows.h>

#include <source_location>
#include <string>

namespace skein {

// `what`, then ": error <code>", then the system's text in parentheses where it has one.
std::string DescribeSystemError(const char* what, DWORD error);

// Throws std::runtime_error with the description of `error`, then " at <file>:<line>" of
// `where` (the file from the source tree's root, as the build names it).
[[noreturn]] void ThrowSystemError(const char* what, DWORD error,
                                   std::source_location where = std::source_location::current());

// As ThrowSystemError with GetLastError(), read before anything else can change it: for
// every "could not be created".
[[noreturn]] void ThrowLastError(const char* what,
                                 std::source_location where = std::source_location::current());

// The result of a call that reports failure by a null or FALSE result and the reason in
// GetLastError: returned when it succeeded, thrown as ThrowLastError when it failed.
//     CheckWin32(AppendMenuW(...), "the menu could not be created");
template <typename Result>
Result CheckWin32(Result result, const char* what,
                  std::source_location where = std::source_location::current()) {
    if (!result)
        ThrowLastError(what, where);
    return result;
}

} // namespace skein
