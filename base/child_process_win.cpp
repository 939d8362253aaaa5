/*
 * Copies the command line into a buffer of its own, starts the program and puts both returned
 * handles into owners.
 */
#include "base/child_process_win.h"

#include <vector>

namespace skein {

std::optional<ChildProcess> StartChildProcess(std::wstring_view commandLine,
                                              const ChildStart& how) {
    // The view need not end in a NUL and its text is read-only, while CreateProcessW wants a
    // terminated, writable buffer.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (how.showCommand) {
        // The system reads wShowWindow only with this flag; without it the zero there, which is
        // SW_HIDE, has no effect.
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *how.showCommand;
    }
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(how.application.empty() ? nullptr : how.application.c_str(), line.data(),
                        nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return std::nullopt;
    ChildProcess child;
    child.process.reset(started.hProcess);
    child.thread.reset(started.hThread);
    child.id = started.dwProcessId;
    return child;
}

std::wstring QuotedProgram(std::wstring_view path) {
    std::wstring quoted;
    quoted.reserve(path.size() + 2);
    quoted += L'"';
    quoted += path;
    quoted += L'"';
    return quoted;
}

} // namespace skein
