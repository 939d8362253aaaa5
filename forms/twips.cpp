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
    return PixelsToTwips(pixels, twipsPerPixel) - shift;
}

void TwipsPlacement::Remember(const TwipsRect& asked, TwipsPerPixel factor) {
    asked_ = Asked{asked, ToPixelsSaturated(asked, factor), factor};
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
