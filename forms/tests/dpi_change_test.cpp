/*
 * Checks what becomes of the window rectangle suggested at a change of DPI, and which DPI values
 * are accepted at all. The rectangles are a table: each row goes through SuggestionOnWorkArea with
 * the same kWorkArea, whose right edge is at x = 3840 and whose bottom edge is at y = 1040, and is
 * compared with the rectangle expected. The rows go in pairs around each limit, one on it and one
 * a pixel past it, so a comparison that is off by one fails a named case.
 */
#include "forms/dpi_change.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <optional>
#include <ostream>
#include <string>

namespace skein::forms {
namespace {

// A work area of 1920 x 1040 pixels on a monitor right of the primary one.
constexpr PixelRect kWorkArea{1920, 0, 1920, 1040};

// One row of the table. `suggested` holds four edges (left, top, right, bottom) but `taken` holds
// a corner and a size, so {2000, 100, 2181, 191} is expected back as {2000, 100, 181, 91}. No
// value in `taken` means the suggestion is refused.
struct SuggestionCase {
    const char* what;
    SuggestedEdges suggested;
    std::optional<PixelRect> taken;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SuggestionCase. A failure then names the row by its words.
void PrintTo(const SuggestionCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what);
}

class SuggestionTest : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(SuggestionTest, IsTakenAsTheSystemWouldMakeItOrBroughtOntoTheWorkArea) {
    const SuggestionCase& c = GetParam();
    EXPECT_EQ(SuggestionOnWorkArea(c.suggested, kWorkArea), c.taken);
    // Ties the two functions together: a suggestion is refused exactly when it has no area. One
    // that has an area but is badly placed is moved or cut, never refused.
    EXPECT_EQ(HasArea(c.suggested), c.taken.has_value());
}

// Two outcomes for a rectangle that cannot stay. If it fits, it is moved with its size kept: the
// one far off every monitor, 181 x 91, ends at 3840 - 181 = 3659 and 1040 - 91 = 949. If it is
// larger than the work area it is also cut: edges -40000 and 2100 make a width of 42100, which
// becomes 1920 from x = 1920. One that meets the work area and lies within -32768 to 32767 is left
// as it is, even when partly outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuggestionTest,
    ::testing::Values(
        SuggestionCase{"on the monitor", {2000, 100, 2181, 191}, PixelRect{2000, 100, 181, 91}},
        SuggestionCase{"partly off its edge, as the user left it",
                       {3800, 1000, 3981, 1091},
                       PixelRect{3800, 1000, 181, 91}},
        SuggestionCase{"all zero, as from another process", {0, 0, 0, 0}, std::nullopt},
        SuggestionCase{"sides out of order", {2181, 191, 2000, 100}, std::nullopt},
        SuggestionCase{"right - left overflows 32 bits",
                       {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                       PixelRect{1920, 0, 1920, 1040}},
        SuggestionCase{"far off every monitor",
                       {2'000'000'000, 2'000'000'000, 2'000'000'181, 2'000'000'091},
                       PixelRect{3659, 949, 181, 91}},
        SuggestionCase{"at the coordinate limit, left of the work area",
                       {-32768, 100, -32587, 191},
                       PixelRect{1920, 100, 181, 91}},
        SuggestionCase{"meets the work area but lies beyond the coordinates",
                       {-40000, 100, 2100, 191},
                       PixelRect{1920, 100, 1920, 91}},
        // The work area's edges: a rectangle that only touches one from outside meets no
        // part of it, one a pixel further in does.
        SuggestionCase{"touches the left edge from outside",
                       {1739, 100, 1920, 191},
                       PixelRect{1920, 100, 181, 91}},
        SuggestionCase{"one pixel inside the left edge",
                       {1740, 100, 1921, 191},
                       PixelRect{1740, 100, 181, 91}},
        SuggestionCase{"touches the right edge from outside",
                       {3840, 100, 4021, 191},
                       PixelRect{3659, 100, 181, 91}},
        SuggestionCase{"one pixel inside the right edge",
                       {3839, 100, 4020, 191},
                       PixelRect{3839, 100, 181, 91}},
        SuggestionCase{
            "touches the top edge from above", {2000, -91, 2181, 0}, PixelRect{2000, 0, 181, 91}},
        SuggestionCase{
            "one pixel inside the top edge", {2000, -90, 2181, 1}, PixelRect{2000, -90, 181, 91}},
        SuggestionCase{"touches the bottom edge from below",
                       {2000, 1040, 2181, 1131},
                       PixelRect{2000, 949, 181, 91}},
        SuggestionCase{"one pixel inside the bottom edge",
                       {2000, 1039, 2181, 1130},
                       PixelRect{2000, 1039, 181, 91}},
        // Degenerate on one side only.
        SuggestionCase{"no width", {2000, 100, 2000, 191}, std::nullopt},
        SuggestionCase{"no height", {2000, 100, 2181, 100}, std::nullopt},
        SuggestionCase{"negative width only", {2181, 100, 2000, 191}, std::nullopt},
        SuggestionCase{"negative height only", {2000, 191, 2181, 100}, std::nullopt},
        SuggestionCase{"one pixel wide", {2000, 100, 2001, 191}, PixelRect{2000, 100, 1, 91}},
        SuggestionCase{"one pixel high", {2000, 100, 2181, 101}, PixelRect{2000, 100, 181, 1}},
        // Each edge at the last coordinate a window can have, and one beyond it.
        SuggestionCase{"right at the highest coordinate",
                       {3000, 100, 32767, 191},
                       PixelRect{3000, 100, 29767, 91}},
        SuggestionCase{"right beyond the highest coordinate",
                       {3000, 100, 32768, 191},
                       PixelRect{1920, 100, 1920, 91}},
        SuggestionCase{"top at the lowest coordinate",
                       {2000, -32768, 2181, 191},
                       PixelRect{2000, -32768, 181, 32959}},
        SuggestionCase{"top beyond the lowest coordinate",
                       {2000, -32769, 2181, 191},
                       PixelRect{2000, 0, 181, 1040}},
        SuggestionCase{"bottom at the highest coordinate",
                       {2000, 100, 2181, 32767},
                       PixelRect{2000, 100, 181, 32667}},
        SuggestionCase{"bottom beyond the highest coordinate",
                       {2000, 100, 2181, 32768},
                       PixelRect{2000, 0, 181, 1040}},
        SuggestionCase{"left beyond the lowest coordinate",
                       {-32769, 100, 2000, 191},
                       PixelRect{1920, 100, 1920, 91}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names and wants them
        // unique, so two rows must not differ in spaces or punctuation alone. "no width" becomes
        // "nowidth".
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

TEST(DpiWithinReason, TakesWhatMonitorsReportAndNothingFarBeyond) {
    // Both limits belong to the accepted range; their outer neighbours are in the refused list
    // below.
    for (const int dpi : {96, 120, 144, 192, 480, kLowestDpi, kHighestDpi})
        EXPECT_TRUE(DpiWithinReason(dpi)) << dpi;
    // 65535 is the most a 16-bit word can hold.
    for (const int dpi : {0, -1, kLowestDpi - 1, kHighestDpi + 1, 65535})
        EXPECT_FALSE(DpiWithinReason(dpi)) << dpi;
}

} // namespace
} // namespace skein::forms
