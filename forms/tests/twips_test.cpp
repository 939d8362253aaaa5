#include "forms/twips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

struct Conversion {
    double twips;
    double factor;
    int pixels;
};

class TwipsToPixelsCase : public ::testing::TestWithParam<Conversion> {};

TEST_P(TwipsToPixelsCase, RoundsToNearestPixelHalvesToEven) {
    const Conversion c = GetParam();
    EXPECT_EQ(TwipsToPixels(c.twips, c.factor), c.pixels) << c.twips << " / " << c.factor;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TwipsToPixelsCase,
    ::testing::Values(
        // The main window's design at 96 and 120 DPI.
        Conversion{2715, 15, 181}, Conversion{1365, 15, 91}, Conversion{2685, 15, 179},
        Conversion{1185, 15, 79}, Conversion{2715, 12, 226}, Conversion{1365, 12, 114},
        // Halves go to the even neighbour, on both sides of zero.
        Conversion{7.5, 15, 0}, Conversion{22.5, 15, 2}, Conversion{37.5, 15, 2},
        Conversion{1192.5, 15, 80}, Conversion{1177.5, 15, 78}, Conversion{-7.5, 15, 0},
        Conversion{-22.5, 15, -2}, Conversion{-37.5, 15, -2},
        // Just off a half goes to the nearer pixel.
        Conversion{22.49, 15, 1}, Conversion{22.51, 15, 2}, Conversion{-500, 15, -33}));

TEST(TwipsToPixels, OutOfRangeSaturatesAndNanGivesZero) {
    EXPECT_EQ(TwipsToPixels(1e12, 15), std::numeric_limits<int>::max());
    EXPECT_EQ(TwipsToPixels(-1e12, 15), std::numeric_limits<int>::min());
    EXPECT_EQ(TwipsToPixels(std::numeric_limits<double>::infinity(), 15),
              std::numeric_limits<int>::max());
    EXPECT_EQ(TwipsToPixels(std::nan(""), 15), 0);
}

TEST(PixelsToTwips, MultipliesByTheFactor) {
    EXPECT_EQ(PixelsToTwips(181, 15), 2715.0f);
    EXPECT_EQ(PixelsToTwips(-33, 15), -495.0f);
    EXPECT_EQ(PixelsToTwips(226, 12), 2712.0f);
}

TEST(ToPixels, UsesTheHorizontalFactorForXAndWidthAndTheVerticalForYAndHeight) {
    const PixelRect p = ToPixels(TwipsRect{150, 150, 300, 300}, TwipsPerPixel{15, 10});
    EXPECT_EQ(p, (PixelRect{10, 15, 20, 30}));
}

class TwipsPlacementTest : public ::testing::Test {
  protected:
    const TwipsPerPixel factor{15, 15};
    const TwipsRect asked{100.5f, 2700.5f, 2715.0f, 1372.5f};
    TwipsPlacement placement;
};

TEST_F(TwipsPlacementTest, ReadsBackExactlyWhatWasSetWhileTheWindowIsThere) {
    placement.Remember(asked, factor);
    const TwipsRect got = placement.Resolve(ToPixels(asked, factor), factor);
    EXPECT_EQ(got.left, 100.5f);
    EXPECT_EQ(got.top, 2700.5f);
    EXPECT_EQ(got.width, 2715.0f);
    EXPECT_EQ(got.height, 1372.5f);
}

TEST_F(TwipsPlacementTest, ASideMovedElsewhereReadsFromItsPixels) {
    placement.Remember(asked, factor);
    PixelRect actual = ToPixels(asked, factor);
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
    const TwipsRect got = placement.Resolve(ToPixels(asked, factor), TwipsPerPixel{12, 12});
    EXPECT_EQ(got.top, PixelsToTwips(ToPixels(asked, factor).top, 12));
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
