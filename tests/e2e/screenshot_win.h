// Screenshots of the run, saved for whoever reads a failure, and the screen copies the
// tests read pixels from (base/testing/screen_capture_win.h).
#pragma once

#include "base/testing/screen_capture_win.h"

#include <windows.h>

#include <string>

namespace skein::e2e {

using test::ScreenCapture;

// Saves the area (or the whole screen) as <folder>/<name>.bmp; true when written.
bool SaveScreenshot(const std::string& name, const RECT* area = nullptr);

} // namespace skein::e2e
