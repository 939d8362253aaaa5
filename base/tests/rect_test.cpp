#include "base/rect.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace skein {

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// in the namespace of PixelRect. PrintFields relies on it too when a case holds a rectangle.
std::ostream& operator<<(std::ostream& os, const PixelRect& r) {
    return os << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}

namespace {

struct Conversion {
    double twips;
    double factor;
    int pixels;
};
void PrintTo(const Conversion& c, std::ostream* os) {
    skein::test::PrintFields(os, c.twips, c.factor, c.pixels);
}

class TwipsToPixelsCase : public ::testing::TestWithParam<Conversion> {};

TEST_P(TwipsToPixelsCase, RoundsToNearestPixelHalvesToEven) {
    const Conversion c = GetParam();
    EXPECT_EQ(TwipsToPixels(c.twips, c.factor), c.pixels) << c.twips << " / " << c.factor;
}

// Worked through: 2715 / 12 is 226.25 and gives 226, 1365 / 12 is 113.75 and gives 114. Of the
// halves, 1192.5 / 15 is 79.5 and goes up to 80, while 1177.5 / 15 is 78.5 and goes down to 78.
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

// 1e12 / 15 is about 6.7e10, far past 32 bits. C++ leaves a plain cast of such a value, or of NaN,
// to int undefined, so each outcome is fixed here.
TEST(TwipsToPixels, OutOfRangeSaturatesAndNanGivesZero) {
    EXPECT_EQ(TwipsToPixels(1e12, 15), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TwipsToPixels(-1e12, 15), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TwipsToPixels(std::numeric_limits<double>::infinity(), 15),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TwipsToPixels(std::nan(""), 15), 0);
}

TEST(PixelsToTwips, MultipliesByTheFactor) {
    EXPECT_EQ(PixelsToTwips(181, 15), 2715.0f);
    EXPECT_EQ(PixelsToTwips(-33, 15), -495.0f);
    // The way back does not restore what rounding dropped: 2715 twips at 12 give 226 pixels, and
    // those give 2712 twips.
    EXPECT_EQ(PixelsToTwips(226, 12), 2712.0f);
}

TEST(ToPixelsSaturated, UsesTheHorizontalFactorForXAndWidthAndTheVerticalForYAndHeight) {
    // The factors differ so that a swap of the axes would show: 150 / 15 is 10 but 150 / 10 is 15.
    const PixelRect p = ToPixelsSaturated(TwipsRect{150, 150, 300, 300}, TwipsPerPixel{15, 10});
    EXPECT_EQ(p, (PixelRect{10, 15, 20, 30}));
}

TEST(ToPixelsSaturated, SidesBeyond32BitsSaturateAndNanGivesZero) {
    // Each side is converted by itself: the NaN width becomes 0 and the clamped place leaves the
    // height at 2715 / 15 = 181.
    const PixelRect p = ToPixelsSaturated(
        TwipsRect{4e10f, -4e10f, std::numeric_limits<float>::quiet_NaN(), 2715}, {15, 15});
    EXPECT_EQ(p, (PixelRect{std::numeric_limits<std::int32_t>::max(),
                            std::numeric_limits<std::int32_t>::min(), 0, 181}));
}

TEST(ToTwips, MultipliesEachSideByTheFactorOfItsAxis) {
    EXPECT_EQ(ToTwips(PixelRect{-1280, 200, 1920, 1080}, {15, 12}),
              (TwipsRect{-19200, 2400, 28800, 12960}));
}

// The rectangle that has no value when it does not fit: where the window is then left alone.
struct PixelCase {
    // Also the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    TwipsRect twips;
    float twipsPerPixel;
    PixelRect pixels;
};
void PrintTo(const PixelCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class ToPixelsOrNoneTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(ToPixelsOrNoneTest, DividesAndRoundsHalfToEven) {
    const float factor = GetParam().twipsPerPixel;
    EXPECT_EQ(ToPixelsOrNone(GetParam().twips, {factor, factor}), GetParam().pixels);
}

// In HalvesToEven the quotients are 22.5, 23.5, 0.5 and 1.5, so two go down and two go up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToPixelsOrNoneTest,
    ::testing::Values(
        PixelCase{"FirstRunAt15", {15485, 11400, 2715, 1365}, 15, {1032, 760, 181, 91}},
        PixelCase{"At12", {1200, 600, 2715, 1365}, 12, {100, 50, 226, 114}},
        PixelCase{"HalvesToEven", {337.5f, 352.5f, 7.5f, 22.5f}, 15, {22, 24, 0, 2}},
        PixelCase{"Negative", {-22.5f, -37.5f, 500, 500}, 15, {-2, -2, 33, 33}}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST(ToPixelsOrNone, HorizontalAndVerticalFactorsApplyToTheirOwnAxes) {
    EXPECT_EQ(ToPixelsOrNone({1500, 1200, 3000, 2400}, {15, 12}), (PixelRect{100, 100, 200, 200}));
}

// One side out of range, or one factor that is zero or negative, is enough to refuse the whole
// rectangle: 4e10 / 15 is about 2.7e9, above 2147483647.
TEST(ToPixelsOrNone, QuotientBeyond32BitsOrNoFactorIsNoValue) {
    EXPECT_EQ(ToPixelsOrNone({4e10f, 0, 2715, 1365}, {15, 15}), std::nullopt);
    EXPECT_EQ(ToPixelsOrNone({0, 0, 2715, -4e10f}, {15, 15}), std::nullopt);
    EXPECT_EQ(ToPixelsOrNone({0, 0, 2715, 1365}, {0, 15}), std::nullopt);
    EXPECT_EQ(ToPixelsOrNone({0, 0, 2715, 1365}, {15, -15}), std::nullopt);
}

// A top-level window on a monitor of each DPI while the system DPI is 96: the place at 15
// twips per pixel whatever the monitor, the size at the monitor's own.
struct MonitorCase {
    int dpi;
    // Twips per pixel at that DPI, 1440 / dpi: 1440 / 144 is 10.
    float sizeFactor;
    PixelRect pixels; // of {9085.5, 3000, 2715, 1365}
};
void PrintTo(const MonitorCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.dpi, c.sizeFactor, c.pixels);
}

class WindowOnAMonitorOf : public ::testing::TestWithParam<MonitorCase> {};

constexpr TwipsRect kWindow{9085.5f, 3000.0f, 2715.0f, 1365.0f};

TEST_P(WindowOnAMonitorOf, PlaceAtTheSystemDpiSizeAtTheMonitors) {
    const MonitorCase c = GetParam();
    // The first pair of factors is for the place, the second for the size.
    const WindowFactors f{{15, 15}, {c.sizeFactor, c.sizeFactor}};
    EXPECT_EQ(WindowPixelsSaturated(kWindow, f), c.pixels) << c.dpi << " DPI";
    EXPECT_EQ(WindowPixelsOrNone(kWindow, f), c.pixels) << c.dpi << " DPI";
    // Back from the pixels: each side in its own scale.
    const TwipsRect back = WindowTwips(c.pixels, f);
    // The left side comes back from whole pixels, as 606 * 15 = 9090 and not the 9085.5 it began
    // as; the top was exactly 200 pixels and returns unchanged.
    EXPECT_EQ(back.left, 15.0f * static_cast<float>(c.pixels.left));
    EXPECT_EQ(back.top, 3000.0f);
    EXPECT_EQ(back.width, c.sizeFactor * static_cast<float>(c.pixels.width));
    EXPECT_EQ(back.height, c.sizeFactor * static_cast<float>(c.pixels.height));
}

INSTANTIATE_TEST_SUITE_P(
    Dpis, WindowOnAMonitorOf,
    ::testing::Values(MonitorCase{96, 15.0f, {606, 200, 181, 91}},   // 605.7; 181, 91
                      MonitorCase{120, 12.0f, {606, 200, 226, 114}}, // 226.25, 113.75
                      MonitorCase{144, 10.0f, {606, 200, 272, 136}}, // 271.5 and 136.5 to even
                      MonitorCase{192, 7.5f, {606, 200, 362, 182}}), // exactly
    [](const auto& info) { return std::to_string(info.param.dpi) + "Dpi"; });

TEST(WindowPixelsOrNone, ASideBeyond32BitsInEitherScaleGivesNone) {
    const WindowFactors f{{15, 15}, {7.5f, 7.5f}};
    EXPECT_FALSE(WindowPixelsOrNone({4e10f, 0, 10, 10}, f));
    // 2e10 / 7.5 is about 2.7e9 and does not fit, though at the place's factor of 15 it would: the
    // height must be judged in the size's scale.
    EXPECT_FALSE(WindowPixelsOrNone({0, 0, 10, 2e10f}, f));
    EXPECT_TRUE(WindowPixelsOrNone({3e10f, 0, 10, 1.5e10f}, f)); // 2e9 pixels each
}

TEST(Rescaled, TheSamePixelsInAnotherScale) {
    EXPECT_EQ(Rescaled(2715.0f, 10.0f, 15.0f), 4072.5f); // 271.5 pixels at 144 DPI
    EXPECT_EQ(Rescaled(4072.5f, 15.0f, 10.0f), 2715.0f);
    EXPECT_EQ(Rescaled(-400.0f, 10.0f, 15.0f), -600.0f);
    EXPECT_EQ(Rescaled(1000.0f, 7.5f, 12.0f), 1600.0f);
}

// Multiplying and then dividing by the same factor would not do: 3.4e38 * 15 overflows a float,
// and the smallest denormal divided by 15 is 0. NaN is checked apart because it never equals
// itself.
TEST(Rescaled, WithEqualScalesEveryFloatComesBackBitForBit) {
    for (const float factor : {15.0f, 12.0f, 10.0f, 7.5f, 14.4f})
        for (const float twips : {0.1f, 2700.5f, 9085.333f, -7.5f, 16777215.0f, 3.4e38f,
                                  std::numeric_limits<float>::denorm_min()})
            EXPECT_EQ(Rescaled(twips, factor, factor), twips) << twips << " at " << factor;
    EXPECT_TRUE(std::isnan(Rescaled(std::nanf(""), 15.0f, 10.0f)));
}

TEST(SizeInPlaceUnits, OnlyTheSizeIsRescaled) {
    const TwipsRect r = SizeInPlaceUnits(kWindow, WindowFactors{{15, 15}, {10, 10}});
    // The place stays as it was; the size goes from 10 to 15 twips per pixel, so 1365 becomes
    // 136.5 * 15 = 2047.5.
    EXPECT_EQ(r, (TwipsRect{9085.5f, 3000.0f, 4072.5f, 2047.5f}));
    EXPECT_EQ(SizeInPlaceUnits(kWindow, WindowFactors{}), kWindow);
}

} // namespace
} // namespace skein
