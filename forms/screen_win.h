// The screen: its size in twips, its monitors and its twips per pixel, from the display's real DPI
// (the program is DPI-aware by its manifest, so the system does not pretend 96). Read afresh on
// every call; nothing is cached, so a changed display setting is seen at once.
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
    // DPI of the screen, vertical, as fonts are sized by it.
    static int DpiY();
};

} // namespace skein::forms
