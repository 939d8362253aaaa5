// Where the build put what the driver needs: the program under test and the folder for
// screenshots, both as Windows paths.
#pragma once

#include <string>

namespace skein::e2e {

// The build gives paths as the build machine sees them; under Wine a Unix path is
// reached through drive Z:, the root of the Unix file system.
std::string AsWindowsPath(std::string path);

// The SkeinLight.exe under test; SKEINLIGHT_EXE in the environment overrides the build's.
std::string MeterExePath();

// The build tree's screenshots folder, created when needed; SKEINLIGHT_SCREENSHOTS in the
// environment overrides it.
std::string ScreenshotFolder();

} // namespace skein::e2e
