#include "forms/twips.h"
#include "base/testing/print_fields.h"

#include <gtest/gtest.h>
#include <ostream>

namespace skein::forms {
namespace {

TEST(TwipsPerPixelForDpi, IsInchOverDotsPerInch) {
    EXPECT_EQ(TwipsPerPixelForDpi(96), 15.0f);
    EXPECT_EQ(TwipsPerPixelForDpi(120), 12.0f);
    EXPECT_EQ(TwipsPerPixelForDpi(144), 10.0f);
    EXPECT_EQ(TwipsPerPixelForDpi(192), 7.5f);
}

TEST(TwipsPerPixelForDpi, NoSensibleDpiCountsAsTheSystemDefault) {
    EXPECT_EQ(TwipsPerPixelForDpi(0), 15.0f);
    EXPECT_EQ(TwipsPerPixelForDpi(-120), 15.0f);
}

struct ShiftCase {
    float placeTwips;
    float twipsPerPixel;
    float shift; // of the window kept at placeTwips, shown at its nearest pixel
};
void PrintTo(const ShiftCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.placeTwips, c.twipsPerPixel, c.shift);
}

class TwipsShiftCase : public ::testing::TestWithParam<ShiftCase> {};

// The shift and the pointer together: a pointer moved by n pixels is n pixels' twips
// further from the place the window is kept at, whatever pixel the window shows at.
TEST_P(TwipsShiftCase, PointerTwipsCountFromThePlaceNotFromItsPixel) {
    const ShiftCase c = GetParam();
    const std::int32_t shown = TwipsToPixels(c.placeTwips, c.twipsPerPixel);
    const float shift = ShiftOf(c.placeTwips, shown, c.twipsPerPixel);
    EXPECT_EQ(shift, c.shift);
    for (std::int32_t pointer : {0, 1, 30, -7}) {
        const float onScreen = PixelsToTwips(shown + pointer, c.twipsPerPixel);
        EXPECT_EQ(PointerTwips(pointer, c.twipsPerPixel, shift), onScreen - c.placeTwips)
            << c.placeTwips << " at " << c.twipsPerPixel << ", pointer " << pointer;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TwipsShiftCase,
                         ::testing::Values(ShiftCase{15480, 15, 0},       // on a whole pixel
                                           ShiftCase{15485, 15, 5},       // 1032.33 shows at 1032
                                           ShiftCase{11645, 12, 5},       // 970.42 at 970
                                           ShiftCase{9085, 10, 5},        // 908.5 at 908, even
                                           ShiftCase{9095, 10, -5},       // 909.5 at 910, even
                                           ShiftCase{5885, 7.5f, -2.5f},  // 784.67 at 785
                                           ShiftCase{-7.5f, 15, -7.5f})); // -0.5 at 0

class TwipsPlacementTest : public ::testing::Test {
  protected:
    const WindowFactors factor{{15, 15}, {15, 15}};
    const TwipsRect asked{100.5f, 2700.5f, 2715.0f, 1372.5f};
    TwipsPlacement placement;
};

TEST_F(TwipsPlacementTest, ReadsBackExactlyWhatWasSetWhileTheWindowIsThere) {
    placement.Remember(asked, factor);
    const TwipsRect got = placement.Resolve(WindowPixelsSaturated(asked, factor), factor);
    EXPECT_EQ(got.left, 100.5f);
    EXPECT_EQ(got.top, 2700.5f);
    EXPECT_EQ(got.width, 2715.0f);
    EXPECT_EQ(got.height, 1372.5f);
}

TEST_F(TwipsPlacementTest, ASideMovedElsewhereReadsFromItsPixels) {
    placement.Remember(asked, factor);
    PixelRect actual = WindowPixelsSaturated(asked, factor);
    actual.left += 1;
    actual.height = 40;
    const TwipsRect got = placement.Resolve(actual, factor);
    EXPECT_EQ(got.left, 7.0f * 15.0f + 15.0f);
    EXPECT_EQ(got.top, 2700.5f);
    EXPECT_EQ(got.width, 2715.0f);
    EXPECT_EQ(got.height, 600.0f);
}

TEST_F(TwipsPlacementTest, AChangedDpiForgetsTheRememberedTwips) {
    placement.Remember(asked, factor);
    const TwipsRect got =
        placement.Resolve(WindowPixelsSaturated(asked, factor), WindowFactors{{12, 12}, {12, 12}});
    EXPECT_EQ(got.top, PixelsToTwips(WindowPixelsSaturated(asked, factor).top, 12));
}

TEST_F(TwipsPlacementTest, NothingRememberedReadsFromPixels) {
    const TwipsRect got = placement.Resolve(PixelRect{1, 2, 3, 4}, factor);
    EXPECT_EQ(got.left, 15.0f);
    EXPECT_EQ(got.top, 30.0f);
    EXPECT_EQ(got.width, 45.0f);
    EXPECT_EQ(got.height, 60.0f);
}

TEST_F(TwipsPlacementTest, AChangedSizeScaleKeepsThePlaceItLeftAlone) {
    placement.Remember(asked, factor);
    const WindowFactors at144{{15, 15}, {10, 10}};
    PixelRect shown = WindowPixelsSaturated(asked, factor);
    shown.width = 272;
    const TwipsRect got = placement.Resolve(shown, at144);
    EXPECT_EQ(got.left, 100.5f);
    EXPECT_EQ(got.top, 2700.5f);
    EXPECT_EQ(got.width, 2720.0f);
}

// A meter taken from monitor to monitor, 96 to 144 to 192 DPI and back to 96, while the
// system DPI is 96: each change as the form carries it out (the place the system suggests,
// the size in twips kept), with the suggested size scaled from the pixels as Windows does.
struct DpiStep {
    int dpi;
    PixelRect shown; // of {9085.5, 3000.5, 2715, 1372.5}
};

WindowFactors AtDpi(int dpi) {
    const float f = TwipsPerPixelForDpi(dpi);
    return {{15, 15}, {f, f}};
}

std::int32_t Scaled(std::int32_t pixels, int to, int from) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(pixels) * to + from / 2) / from);
}

TEST(DpiChange, AMeterTakenToOtherDpisAndBackHasExactlyItsFiguresAgain) {
    const TwipsRect kept{9085.5f, 3000.5f, 2715.0f, 1372.5f};
    TwipsPlacement placement;
    int dpi = 96;
    placement.Remember(kept, AtDpi(dpi));
    PixelRect shown = WindowPixelsSaturated(kept, AtDpi(dpi));
    EXPECT_EQ(shown, (PixelRect{606, 200, 181, 92}));
    for (const DpiStep& step :
         {DpiStep{144, {606, 200, 272, 137}}, DpiStep{192, {606, 200, 362, 183}},
          DpiStep{120, {606, 200, 226, 114}}, DpiStep{96, {606, 200, 181, 92}}}) {
        const TwipsRect before = placement.Resolve(shown, AtDpi(dpi));
        const PixelRect suggested{shown.left, shown.top, Scaled(shown.width, step.dpi, dpi),
                                  Scaled(shown.height, step.dpi, dpi)};
        const TwipsRect after = PlaceAfterDpiChange(before, shown, suggested, {15, 15});
        dpi = step.dpi;
        placement.Remember(after, AtDpi(dpi));
        shown = WindowPixelsSaturated(after, AtDpi(dpi));
        EXPECT_EQ(shown, step.shown) << step.dpi << " DPI";
        EXPECT_EQ(placement.Resolve(shown, AtDpi(dpi)), kept) << step.dpi << " DPI";
    }
}

TEST(DpiChange, TheSuggestedEdgesAreTakenWhenTheyMoveTheWindow) {
    // Dragged by its caption onto the other monitor, a window is put where the pointer
    // keeps its spot: the suggestion moves the edges, and they come from its pixels.
    const TwipsRect before{9085.5f, 3000.5f, 4530.0f, 2235.0f};
    const PixelRect shown{606, 200, 302, 149};
    const TwipsRect after =
        PlaceAfterDpiChange(before, shown, PixelRect{1900, 180, 453, 224}, {15, 15});
    EXPECT_EQ(after, (TwipsRect{28500.0f, 2700.0f, 4530.0f, 2235.0f}));
    // Only the left edge moved: the top keeps its twips.
    EXPECT_EQ(PlaceAfterDpiChange(before, shown, PixelRect{1900, 200, 453, 224}, {15, 15}).top,
              3000.5f);
}

} // namespace
} // namespace skein::forms
