/*
 * Judges a proposed DPI and window rectangle by arithmetic alone, with no system calls.
 * SuggestionOnWorkArea drops a rectangle without area, returns a plausible one unchanged, and
 * shrinks and shifts the rest onto the work area.
 */
#include "forms/dpi_change.h"

#include <algorithm>

namespace skein::forms {

namespace {
constexpr std::int64_t kLowestCoordinate = -32768;
constexpr std::int64_t kHighestCoordinate = 32767;

bool WindowCoordinate(std::int64_t v) {
    return v >= kLowestCoordinate && v <= kHighestCoordinate;
}

// The start of a span of `length` on [start, start + room), as near `asked` as it fits.
std::int64_t FitInto(std::int64_t asked, std::int64_t length, std::int64_t start,
                     std::int64_t room) {
    // The max keeps the upper bound from falling below the lower, which std::clamp requires. Asked
    // for 1800 with length 400 in a room of 1920 from 0, it gives 1520.
    return std::clamp(asked, start, start + std::max<std::int64_t>(room - length, 0));
}
} // namespace

bool DpiWithinReason(int dpi) {
    return dpi >= kLowestDpi && dpi <= kHighestDpi;
}

bool HasArea(const SuggestedEdges& s) {
    return std::int64_t{s.right} > s.left && std::int64_t{s.bottom} > s.top;
}

std::optional<PixelRect> SuggestionOnWorkArea(const SuggestedEdges& s, const PixelRect& workArea) {
    if (!HasArea(s))
        return std::nullopt;
    const std::int64_t width = std::int64_t{s.right} - s.left;
    const std::int64_t height = std::int64_t{s.bottom} - s.top;
    const std::int64_t areaRight = std::int64_t{workArea.left} + workArea.width;
    const std::int64_t areaBottom = std::int64_t{workArea.top} + workArea.height;
    // Strict comparisons: a rectangle that only touches the work area's edge does not meet it.
    const bool meetsArea = s.left < areaRight && s.right > workArea.left && s.top < areaBottom &&
                           s.bottom > workArea.top;
    // Edges within these limits are at most 65535 apart, so the narrowing casts lose nothing.
    if (meetsArea && WindowCoordinate(s.left) && WindowCoordinate(s.top) &&
        WindowCoordinate(s.right) && WindowCoordinate(s.bottom))
        return PixelRect{s.left, s.top, static_cast<std::int32_t>(width),
                         static_cast<std::int32_t>(height)};
    // Size first, since the position depends on it: edges 5000 to 8000 on an area 1920 wide from 0
    // become width 1920 at left 0.
    const std::int64_t fitWidth = std::min<std::int64_t>(width, workArea.width);
    const std::int64_t fitHeight = std::min<std::int64_t>(height, workArea.height);
    return PixelRect{
        static_cast<std::int32_t>(FitInto(s.left, fitWidth, workArea.left, workArea.width)),
        static_cast<std::int32_t>(FitInto(s.top, fitHeight, workArea.top, workArea.height)),
        static_cast<std::int32_t>(fitWidth), static_cast<std::int32_t>(fitHeight)};
}

} // namespace skein::forms
