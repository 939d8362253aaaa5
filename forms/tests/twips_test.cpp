#include "forms/twips.h"

#include <gtest/gtest.h>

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
    const TwipsPerPixel factor{15, 15};
    const TwipsRect asked{100.5f, 2700.5f, 2715.0f, 1372.5f};
    TwipsPlacement placement;
};

TEST_F(TwipsPlacementTest, ReadsBackExactlyWhatWasSetWhileTheWindowIsThere) {
    placement.Remember(asked, factor);
    const TwipsRect got = placement.Resolve(ToPixelsSaturated(asked, factor), factor);
    EXPECT_EQ(got.left, 100.5f);
    EXPECT_EQ(got.top, 2700.5f);
    EXPECT_EQ(got.width, 2715.0f);
    EXPECT_EQ(got.height, 1372.5f);
}

TEST_F(TwipsPlacementTest, ASideMovedElsewhereReadsFromItsPixels) {
    placement.Remember(asked, factor);
    PixelRect actual = ToPixelsSaturated(asked, factor);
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
        placement.Resolve(ToPixelsSaturated(asked, factor), TwipsPerPixel{12, 12});
    EXPECT_EQ(got.top, PixelsToTwips(ToPixelsSaturated(asked, factor).top, 12));
}

TEST_F(TwipsPlacementTest, NothingRememberedReadsFromPixels) {
    const TwipsRect got = placement.Resolve(PixelRect{1, 2, 3, 4}, factor);
    EXPECT_EQ(got.left, 15.0f);
    EXPECT_EQ(got.top, 30.0f);
    EXPECT_EQ(got.width, 45.0f);
    EXPECT_EQ(got.height, 60.0f);
}

} // namespace
} // namespace skein::forms
