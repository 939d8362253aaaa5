#include "options/link_launch_win.h"

#include "base/handles_win.h"
#include "options/link_command.h"
#include "base/wide_text_win.h"

#include <vector>

namespace skein::options {

namespace {

std::wstring WindowsFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
        const UINT length = GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
        if (length == 0)
            return {};
        // A longer folder gives the size it needs, its terminating NUL included.
        if (length < folder.size()) {
            folder.resize(length);
            return folder;
        }
        if (folder.size() >= 32768)
            return {};
        folder.resize(length);
    }
}
} // namespace

std::optional<LinkLaunch> LinkLaunchFor(std::string_view address) {
    std::optional<std::wstring> shell = ShellProgramPath(WindowsFolder());
    if (!shell)
        return std::nullopt;
    return LinkLaunch{std::move(*shell), LinkCommandLine(Widen(address)), SW_SHOWMINIMIZED};
}

bool StartLaunch(const LinkLaunch& launch) {
    // CreateProcessW may write into the command line it is given.
    std::vector<wchar_t> commandLine(launch.commandLine.begin(), launch.commandLine.end());
    commandLine.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(launch.showCommand);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(launch.application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &started))
        return false;
    const unique_kernel_handle process(started.hProcess);
    const unique_kernel_handle thread(started.hThread);
    return true;
}

} // namespace skein::options
