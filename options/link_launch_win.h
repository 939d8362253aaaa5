// Starting the shell on one of the maker's web pages, minimised and taking the focus
// (SW_SHOWMINIMIZED), as the Options dialog's links do.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace skein::options {

struct LinkLaunch {
    std::wstring application; // full path of the program started
    std::wstring commandLine; // as the program sees it
    int showCommand = SW_SHOWMINIMIZED;
};

// The shell in this system's Windows folder, with the address; no value when the Windows
// folder cannot be read.
std::optional<LinkLaunch> LinkLaunchFor(std::string_view address);

// Its handles are closed at once. The dialog does not look at the answer.
bool StartLaunch(const LinkLaunch& launch);

} // namespace skein::options
