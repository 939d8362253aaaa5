// The screen: its size in twips, its monitors and its twips per pixel, from the display's real DPI.
// The program is system DPI aware (its manifest): the system gives it the DPI the session
// started with and scales the window for a monitor of another DPI itself, so the DPI is read
// once per process and kept. Sizes and monitors are asked for afresh on every call.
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
