// Twips <-> pixels. Every place and size in the program is in twips (1440 to the inch);
// the system wants whole pixels, so each value is divided by the screen's twips per pixel
// and rounded to the nearest pixel, halves to the even neighbour.
#pragma once

#include <optional>

namespace skein::forms {

struct TwipsPerPixel {
    float x = 15.0f;
    float y = 15.0f;
};

// 1440 / dots per inch: 15 at 96 DPI, 12 at 120 DPI. A display that reports no sensible
// DPI (0 or less) is taken as 96, the system's own default.
float TwipsPerPixelForDpi(int dpi);

// Nearest pixel, halves to even. Values beyond the int range saturate and NaN gives 0:
// the result goes straight to the system, which must never see an undefined conversion.
int TwipsToPixels(double twips, double twipsPerPixel);
float PixelsToTwips(int pixels, float twipsPerPixel);

struct TwipsRect {
    float left = 0, top = 0, width = 0, height = 0;
};

struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

PixelRect ToPixels(const TwipsRect& twips, TwipsPerPixel factor);
TwipsRect ToTwips(const PixelRect& pixels, TwipsPerPixel factor);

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
