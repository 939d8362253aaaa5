/*
 * Checks the arithmetic of a scroll bar apart from any window: the value a request leads to, the
 * clamping of a value to its range, and the conversion between value and thumb position. The first
 * is driven by a table of named cases, the other two by direct calls. Ranges run both upwards and
 * downwards, as Min may be above Max.
 */
#include "forms/scroll_rules.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace skein::forms {
namespace {

// The opacity bar of the Options dialog: arrows step by 10, the track by 1.
constexpr ScrollRange kOpacity{20, 255, 10, 1};

// One request to a bar standing at value. The thumb position matters for the thumb requests; the
// other rows leave it at 0, outside the opacity range, so a result taken from it by mistake would
// show.
struct ScrollCase {
    const char* name;
    ScrollRange range;
    std::int16_t value;
    ScrollRequest request;
    std::int16_t thumb;
    // Empty when the value stays as it was, which is not the same as returning the old value: the
    // caller can tell that there is no change to report.
    std::optional<std::int16_t> expected;
};
void PrintTo(const ScrollCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class ValueAfterScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ValueAfterScrollTest, GivesTheNewValueOrNone) {
    const ScrollCase& c = GetParam();
    EXPECT_EQ(ValueAfterScroll(c.range, c.value, c.request, c.thumb), c.expected);
}

// Steps are cut to the range: 250 + 10 = 260 becomes 255, and 25 - 10 = 15 becomes 20. In the
// 16-bit cases 32700 + 1000 = 33700 and -32700 - 100 = -32800 do not fit an int16, so the sum has
// to be formed in a wider type before it is cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueAfterScrollTest,
    ::testing::Values(
        ScrollCase{"RightArrowStepsBySmallChange", kOpacity, 180, ScrollRequest::LineRight, 0, 190},
        ScrollCase{"LeftArrowStepsBySmallChange", kOpacity, 180, ScrollRequest::LineLeft, 0, 170},
        ScrollCase{"TrackRightStepsByLargeChange", kOpacity, 180, ScrollRequest::PageRight, 0, 181},
        ScrollCase{"TrackLeftStepsByLargeChange", kOpacity, 180, ScrollRequest::PageLeft, 0, 179},
        ScrollCase{"ArrowStopsAtMax", kOpacity, 250, ScrollRequest::LineRight, 0, 255},
        ScrollCase{"ArrowStopsAtMin", kOpacity, 25, ScrollRequest::LineLeft, 0, 20},
        ScrollCase{"ArrowAtMaxChangesNothing", kOpacity, 255, ScrollRequest::LineRight, 0,
                   std::nullopt},
        ScrollCase{"ArrowAtMinChangesNothing", kOpacity, 20, ScrollRequest::LineLeft, 0,
                   std::nullopt},
        ScrollCase{"DraggedThumbChangesNothing", kOpacity, 180, ScrollRequest::ThumbTrack, 60,
                   std::nullopt},
        ScrollCase{"ReleasedThumbTakesItsValue", kOpacity, 180, ScrollRequest::ThumbPosition, 60,
                   60},
        ScrollCase{"ThumbReleasedInPlaceChangesNothing", kOpacity, 180,
                   ScrollRequest::ThumbPosition, 180, std::nullopt},
        ScrollCase{"EndOfScrollChangesNothing", kOpacity, 180, ScrollRequest::EndScroll, 0,
                   std::nullopt},
        ScrollCase{"HomeGoesToMin", kOpacity, 180, ScrollRequest::ToLeft, 0, 20},
        ScrollCase{"EndGoesToMax", kOpacity, 180, ScrollRequest::ToRight, 0, 255},
        // Near the ends of the 16-bit range a step must not wrap around.
        ScrollCase{"StepNearInt16MaxDoesNotWrap",
                   {0, 32767, 100, 1000},
                   32700,
                   ScrollRequest::PageRight,
                   0,
                   32767},
        ScrollCase{"StepNearInt16MinDoesNotWrap",
                   {-32768, 0, 100, 1000},
                   -32700,
                   ScrollRequest::LineLeft,
                   0,
                   -32768},
        // Min above Max: the right arrow moves towards Max, that is down.
        ScrollCase{"DescendingRangeRightArrowGoesTowardsMax",
                   {100, 0, 10, 1},
                   50,
                   ScrollRequest::LineRight,
                   0,
                   40},
        ScrollCase{
            "DescendingRangeHomeGoesToMin", {100, 0, 10, 1}, 50, ScrollRequest::ToLeft, 0, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClampToRangeTest, BringsValuesIntoTheRangeEitherWayRound) {
    EXPECT_EQ(ClampToRange(kOpacity, 0), 20);
    EXPECT_EQ(ClampToRange(kOpacity, 999), 255);
    EXPECT_EQ(ClampToRange(kOpacity, 100), 100);
    // With Min 100 and Max 0 the bounds must be put in order first; a plain clamp from Min to Max
    // would have its low bound above its high one.
    EXPECT_EQ(ClampToRange({100, 0, 1, 1}, 150), 100);
    EXPECT_EQ(ClampToRange({100, 0, 1, 1}, -5), 0);
}

TEST(ThumbPositionTest, RunsWithTheValueOrAgainstItForADescendingRange) {
    EXPECT_EQ(ThumbPositionOf(kOpacity, 180), 180);
    EXPECT_EQ(ValueAtThumb(kOpacity, 180), 180);
    const ScrollRange down{100, 0, 1, 1};
    EXPECT_EQ(ThumbPositionOf(down, 100), 0);
    // The thumb counts from the left end, where Min is: value 30 lies 100 - 30 = 70 steps from it.
    // The way back is the same sum, 100 - 70 = 30, so the two functions undo each other.
    EXPECT_EQ(ThumbPositionOf(down, 30), 70);
    EXPECT_EQ(ValueAtThumb(down, 70), 30);
    EXPECT_EQ(ValueAtThumb(down, 0), 100);
}

} // namespace
} // namespace skein::forms
