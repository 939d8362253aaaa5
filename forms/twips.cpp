#include "forms/twips.h"

#include "base/numbers.h"

#include <cmath>
#include <limits>

namespace skein::forms {

float TwipsPerPixelForDpi(int dpi) {
    constexpr int kDefaultDpi = 96;
    return 1440.0f / static_cast<float>(dpi > 0 ? dpi : kDefaultDpi);
}

int TwipsToPixels(double twips, double twipsPerPixel) {
    const double pixels = RoundHalfEven(twips / twipsPerPixel);
    if (std::isnan(pixels))
        return 0;
    if (pixels <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (pixels >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(pixels);
}

float PixelsToTwips(int pixels, float twipsPerPixel) {
    return static_cast<float>(static_cast<double>(pixels) * twipsPerPixel);
}

PixelRect ToPixels(const TwipsRect& t, TwipsPerPixel f) {
    return {TwipsToPixels(t.left, f.x), TwipsToPixels(t.top, f.y), TwipsToPixels(t.width, f.x),
            TwipsToPixels(t.height, f.y)};
}

TwipsRect ToTwips(const PixelRect& p, TwipsPerPixel f) {
    return {PixelsToTwips(p.left, f.x), PixelsToTwips(p.top, f.y), PixelsToTwips(p.width, f.x),
            PixelsToTwips(p.height, f.y)};
}

void TwipsPlacement::Remember(const TwipsRect& asked, TwipsPerPixel factor) {
    asked_ = Asked{asked, ToPixels(asked, factor), factor};
}

TwipsRect TwipsPlacement::Resolve(const PixelRect& actual, TwipsPerPixel factor) const {
    TwipsRect result = ToTwips(actual, factor);
    if (!asked_ || asked_->factor.x != factor.x || asked_->factor.y != factor.y)
        return result;
    if (actual.left == asked_->pixels.left)
        result.left = asked_->twips.left;
    if (actual.top == asked_->pixels.top)
        result.top = asked_->twips.top;
    if (actual.width == asked_->pixels.width)
        result.width = asked_->twips.width;
    if (actual.height == asked_->pixels.height)
        result.height = asked_->twips.height;
    return result;
}

} // namespace skein::forms
