// What a scroll bar's value becomes for each request of the user: an arrow moves it by
// SmallChange, a click in the track by LargeChange, Home and End go to the ends, and a
// dragged thumb changes nothing until it is released. Apart from the window, so it is
// tested directly.
#pragma once

#include <cstdint>
#include <optional>

namespace skein::forms {

struct ScrollRange {
    std::int16_t min = 0;
    std::int16_t max = 32767;
    std::int16_t smallChange = 1;
    std::int16_t largeChange = 1;
};

// The user's requests, as the scroll bar reports them (SB_LINELEFT and the rest).
enum class ScrollRequest {
    LineLeft,      // left arrow
    LineRight,     // right arrow
    PageLeft,      // track, left of the thumb
    PageRight,     // track, right of the thumb
    ThumbTrack,    // the thumb is being dragged
    ThumbPosition, // the dragged thumb was released
    ToLeft,        // Home
    ToRight,       // End
    EndScroll,     // the button or key was released
};

// The value brought into the range. Min may lie above Max (the bar then counts down from
// left to right), so the range's ends are taken in either order.
std::int16_t ClampToRange(const ScrollRange& range, std::int32_t value);

// The value after the request, or no value when the request changes nothing: a thumb
// still being dragged, the end of a scroll, or a step that stays at the end it reached.
// `thumb` is the value the released thumb points at (ThumbPosition only).
std::optional<std::int16_t> ValueAfterScroll(const ScrollRange& range, std::int16_t value,
                                             ScrollRequest request, std::int16_t thumb = 0);

// Where the thumb stands for a value, in the bar's own ascending positions, and back.
// With Min above Max the positions run the other way.
std::int32_t ThumbPositionOf(const ScrollRange& range, std::int16_t value);
std::int16_t ValueAtThumb(const ScrollRange& range, std::int32_t position);

} // namespace skein::forms
