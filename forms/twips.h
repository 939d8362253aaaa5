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

// The pointer in twips from a window's top-left corner, given in pixels of the window and
// the window's shift: measured from the twips the window is kept at, not from the pixel it
// shows at, so that pointer and place share one origin. A drag that adds the pointer's
// movement to the place then moves the window by exactly the twips the pointer moved. From
// the shown pixel instead, a window kept on a half pixel (rounded to the even one) jumps a
// pixel ahead of the pointer, the next move reads a pixel too little, and the place stored
// at the end is a pixel's worth of twips off.
float PointerTwips(std::int32_t pixels, float twipsPerPixel, float shift);

// Remembers the twips a window was last placed at. Reading a place back through whole
// pixels would turn 2700.5 into 2700 and make "set, then compare" code see a different
// value than it set; so as long as a side of the window still has the pixel value that the
// remembered twips map to, the remembered twips are returned for it, and the pixels
// otherwise (the window was moved by someone else, or the scale of that side changed).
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

// Where a top-level window goes when its monitor's DPI changes: to the left and top edges
// the system suggests (kept at their remembered twips when the suggestion is the pixel they
// show at already), with the size in twips it had. At the new DPI that size is the
// system's suggestion give or take the rounding of a pixel, and it is what makes a window
// taken to another DPI and back return to exactly the figures it had.
TwipsRect PlaceAfterDpiChange(const TwipsRect& before, const PixelRect& shown,
                              const PixelRect& suggested, TwipsPerPixel placeFactor);

} // namespace skein::forms
