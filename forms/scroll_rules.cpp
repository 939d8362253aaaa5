/*
 * Works out scroll bar values with plain arithmetic and no state. Sums are made in 32 bits and
 * brought into the range before they are narrowed to 16, so a step past either end stops there
 * instead of wrapping. A descending range is handled by turning the step's sign and by mirroring
 * positions.
 */
#include "forms/scroll_rules.h"

#include <algorithm>

namespace skein::forms {

namespace {
bool Descending(const ScrollRange& range) {
    return range.min > range.max;
}
} // namespace

std::int16_t ClampToRange(const ScrollRange& range, std::int32_t value) {
    const std::int32_t low = std::min(range.min, range.max);
    const std::int32_t high = std::max(range.min, range.max);
    return static_cast<std::int16_t>(std::clamp(value, low, high));
}

// With min 100, max 0 and smallChange 1, LineRight takes 50 to 49. At 32767 in the default range
// it gives 32768, clamped back to 32767, so there is no new value.
std::optional<std::int16_t> ValueAfterScroll(const ScrollRange& range, std::int16_t value,
                                             ScrollRequest request, std::int16_t thumb) {
    // Steps go towards Max to the right, whichever way the range runs.
    const std::int32_t towardsMax = Descending(range) ? -1 : 1;
    std::int32_t next = value;
    switch (request) {
    case ScrollRequest::LineLeft:
        next = value - towardsMax * range.smallChange;
        break;
    case ScrollRequest::LineRight:
        next = value + towardsMax * range.smallChange;
        break;
    case ScrollRequest::PageLeft:
        next = value - towardsMax * range.largeChange;
        break;
    case ScrollRequest::PageRight:
        next = value + towardsMax * range.largeChange;
        break;
    case ScrollRequest::ThumbPosition:
        next = thumb;
        break;
    case ScrollRequest::ToLeft:
        next = range.min;
        break;
    case ScrollRequest::ToRight:
        next = range.max;
        break;
    case ScrollRequest::ThumbTrack:
    case ScrollRequest::EndScroll:
        return std::nullopt;
    }
    const std::int16_t clamped = ClampToRange(range, next);
    if (clamped == value)
        return std::nullopt;
    return clamped;
}

// Mirrors a descending range: with min 100 and max 0, value 70 stands at 100 + 0 - 70 = 30.
// ValueAtThumb applies the same formula to get 70 back.
std::int32_t ThumbPositionOf(const ScrollRange& range, std::int16_t value) {
    const std::int16_t v = ClampToRange(range, value);
    return Descending(range) ? std::int32_t{range.min} + range.max - v : v;
}

std::int16_t ValueAtThumb(const ScrollRange& range, std::int32_t position) {
    return ClampToRange(range, Descending(range) ? std::int32_t{range.min} + range.max - position
                                                 : position);
}

} // namespace skein::forms
