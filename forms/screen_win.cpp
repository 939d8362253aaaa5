#include "forms/screen_win.h"

#include "base/handles_win.h"

#include <windows.h>

namespace skein::forms {

namespace {
int ScreenCaps(int index) {
    window_dc screen(nullptr);
    return screen ? GetDeviceCaps(screen.get(), index) : 0;
}
} // namespace

TwipsPerPixel Screen::Factor() {
    window_dc screen(nullptr);
    if (!screen)
        return {TwipsPerPixelForDpi(0), TwipsPerPixelForDpi(0)};
    return {TwipsPerPixelForDpi(GetDeviceCaps(screen.get(), LOGPIXELSX)),
            TwipsPerPixelForDpi(GetDeviceCaps(screen.get(), LOGPIXELSY))};
}

float Screen::Width() {
    return PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), TwipsPerPixelX());
}

float Screen::Height() {
    return PixelsToTwips(GetSystemMetrics(SM_CYSCREEN), TwipsPerPixelY());
}

int Screen::DpiY() {
    const int dpi = ScreenCaps(LOGPIXELSY);
    return dpi > 0 ? dpi : 96;
}

} // namespace skein::forms
