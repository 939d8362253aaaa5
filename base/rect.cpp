/*
 * Converts places and sizes between twips and pixels, side by side, with x factors for left and
 * width and y factors for top and height. The way to pixels comes in two forms, one that saturates
 * and one that gives up the whole rectangle when a side fails. The window functions do the same
 * with separate factors for place and size.
 */
#include "base/rect.h"

#include "base/numbers.h"

#include <cmath>
#include <limits>

namespace skein {

std::int32_t TwipsToPixels(double twips, double twipsPerPixel) {
    // 1000 twips at 15 per pixel are 66.67, so 67 pixels; 97.5 twips are 6.5, so 6. A zero factor
    // gives an infinity, which saturates below, or NaN for zero twips.
    const double pixels = RoundHalfEven(twips / twipsPerPixel);
    if (std::isnan(pixels))
        return 0;
    // The limits are tested while the value is still a double, because converting one outside the
    // 32-bit range is undefined.
    if (pixels <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (pixels >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(pixels);
}

float PixelsToTwips(std::int32_t pixels, float twipsPerPixel) {
    return static_cast<float>(static_cast<double>(pixels) * twipsPerPixel);
}

PixelRect ToPixelsSaturated(const TwipsRect& t, TwipsPerPixel f) {
    return {TwipsToPixels(t.left, f.x), TwipsToPixels(t.top, f.y), TwipsToPixels(t.width, f.x),
            TwipsToPixels(t.height, f.y)};
}

std::optional<PixelRect> ToPixelsOrNone(const TwipsRect& t, TwipsPerPixel f) {
    const auto left = TwipsToPixelCount(t.left, f.x);
    const auto top = TwipsToPixelCount(t.top, f.y);
    const auto width = TwipsToPixelCount(t.width, f.x);
    const auto height = TwipsToPixelCount(t.height, f.y);
    if (!left || !top || !width || !height)
        return std::nullopt;
    return PixelRect{*left, *top, *width, *height};
}

TwipsRect ToTwips(const PixelRect& p, TwipsPerPixel f) {
    return {PixelsToTwips(p.left, f.x), PixelsToTwips(p.top, f.y), PixelsToTwips(p.width, f.x),
            PixelsToTwips(p.height, f.y)};
}

PixelRect WindowPixelsSaturated(const TwipsRect& t, const WindowFactors& f) {
    return {TwipsToPixels(t.left, f.place.x), TwipsToPixels(t.top, f.place.y),
            TwipsToPixels(t.width, f.size.x), TwipsToPixels(t.height, f.size.y)};
}

std::optional<PixelRect> WindowPixelsOrNone(const TwipsRect& t, const WindowFactors& f) {
    // The zeros fill the sides the other call works out. They convert to 0 under a positive
    // factor, so they add no failure of their own.
    const auto place = ToPixelsOrNone(TwipsRect{t.left, t.top, 0.0f, 0.0f}, f.place);
    const auto size = ToPixelsOrNone(TwipsRect{0.0f, 0.0f, t.width, t.height}, f.size);
    if (!place || !size)
        return std::nullopt;
    return PixelRect{place->left, place->top, size->width, size->height};
}

TwipsRect WindowTwips(const PixelRect& p, const WindowFactors& f) {
    return {PixelsToTwips(p.left, f.place.x), PixelsToTwips(p.top, f.place.y),
            PixelsToTwips(p.width, f.size.x), PixelsToTwips(p.height, f.size.y)};
}

float Rescaled(float twips, float fromTwipsPerPixel, float toTwipsPerPixel) {
    // Multiplying first is exact, since the product of two floats fits a double; dividing by the
    // same factor then restores the length. 1500 twips at 15 per pixel become 1200 at 12, both 100
    // pixels.
    return static_cast<float>(static_cast<double>(twips) * toTwipsPerPixel / fromTwipsPerPixel);
}

TwipsRect SizeInPlaceUnits(const TwipsRect& t, const WindowFactors& f) {
    return {t.left, t.top, Rescaled(t.width, f.size.x, f.place.x),
            Rescaled(t.height, f.size.y, f.place.y)};
}

} // namespace skein
