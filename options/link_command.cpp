#include "options/link_command.h"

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
    std::wstring path(windowsFolder);
    // A Windows folder at a drive's root ("C:\") already ends in its backslash.
    if (path.back() != L'\\' && path.back() != L'/')
        path += L'\\';
    path += kShell;
    return path;
}

} // namespace skein::options
