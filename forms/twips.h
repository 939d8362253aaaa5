// The screen's twips per pixel, and a window's place remembered in twips. The rectangles
// and their conversions are in base/rect.h.
#pragma once

#include "base/rect.h"

#include <optional>

namespace skein::forms {

// 1440 / dots per inch: 15 at 96 DPI, 12 at 120 DPI. A display that reports no sensible
// DPI (0 or less) is taken as 96, the system's own default.
float TwipsPerPixelForDpi(int dpi);

// Remembers the twips a window was last placed at. Reading a place back through whole
// pixels would turn 2700.5 into 2700 and make "set, then compare" code see a different
// value than it set; so as long as a side of the window still has the pixel value that the
// remembered twips map to, the remembered twips are returned for it, and the pixels
// otherwise (the window was moved by someone else, or the DPI changed).
class TwipsPlacement {
  public:
    void Remember(const TwipsRect& asked, TwipsPerPixel factor);
    TwipsRect Resolve(const PixelRect& actual, TwipsPerPixel factor) const;

  private:
    struct Asked {
        TwipsRect twips;
        PixelRect pixels;
        TwipsPerPixel factor;
    };
    std::optional<Asked> asked_;
};

} // namespace skein::forms
