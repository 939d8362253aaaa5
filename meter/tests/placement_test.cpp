#include "meter/placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

namespace skein::meter {

bool operator==(const WindowPlace& a, const WindowPlace& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
std::ostream& operator<<(std::ostream& os, const WindowPlace& p) {
    return os << "{" << p.left << ", " << p.top << ", " << p.width << " x " << p.height << "}";
}
bool operator==(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}
std::ostream& operator<<(std::ostream& os, const PixelRect& r) {
    return os << "{" << r.x << ", " << r.y << ", " << r.cx << " x " << r.cy << "}";
}

namespace {

TEST(DefaultPlace, RightEdge1000AndTopEdge3000FromTheScreenEdges) {
    EXPECT_EQ(DefaultLeft(19200.0f, 2715.0f), 15485.0f);
    EXPECT_EQ(DefaultTop(14400.0f), 11400.0f);
}

// 1280 x 960 pixels at 15 twips per pixel.
constexpr ScreenSize kScreen{19200.0f, 14400.0f};
// Top limit for the default height: 14400 * 0.95 - 1365.
constexpr float kTopLimit = 12315.0f;

struct CorrectionCase {
    const char* name;
    WindowPlace stored;
    WindowPlace corrected;
};

class CorrectPlaceTest : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(CorrectPlaceTest, BringsTheWindowBackOntoTheScreen) {
    EXPECT_EQ(CorrectPlace(GetParam().stored, kScreen), GetParam().corrected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorrectPlaceTest,
    ::testing::Values(
        CorrectionCase{"InsideStays", {15485, 11400, 2715, 1365}, {15485, 11400, 2715, 1365}},
        CorrectionCase{"LeftBeforeScreen", {-500, 100, 2715, 1365}, {0, 100, 2715, 1365}},
        CorrectionCase{
            "RightEdgePastScreenGoesToLeftEdge", {16486, 100, 2715, 1365}, {0, 100, 2715, 1365}},
        CorrectionCase{
            "RightEdgeOnScreenEdgeStays", {16485, 100, 2715, 1365}, {16485, 100, 2715, 1365}},
        CorrectionCase{"TopAboveScreen", {100, -0.5f, 2715, 1365}, {100, 0, 2715, 1365}},
        CorrectionCase{
            "TopPastLimitGoesToTopEdge", {100, kTopLimit + 1, 2715, 1365}, {100, 0, 2715, 1365}},
        CorrectionCase{
            "TopOnLimitStays", {100, kTopLimit, 2715, 1365}, {100, kTopLimit, 2715, 1365}},
        CorrectionCase{"WiderThanScreen", {100, 100, 19201, 1365}, {0, 100, 2000, 1365}},
        CorrectionCase{"AsWideAsScreen", {0, 100, 19200, 1365}, {0, 100, 19200, 1365}},
        CorrectionCase{"TallerThanNinetyPercent", {100, 100, 2715, 12961}, {100, 100, 2715, 2000}},
        CorrectionCase{"NinetyPercentTallStays", {100, 50, 2715, 12960}, {100, 50, 2715, 12960}},
        // The edge tests run with the stored size, before the size itself is corrected: a
        // left edge that fits the corrected width goes to 0 all the same.
        CorrectionCase{
            "EdgesTestedAgainstStoredSize", {1000, 1000, 25000, 13000}, {0, 0, 2000, 2000}},
        CorrectionCase{"BothEdgesOff", {-1, 99999, 2715, 1365}, {0, 0, 2715, 1365}}),
    [](const ::testing::TestParamInfo<CorrectionCase>& info) {
        return std::string(info.param.name);
    });

// 768 pixels at 12 twips per pixel: 9216 * 0.95 - 1365 = 7390.2 and 9216 * 0.9 = 8294.4,
// neither a float. Their nearest floats lie above them, and a stored value equal to that
// float is not above the limit.
constexpr ScreenSize kOddScreen{9216.0f, 9216.0f};
constexpr float kTopLimitAsFloat = 7390.2001953125f;
constexpr float kHeightLimitAsFloat = 8294.400390625f;

TEST(CorrectPlace, LimitsAreRoundedToFloatBeforeTheStrictCompare) {
    const WindowPlace onTopLimit{0, kTopLimitAsFloat, 2715, 1365};
    EXPECT_EQ(CorrectPlace(onTopLimit, kOddScreen), onTopLimit);
    const WindowPlace onHeightLimit{0, 0, 2715, kHeightLimitAsFloat};
    EXPECT_EQ(CorrectPlace(onHeightLimit, kOddScreen), onHeightLimit);
}

TEST(CorrectPlace, NextFloatAboveTheRoundedLimitIsCorrected) {
    const float top = std::nextafter(kTopLimitAsFloat, 1e9f);
    EXPECT_EQ(CorrectPlace({0, top, 2715, 1365}, kOddScreen).top, 0.0f);
    const float height = std::nextafter(kHeightLimitAsFloat, 1e9f);
    EXPECT_EQ(CorrectPlace({0, 0, 2715, height}, kOddScreen).height, 2000.0f);
}

TEST(CorrectPlace, NotANumberIsCorrectedLikeAnOutOfRangeValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CorrectPlace({nan, nan, nan, nan}, kScreen), (WindowPlace{0, 0, 2000, 2000}));
    // A size that is not a number also sends the edge to 0: its limit is not a number.
    EXPECT_EQ(CorrectPlace({100, 100, nan, 1365}, kScreen), (WindowPlace{0, 100, 2000, 1365}));
}

struct PixelCase {
    const char* name;
    WindowPlace twips;
    float twipsPerPixel;
    PixelRect pixels;
};

class ToPixelsTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(ToPixelsTest, DividesAndRoundsHalfToEven) {
    EXPECT_EQ(ToPixels(GetParam().twips, GetParam().twipsPerPixel, GetParam().twipsPerPixel),
              GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToPixelsTest,
    ::testing::Values(
        PixelCase{"FirstRunAt15", {15485, 11400, 2715, 1365}, 15, {1032, 760, 181, 91}},
        PixelCase{"At12", {1200, 600, 2715, 1365}, 12, {100, 50, 226, 114}},
        PixelCase{"HalvesToEven", {337.5f, 352.5f, 7.5f, 22.5f}, 15, {22, 24, 0, 2}},
        PixelCase{"Negative", {-22.5f, -37.5f, 500, 500}, 15, {-2, -2, 33, 33}}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST(ToPixels, HorizontalAndVerticalFactorsApplyToTheirOwnAxes) {
    EXPECT_EQ(ToPixels({1500, 1200, 3000, 2400}, 15, 12), (PixelRect{100, 100, 200, 200}));
}

TEST(ToPixels, QuotientBeyond32BitsOrNoFactorIsNoValue) {
    EXPECT_EQ(ToPixels({4e10f, 0, 2715, 1365}, 15, 15), std::nullopt);
    EXPECT_EQ(ToPixels({0, 0, 2715, -4e10f}, 15, 15), std::nullopt);
    EXPECT_EQ(ToPixels({0, 0, 2715, 1365}, 0, 15), std::nullopt);
    EXPECT_EQ(ToPixels({0, 0, 2715, 1365}, 15, -15), std::nullopt);
}

} // namespace
} // namespace skein::meter
