/*
 * Settles two paths, each taken from a non-empty environment variable or else from a macro set by
 * the build, and turns both into Windows form.
 */
#include "tests/e2e/build_paths_win.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace skein::e2e {

std::string AsWindowsPath(std::string path) {
    // "/out/shots" becomes "Z:/out/shots" and then "Z:\out\shots"; a path with no leading slash
    // only has its slashes turned.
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
    const char* overridden = std::getenv("SKEINLIGHT_SCREENSHOTS");
    const std::string folder =
        AsWindowsPath(overridden && *overridden ? overridden : SKEINLIGHT_SCREENSHOTS);
    // Each folder on the way, as the one asked for may lie below one not made yet.
    for (size_t end = folder.find('\\', 3); end != std::string::npos;
         end = folder.find('\\', end + 1))
        CreateDirectoryA(folder.substr(0, end).c_str(), nullptr);
    // For "Z:\a\b" the loop makes "Z:\a" and this call the last folder. Results are ignored, as a
    // folder that already exists makes the call fail.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

} // namespace skein::e2e
