#include "forms/twips.h"

#include <gtest/gtest.h>

namespace skein::forms {
namespace {

TEST(TwipsPerPixelForDpi, IsInchOverDotsPerInch) {
    EXPECT_EQ(TwipsPerPixelForDpi(96), 15.0f);
    EXPECT_EQ(TwipsPerPixelForDpi(120), 12.0f);
    EXPECT_EQ(TwipsPerPixelForDpi(144), 10.0f);
}

TEST(TwipsPerPixelForDpi, NoSensibleDpiCountsAsTheSystemDefault) {
    EXPECT_EQ(TwipsPerPixelForDpi(0), 15.0f);
    EXPECT_EQ(TwipsPerPixelForDpi(-120), 15.0f);
}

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
