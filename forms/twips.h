// The screen's twips per pixel, and a window's place remembered in twips. The rectangles
// and their conversions are in base/rect.h.
#pragma once

#include "base/rect.h"

#include <cstdint>
#include <optional>

namespace skein::forms {

// 1440 / dots per inch: 15 at 96 DPI, 12 at 120 DPI. A display that reports no sensible
// DPI (0 or less) is taken as 96, the system's own default.
float TwipsPerPixelForDpi(int dpi);

// A window kept at twips shows at the nearest whole pixel, up to half a pixel off its
// twips: at 10 twips per pixel a left edge of 9085 twips shows at pixel 908, 5 twips to
// its left. Its shift is that difference, its twips less the twips of its pixels, added up
// over the window and the parents it lies in.
struct TwipsShift {
    float x = 0.0f;
    float y = 0.0f;
};
float ShiftOf(float placeTwips, std::int32_t shownPixels, float twipsPerPixel);

// Measured from the twips the window is kept at, not from the pixel it shows at, so a drag
// that adds the pointer's movement to the place moves the window by exactly those twips.
// From the shown pixel, a window kept on a half pixel would jump a pixel ahead of the
// pointer and end up a pixel's worth of twips off.
float PointerTwips(std::int32_t pixels, float twipsPerPixel, float shift);

// Read back through whole pixels, 2700.5 would become 2700 and "set, then compare" code
// would see another value than it set: while a side still shows at the pixel its
// remembered twips map to, those twips are returned, else the pixels (the window was moved
// by someone else, or that side's scale changed).
class TwipsPlacement {
  public:
    void Remember(const TwipsRect& asked, const WindowFactors& factors);
    TwipsRect Resolve(const PixelRect& actual, const WindowFactors& factors) const;

  private:
    struct Asked {
        TwipsRect twips;
        PixelRect pixels;
        WindowFactors factors;
    };
    std::optional<Asked> asked_;
};

// The left and top the system suggests (the remembered twips where the suggestion is the
// pixel they show at already), with the size in twips it had: the system's suggestion give
// or take a pixel's rounding, and what brings a window taken to another DPI and back to
// exactly the figures it had.
TwipsRect PlaceAfterDpiChange(const TwipsRect& before, const PixelRect& shown,
                              const PixelRect& suggested, TwipsPerPixel placeFactor);

} // namespace skein::forms
