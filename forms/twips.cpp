/*
 * Converts between pixels and twips while keeping the fractions a caller set. Remember stores the
 * asked twips with the pixels and factors they gave. Resolve compares a window's actual pixels
 * with those and picks the figure for each side on its own.
 */
#include "forms/twips.h"

namespace skein::forms {

float TwipsPerPixelForDpi(int dpi) {
    constexpr int kDefaultDpi = 96;
    return 1440.0f / static_cast<float>(dpi > 0 ? dpi : kDefaultDpi);
}

float ShiftOf(float placeTwips, std::int32_t shownPixels, float twipsPerPixel) {
    return placeTwips - PixelsToTwips(shownPixels, twipsPerPixel);
}

float PointerTwips(std::int32_t pixels, float twipsPerPixel, float shift) {
    // At 10 twips per pixel with a shift of 5, pixel 20 gives 200 - 5 = 195.
    return PixelsToTwips(pixels, twipsPerPixel) - shift;
}

void TwipsPlacement::Remember(const TwipsRect& asked, const WindowFactors& factors) {
    asked_ = Asked{asked, WindowPixelsSaturated(asked, factors), factors};
}

TwipsRect TwipsPlacement::Resolve(const PixelRect& actual, const WindowFactors& factors) const {
    TwipsRect result = WindowTwips(actual, factors);
    if (!asked_)
        return result;
    const WindowFactors& then = asked_->factors;
    // Both tests are needed, as the same pixel means other twips at another scale. At 15, 2700.5
    // shows at pixel 180 and reads back whole; at pixel 181 it reads 2715.
    if (actual.left == asked_->pixels.left && then.place.x == factors.place.x)
        result.left = asked_->twips.left;
    if (actual.top == asked_->pixels.top && then.place.y == factors.place.y)
        result.top = asked_->twips.top;
    if (actual.width == asked_->pixels.width && then.size.x == factors.size.x)
        result.width = asked_->twips.width;
    if (actual.height == asked_->pixels.height && then.size.y == factors.size.y)
        result.height = asked_->twips.height;
    return result;
}

TwipsRect PlaceAfterDpiChange(const TwipsRect& before, const PixelRect& shown,
                              const PixelRect& suggested, TwipsPerPixel placeFactor) {
    TwipsRect after = before;
    if (suggested.left != shown.left)
        after.left = PixelsToTwips(suggested.left, placeFactor.x);
    if (suggested.top != shown.top)
        after.top = PixelsToTwips(suggested.top, placeFactor.y);
    return after;
}

} // namespace skein::forms
