// The screen: its size in twips and its twips per pixel, from the display's real DPI (the
// program is DPI-aware by its manifest, so the system does not pretend 96). Read afresh on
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
    // DPI of the screen, vertical, as fonts are sized by it.
    static int DpiY();
};

} // namespace skein::forms
