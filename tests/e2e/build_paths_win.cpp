#include "tests/e2e/build_paths_win.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace skein::e2e {

std::string AsWindowsPath(std::string path) {
    if (!path.empty() && path.front() == '/')
        path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string MeterExePath() {
    if (const char* overridden = std::getenv("SKEINLIGHT_EXE"); overridden && *overridden)
        return AsWindowsPath(overridden);
    return AsWindowsPath(SKEINLIGHT_EXE);
}

std::string ScreenshotFolder() {
    const std::string folder = AsWindowsPath(SKEINLIGHT_SCREENSHOTS);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

} // namespace skein::e2e
