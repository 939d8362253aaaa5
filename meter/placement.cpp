#include "meter/placement.h"

namespace skein::meter {

float DefaultLeft(float screenWidth, float currentWidth) {
    return screenWidth - 1000.0f - currentWidth;
}

float DefaultTop(float screenHeight) {
    return screenHeight - 3000.0f;
}

namespace {

// The limits are worked out in double (0.95 and 0.9 are double constants) and only then
// narrowed, so a stored edge exactly on the narrowed limit stays where it is. A monitor's
// origin is added in double too: at 0, 0 the limit is bit for bit the one of the size
// alone.
float Narrowed(double limit) {
    return static_cast<float>(limit);
}

// Negated comparisons, so that a NaN edge or size counts as out of range.
bool Exceeds(float value, float limit) {
    return !(value <= limit);
}
bool Before(float value, float edge) {
    return !(value >= edge);
}

} // namespace

TwipsRect CorrectPlace(TwipsRect place, const TwipsRect& monitor, const WindowFactors& factors) {
    const double left = monitor.left;
    const double top = monitor.top;
    // The size as the place sees it, read again after each correction.
    const auto wide = [&] { return Rescaled(place.width, factors.size.x, factors.place.x); };
    const auto high = [&] { return Rescaled(place.height, factors.size.y, factors.place.y); };
    if (Before(place.left, monitor.left))
        place.left = monitor.left;
    if (Exceeds(place.left, Narrowed(left + static_cast<double>(monitor.width) - wide())))
        place.left = monitor.left;
    if (Before(place.top, monitor.top))
        place.top = monitor.top;
    if (Exceeds(place.top, Narrowed(top + static_cast<double>(monitor.height) * 0.95 - high())))
        place.top = monitor.top;
    if (Exceeds(wide(), monitor.width))
        place.width = kFallbackSize;
    if (Exceeds(high(), Narrowed(static_cast<double>(monitor.height) * 0.9)))
        place.height = kFallbackSize;
    return place;
}

bool WhollyOn(const TwipsRect& place, const TwipsRect& monitor, const WindowFactors& factors) {
    const TwipsRect p = SizeInPlaceUnits(place, factors);
    // Written so that a NaN anywhere answers false: such a place is on no monitor.
    const double right = static_cast<double>(p.left) + p.width;
    const double bottom = static_cast<double>(p.top) + p.height;
    return p.left >= monitor.left && p.top >= monitor.top &&
           right <= static_cast<double>(monitor.left) + monitor.width &&
           bottom <= static_cast<double>(monitor.top) + monitor.height;
}

} // namespace skein::meter
