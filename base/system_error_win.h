// A Win32 call that failed, said so that a user can report it: the sentence, the error
// code, the system's own text for it and the place of the call in the source, as in "the
// label could not be created: error 1400 (Invalid window handle.) at forms/label_win.cpp:21".
#pragma once

#include <windows.h>

#include <string>

namespace skein {

// Where a call was made: its file (from the source tree's root, as the build names it) and
// line, filled in at the call site. std::source_location would do as well, but it also
// keeps every caller's function name in the program, which costs bytes the exe lacks.
struct CallSite {
    const char* file;
    unsigned line;
    constexpr CallSite(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE())
        : file(file), line(line) {}
};

// `what`, then ": error <code>", then the system's text in parentheses where it has one.
std::string DescribeSystemError(const char* what, DWORD error);

// Throws std::runtime_error with the description of `error`, then " at <file>:<line>" of
// `where`.
[[noreturn]] void ThrowSystemError(const char* what, DWORD error, CallSite where = {});

// As ThrowSystemError with GetLastError(), read before anything else can change it: for
// every "could not be created".
[[noreturn]] void ThrowLastError(const char* what, CallSite where = {});

// The result of a call that reports failure by a null or FALSE result and the reason in
// GetLastError: returned when it succeeded, thrown as ThrowLastError when it failed.
//     CheckWin32(AppendMenuW(...), "the menu could not be created");
template <typename Result> Result CheckWin32(Result result, const char* what, CallSite where = {}) {
    if (!result)
        ThrowLastError(what, where);
    return result;
}

} // namespace skein
