/*
 * Puts together, from one shared program name, the command line and the full path that start the
 * shell, so the two cannot name different programs.
 */
#include "options/link_command.h"

#include "base/file_name.h"

namespace skein::options {

namespace {
constexpr std::wstring_view kShell = L"explorer.exe";
} // namespace

std::wstring LinkCommandLine(std::wstring_view address) {
    std::wstring command(kShell);
    command += L" \"";
    command += address;
    command += L'"';
    return command;
}

std::optional<std::wstring> ShellProgramPath(std::wstring_view windowsFolder) {
    if (windowsFolder.empty())
        return std::nullopt;
    return JoinFileName(windowsFolder, kShell);
}

} // namespace skein::options
