// The command that opens one of the maker's web pages: the shell, by its full path in the
// Windows folder so that no explorer.exe beside the program or in the current folder runs
// in its place; the command line itself stays "explorer.exe", a space, the quoted address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skein::options {

// explorer.exe "https://..."
std::wstring LinkCommandLine(std::wstring_view address);

// <windowsFolder>\explorer.exe. No value without a folder: the shell is then not started
// at all rather than looked for along the search path.
std::optional<std::wstring> ShellProgramPath(std::wstring_view windowsFolder);

} // namespace skein::options
