#include "meter/placement.h"

#include "base/numbers.h"

namespace skein::meter {

float DefaultLeft(float screenWidth, float currentWidth) {
    return screenWidth - 1000.0f - currentWidth;
}

float DefaultTop(float screenHeight) {
    return screenHeight - 3000.0f;
}

namespace {

// The limits are worked out in double (0.95 and 0.9 are double constants) and only then
// narrowed, so a stored edge exactly on the narrowed limit stays where it is.
float Narrowed(double limit) {
    return static_cast<float>(limit);
}

// Negated comparisons, so that a NaN edge or size counts as out of range.
bool Exceeds(float value, float limit) {
    return !(value <= limit);
}
bool BeforeZero(float value) {
    return !(value >= 0.0f);
}

} // namespace

WindowPlace CorrectPlace(WindowPlace place, ScreenSize screen) {
    if (BeforeZero(place.left))
        place.left = 0.0f;
    if (Exceeds(place.left, Narrowed(static_cast<double>(screen.width) - place.width)))
        place.left = 0.0f;
    if (BeforeZero(place.top))
        place.top = 0.0f;
    if (Exceeds(place.top, Narrowed(static_cast<double>(screen.height) * 0.95 - place.height)))
        place.top = 0.0f;
    if (Exceeds(place.width, screen.width))
        place.width = kFallbackSize;
    if (Exceeds(place.height, Narrowed(static_cast<double>(screen.height) * 0.9)))
        place.height = kFallbackSize;
    return place;
}

std::optional<PixelRect> ToPixels(WindowPlace place, float twipsPerPixelX, float twipsPerPixelY) {
    const auto x = TwipsToPixelCount(place.left, twipsPerPixelX);
    const auto y = TwipsToPixelCount(place.top, twipsPerPixelY);
    const auto cx = TwipsToPixelCount(place.width, twipsPerPixelX);
    const auto cy = TwipsToPixelCount(place.height, twipsPerPixelY);
    if (!x || !y || !cx || !cy)
        return std::nullopt;
    return PixelRect{*x, *y, *cx, *cy};
}

} // namespace skein::meter
