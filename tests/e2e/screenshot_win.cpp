/*
 * Takes the screen copy and writes it out in one call; a null area selects the whole screen.
 */
#include "tests/e2e/screenshot_win.h"

#include "tests/e2e/build_paths_win.h"

namespace skein::e2e {

bool SaveScreenshot(const std::string& name, const RECT* area) {
    const ScreenCapture capture = area ? ScreenCapture(*area) : ScreenCapture::WholeScreen();
    return capture.SaveBmp(ScreenshotFolder() + "\\" + name + ".bmp");
}

} // namespace skein::e2e
