#include "meter/placement.h"

#include <cmath>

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

struct Corrected {
    TwipsRect place;
    // Whether any of the corrections applied.
    bool any = false;
};

// The six corrections in order.
Corrected Corrections(const TwipsRect& stored, const TwipsRect& monitor,
                      const WindowFactors& factors) {
    Corrected result{stored};
    TwipsRect& place = result.place;
    const double left = monitor.left;
    const double top = monitor.top;
    // The size as the place sees it, read again after each correction.
    const auto wide = [&] { return Rescaled(place.width, factors.size.x, factors.place.x); };
    const auto high = [&] { return Rescaled(place.height, factors.size.y, factors.place.y); };
    const auto correct = [&result](float& value, float to) {
        value = to;
        result.any = true;
    };
    if (Before(place.left, monitor.left))
        correct(place.left, monitor.left);
    if (Exceeds(place.left, Narrowed(left + static_cast<double>(monitor.width) - wide())))
        correct(place.left, monitor.left);
    if (Before(place.top, monitor.top))
        correct(place.top, monitor.top);
    if (Exceeds(place.top, Narrowed(top + static_cast<double>(monitor.height) * 0.95 - high())))
        correct(place.top, monitor.top);
    if (Exceeds(wide(), monitor.width))
        correct(place.width, kFallbackSize);
    if (Exceeds(high(), Narrowed(static_cast<double>(monitor.height) * 0.9)))
        correct(place.height, kFallbackSize);
    return result;
}

} // namespace

TwipsRect CorrectPlace(TwipsRect place, const TwipsRect& monitor, const WindowFactors& factors) {
    return Corrections(place, monitor, factors).place;
}

bool OnTheScreen(const TwipsRect& place, const TwipsRect& monitor, const WindowFactors& factors) {
    return !Corrections(place, monitor, factors).any;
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

namespace {
// The start of a span of `length` on [start, start + room), as near `asked` as it fits; at
// `start` when it does not fit, or when `asked` is not a number.
float FitInto(float asked, double length, float start, float room) {
    const double last = static_cast<double>(start) + room - length;
    if (!(asked >= start) || last < start)
        return start;
    if (asked > last) {
        // Never past the far edge: a limit that rounds up as a float is taken one float lower.
        const float edge = Narrowed(last);
        return edge > last ? std::nextafter(edge, start) : edge;
    }
    return asked;
}
} // namespace

TwipsRect OntoWorkArea(const TwipsRect& place, const TwipsRect& workArea,
                       const WindowFactors& factors) {
    const TwipsRect size = SizeInPlaceUnits(place, factors);
    TwipsRect onto = place;
    onto.left = FitInto(place.left, size.width, workArea.left, workArea.width);
    onto.top = FitInto(place.top, size.height, workArea.top, workArea.height);
    return onto;
}

TwipsRect PlaceAfterDisplayChange(const TwipsRect& chosen, const TwipsRect& monitor,
                                  const TwipsRect& workArea, const WindowFactors& factors) {
    return OnTheScreen(chosen, monitor, factors) ? chosen : OntoWorkArea(chosen, workArea, factors);
}

} // namespace skein::meter
