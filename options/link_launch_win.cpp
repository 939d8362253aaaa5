/*
 * Turns an address into a complete launch and, as a separate step, starts it. LinkLaunchFor starts
 * nothing itself, so a caller can inspect the launch or hand it elsewhere before StartLaunch uses
 * it.
 */
#include "options/link_launch_win.h"

#include "base/child_process_win.h"
#include "base/system_folders_win.h"
#include "base/wide_text_win.h"
#include "options/link_command.h"

namespace skein::options {

std::optional<LinkLaunch> LinkLaunchFor(std::string_view address) {
    std::optional<std::wstring> shell = ShellProgramPath(WindowsFolder());
    if (!shell)
        return std::nullopt;
    return LinkLaunch{std::move(*shell), LinkCommandLine(Widen(address)), SW_SHOWMINIMIZED};
}

bool StartLaunch(const LinkLaunch& launch) {
    // The handles close at once; the shell runs on by itself.
    return StartChildProcess(launch.commandLine,
                             {launch.application, static_cast<WORD>(launch.showCommand)})
        .has_value();
}

} // namespace skein::options
