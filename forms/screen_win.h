// The screen: its size in twips, its monitors and its twips per pixel at the system DPI, the
// scale of every place on the desktop. The system DPI cannot change for a running process
// and is read once (a window's own DPI is in forms/dpi_win.h); sizes and monitors are asked
// afresh on every call.
#pragma once

#include "forms/twips.h"

namespace skein::forms {

class Screen {
  public:
    static TwipsPerPixel Factor();
    static float TwipsPerPixelX() { return Factor().x; }
    static float TwipsPerPixelY() { return Factor().y; }
    // Size of the primary screen in twips.
    static float Width();
    static float Height();
    // The whole rectangle (not only the work area) of the monitor that holds most of
    // `place`, or of the one nearest to it when it lies on none, in twips on the virtual
    // screen: the primary monitor's top-left corner is 0, 0.
    static TwipsRect MonitorHolding(const TwipsRect& place);
    // The work area (the monitor less the taskbar and docked bars) of that same monitor.
    static TwipsRect WorkAreaHolding(const TwipsRect& place);
    // The system DPI, vertical, as fonts are sized by it.
    static int DpiY();
};

} // namespace skein::forms
