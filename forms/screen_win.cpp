#include "forms/screen_win.h"

#include "base/handles_win.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace skein::forms {

namespace {
struct Dpi {
    int x = 0;
    int y = 0;
};

// 0 where the screen could not be asked (the 96 DPI rule applies then). Windows are made on
// the one thread of the message loop, so no lock (a guarded static would bring the
// runtime's guard code into the program).
const Dpi& ProcessDpi() {
    static Dpi dpi;
    static bool read = false;
    if (!read) {
        window_dc screen(nullptr);
        if (screen)
            dpi = {GetDeviceCaps(screen.get(), LOGPIXELSX),
                   GetDeviceCaps(screen.get(), LOGPIXELSY)};
        read = true;
    }
    return dpi;
}

LONG Clamped(std::int64_t v) {
    return static_cast<LONG>(std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}
} // namespace

TwipsPerPixel Screen::Factor() {
    const Dpi& dpi = ProcessDpi();
    return {TwipsPerPixelForDpi(dpi.x), TwipsPerPixelForDpi(dpi.y)};
}

float Screen::Width() {
    return PixelsToTwips(GetSystemMetrics(SM_CXSCREEN), TwipsPerPixelX());
}

float Screen::Height() {
    return PixelsToTwips(GetSystemMetrics(SM_CYSCREEN), TwipsPerPixelY());
}

namespace {
// The monitor that holds most of `place` (twips at the system DPI), or the nearest one:
// its whole rectangle or its work area, in twips.
TwipsRect MonitorRectHolding(const TwipsRect& place, bool workArea) {
    const TwipsPerPixel f = Screen::Factor();
    const PixelRect p = ToPixelsSaturated(place, f);
    // Summed in 64 bits: a hand-edited place may sit at the edge of the 32-bit range.
    const RECT rect{p.left, p.top, Clamped(std::int64_t{p.left} + p.width),
                    Clamped(std::int64_t{p.top} + p.height)};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // With MONITOR_DEFAULTTONEAREST there is always a monitor; should the system still
    // fail, the primary screen is what the place was checked against before monitors
    // were asked about.
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
        return {0.0f, 0.0f, Screen::Width(), Screen::Height()};
    const RECT& m = workArea ? info.rcWork : info.rcMonitor;
    return ToTwips({m.left, m.top, m.right - m.left, m.bottom - m.top}, f);
}
} // namespace

TwipsRect Screen::MonitorHolding(const TwipsRect& place) {
    return MonitorRectHolding(place, false);
}

TwipsRect Screen::WorkAreaHolding(const TwipsRect& place) {
    return MonitorRectHolding(place, true);
}

int Screen::DpiY() {
    const int dpi = ProcessDpi().y;
    return dpi > 0 ? dpi : 96;
}

} // namespace skein::forms
