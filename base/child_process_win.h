// Starting another program: one way, used by the links of the Options dialog and by the
// tests that start the meter.
#pragma once

#include "base/handles_win.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace skein {

// A started program. The handles close when this goes; the program runs on.
struct ChildProcess {
    unique_kernel_handle process;
    unique_kernel_handle thread;
    DWORD id = 0;
};

struct ChildStart {
    // The program file; empty lets the system take it from the command line's first token.
    std::wstring application;
    // Passed on through STARTUPINFO (SW_SHOWMINIMIZED...) when given.
    std::optional<WORD> showCommand;
};

// CreateProcessW may write into the command line it is given: it gets a copy of its own.
// Nothing when the program could not be started (GetLastError tells why).
std::optional<ChildProcess> StartChildProcess(std::wstring_view commandLine,
                                              const ChildStart& how = {});

// In double quotes, so spaces in the path do not end the command line's first token.
std::wstring QuotedProgram(std::wstring_view path);

} // namespace skein
