#include "meter/placement.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace skein {

std::ostream& operator<<(std::ostream& os, const TwipsRect& p) {
    return os << "{" << p.left << ", " << p.top << ", " << p.width << " x " << p.height << "}";
}

namespace meter {
namespace {

TEST(DefaultPlace, RightEdge1000AndTopEdge3000FromTheScreenEdges) {
    EXPECT_EQ(DefaultLeft(19200.0f, 2715.0f), 15485.0f);
    EXPECT_EQ(DefaultTop(14400.0f), 11400.0f);
}

// 1280 x 960 pixels at 15 twips per pixel.
constexpr TwipsRect kScreen{0.0f, 0.0f, 19200.0f, 14400.0f};
// Top limit for the default height: 14400 * 0.95 - 1365.
constexpr float kTopLimit = 12315.0f;

struct CorrectionCase {
    const char* name;
    TwipsRect stored;
    TwipsRect corrected;
};
void PrintTo(const CorrectionCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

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
constexpr TwipsRect kOddScreen{0.0f, 0.0f, 9216.0f, 9216.0f};
constexpr float kTopLimitAsFloat = 7390.2001953125f;
constexpr float kHeightLimitAsFloat = 8294.400390625f;

TEST(CorrectPlace, LimitsAreRoundedToFloatBeforeTheStrictCompare) {
    const TwipsRect onTopLimit{0, kTopLimitAsFloat, 2715, 1365};
    EXPECT_EQ(CorrectPlace(onTopLimit, kOddScreen), onTopLimit);
    const TwipsRect onHeightLimit{0, 0, 2715, kHeightLimitAsFloat};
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
    EXPECT_EQ(CorrectPlace({nan, nan, nan, nan}, kScreen), (TwipsRect{0, 0, 2000, 2000}));
    // A size that is not a number also sends the edge to 0: its limit is not a number.
    EXPECT_EQ(CorrectPlace({100, 100, nan, 1365}, kScreen), (TwipsRect{0, 100, 2000, 1365}));
}

// Beside the 1280 x 960 primary: a monitor of the same size left of it, one of
// 1920 x 1080 right of it, one above it, and one right of it and 200 pixels lower. The
// monitor is the one the system named as holding the place (or nearest to it).
constexpr TwipsRect kLeftOfPrimary{-19200.0f, 0.0f, 19200.0f, 14400.0f};
constexpr TwipsRect kRightOfPrimary{19200.0f, 0.0f, 28800.0f, 16200.0f};
constexpr TwipsRect kAbovePrimary{0.0f, -14400.0f, 19200.0f, 14400.0f};
constexpr TwipsRect kRightAndLower{19200.0f, 3000.0f, 28800.0f, 16200.0f};

struct MonitorCase {
    const char* name;
    TwipsRect stored;
    TwipsRect monitor;
    TwipsRect corrected;
};
void PrintTo(const MonitorCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class CorrectPlaceOnMonitorTest : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(CorrectPlaceOnMonitorTest, BringsTheWindowBackOntoItsMonitor) {
    EXPECT_EQ(CorrectPlace(GetParam().stored, GetParam().monitor), GetParam().corrected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorrectPlaceOnMonitorTest,
    ::testing::Values(
        // Left of the primary: negative edges are its own.
        MonitorCase{"LeftMonitorKeepsItsPlace",
                    {-10000, 3000, 2715, 1365},
                    kLeftOfPrimary,
                    {-10000, 3000, 2715, 1365}},
        MonitorCase{"LeftMonitorLeftEdge",
                    {-19201, 3000, 2715, 1365},
                    kLeftOfPrimary,
                    {-19200, 3000, 2715, 1365}},
        MonitorCase{"LeftMonitorRightEdgeOnItsEdge",
                    {-2715, 3000, 2715, 1365},
                    kLeftOfPrimary,
                    {-2715, 3000, 2715, 1365}},
        MonitorCase{"LeftMonitorRightEdgePastGoesToItsLeftEdge",
                    {-2714, 3000, 2715, 1365},
                    kLeftOfPrimary,
                    {-19200, 3000, 2715, 1365}},
        // Right of the primary, and of another size: its own width and height count.
        MonitorCase{"RightMonitorKeepsItsPlace",
                    {30000, 13000, 2715, 1365},
                    kRightOfPrimary,
                    {30000, 13000, 2715, 1365}},
        MonitorCase{"RightMonitorRightEdgeOnItsEdge",
                    {45285, 100, 2715, 1365},
                    kRightOfPrimary,
                    {45285, 100, 2715, 1365}},
        MonitorCase{"RightMonitorRightEdgePast",
                    {45286, 100, 2715, 1365},
                    kRightOfPrimary,
                    {19200, 100, 2715, 1365}},
        MonitorCase{"RightMonitorTopOnLimit",
                    {20000, 14025, 2715, 1365},
                    kRightOfPrimary,
                    {20000, 14025, 2715, 1365}}, // 16200 * 0.95 - 1365
        MonitorCase{"RightMonitorTopPastLimit",
                    {20000, 14026, 2715, 1365},
                    kRightOfPrimary,
                    {20000, 0, 2715, 1365}},
        MonitorCase{"RightMonitorAsWideAsIt",
                    {19200, 100, 28800, 1365},
                    kRightOfPrimary,
                    {19200, 100, 28800, 1365}},
        MonitorCase{"RightMonitorWiderThanIt",
                    {19200, 100, 28801, 1365},
                    kRightOfPrimary,
                    {19200, 100, 2000, 1365}},
        MonitorCase{"RightMonitorNinetyPercentTall",
                    {20000, 0, 2715, 14580},
                    kRightOfPrimary,
                    {20000, 0, 2715, 14580}},
        MonitorCase{"RightMonitorTallerThanNinetyPercent",
                    {20000, 0, 2715, 14581},
                    kRightOfPrimary,
                    {20000, 0, 2715, 2000}},
        // Above the primary: negative tops are its own, and its bottom limit is negative.
        MonitorCase{"AboveMonitorKeepsItsPlace",
                    {3000, -5000, 2715, 1365},
                    kAbovePrimary,
                    {3000, -5000, 2715, 1365}},
        MonitorCase{"AboveMonitorTopEdge",
                    {3000, -14401, 2715, 1365},
                    kAbovePrimary,
                    {3000, -14400, 2715, 1365}},
        MonitorCase{"AboveMonitorTopOnLimit",
                    {3000, -2085, 2715, 1365},
                    kAbovePrimary,
                    {3000, -2085, 2715, 1365}}, // -14400 + 14400 * 0.95 - 1365
        MonitorCase{"AboveMonitorTopPastLimit",
                    {3000, -2084, 2715, 1365},
                    kAbovePrimary,
                    {3000, -14400, 2715, 1365}},
        // A monitor whose top is not the primary's: above its top edge is off it.
        MonitorCase{"LowerMonitorTopEdge",
                    {20000, 2999, 2715, 1365},
                    kRightAndLower,
                    {20000, 3000, 2715, 1365}},
        MonitorCase{"LowerMonitorTopOnLimit",
                    {20000, 17025, 2715, 1365},
                    kRightAndLower,
                    {20000, 17025, 2715, 1365}},
        MonitorCase{"LowerMonitorTopPastLimit",
                    {20000, 17026, 2715, 1365},
                    kRightAndLower,
                    {20000, 3000, 2715, 1365}},
        // Straddling the primary and the right monitor: the window goes wholly onto the
        // one that holds it, whichever that is.
        MonitorCase{"StraddlingHeldByTheRightMonitor",
                    {18000, 3000, 2715, 1365},
                    kRightOfPrimary,
                    {19200, 3000, 2715, 1365}},
        MonitorCase{"StraddlingHeldByThePrimary",
                    {17000, 3000, 2715, 1365},
                    kScreen,
                    {0, 3000, 2715, 1365}},
        // Stored on a monitor that is gone: the nearest one left takes the window.
        MonitorCase{"GoneRightMonitorNearestPrimary",
                    {30000, 3000, 2715, 1365},
                    kScreen,
                    {0, 3000, 2715, 1365}},
        MonitorCase{"GoneLeftMonitorNearestPrimary",
                    {-10000, -5000, 2715, 1365},
                    kScreen,
                    {0, 0, 2715, 1365}},
        MonitorCase{"GonePrimaryNearestRightMonitor",
                    {3000, 3000, 2715, 1365},
                    kRightOfPrimary,
                    {19200, 3000, 2715, 1365}}),
    [](const ::testing::TestParamInfo<MonitorCase>& info) { return std::string(info.param.name); });

TEST(CorrectPlace, NotANumberGoesToTheMonitorsOrigin) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CorrectPlace({nan, nan, nan, nan}, kLeftOfPrimary),
              (TwipsRect{-19200, 0, 2000, 2000}));
}

// The right monitor (1920 x 1080 pixels, 28800 x 16200 twips at the system's 96 DPI) at
// each DPI it may have: the window's size is twips at that DPI, its place and the monitor
// twips at 96. The limits are the same pixels at every DPI: the window's right edge may
// reach the monitor's (pixel 3200), its width the monitor's 1920 pixels.
struct ScaledCase {
    int dpi;
    float sizeFactor;
    float widthOf1920Pixels; // twips at the monitor's DPI
    float heightOf972Pixels; // 90 % of 1080
    float leftOnTheEdge;     // 45285 at 96 DPI: 3200 pixels less the window's 181
};
void PrintTo(const ScaledCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.dpi, c.sizeFactor, c.widthOf1920Pixels, c.heightOf972Pixels,
                             c.leftOnTheEdge);
}

class CorrectPlaceAtTheMonitorsDpi : public ::testing::TestWithParam<ScaledCase> {
  protected:
    WindowFactors Factors() const {
        return {{15, 15}, {GetParam().sizeFactor, GetParam().sizeFactor}};
    }
};

TEST_P(CorrectPlaceAtTheMonitorsDpi, TheWindowsPixelsMeetTheMonitorsPixels) {
    const ScaledCase c = GetParam();
    const WindowFactors f = Factors();
    const TwipsRect onEdge{c.leftOnTheEdge, 100, 2715, 1365};
    EXPECT_EQ(CorrectPlace(onEdge, kRightOfPrimary, f), onEdge) << c.dpi;
    EXPECT_EQ(CorrectPlace({c.leftOnTheEdge + 1, 100, 2715, 1365}, kRightOfPrimary, f),
              (TwipsRect{19200, 100, 2715, 1365}))
        << c.dpi;
    const TwipsRect asWide{19200, 100, c.widthOf1920Pixels, 1365};
    EXPECT_EQ(CorrectPlace(asWide, kRightOfPrimary, f), asWide) << c.dpi;
    EXPECT_EQ(CorrectPlace({19200, 100, c.widthOf1920Pixels + 1, 1365}, kRightOfPrimary, f),
              (TwipsRect{19200, 100, 2000, 1365}))
        << c.dpi;
    const TwipsRect tall{20000, 0, 2715, c.heightOf972Pixels};
    EXPECT_EQ(CorrectPlace(tall, kRightOfPrimary, f), tall) << c.dpi;
    EXPECT_EQ(CorrectPlace({20000, 0, 2715, c.heightOf972Pixels + 1}, kRightOfPrimary, f).height,
              2000.0f)
        << c.dpi;
}

INSTANTIATE_TEST_SUITE_P(
    Dpis, CorrectPlaceAtTheMonitorsDpi,
    ::testing::Values(ScaledCase{96, 15.0f, 28800, 14580, 45285},
                      // 2715 twips are 226.25 pixels at 120 DPI: 3393.75 twips at 96
                      ScaledCase{120, 12.0f, 23040, 11664, 44606.25f},
                      ScaledCase{144, 10.0f, 19200, 9720, 43927.5f},
                      ScaledCase{192, 7.5f, 14400, 7290, 42570}),
    [](const auto& info) { return std::to_string(info.param.dpi) + "Dpi"; });

TEST(CorrectPlace, AtEqualScalesTheFactorsChangeNothing) {
    for (const TwipsRect& stored :
         {TwipsRect{-2714, 3000, 2715, 1365}, TwipsRect{20000, 14026, 2715, 1365},
          TwipsRect{19200, 100, 28801, 14581}})
        for (const float f : {15.0f, 12.0f, 10.0f, 7.5f})
            EXPECT_EQ(CorrectPlace(stored, kRightOfPrimary, WindowFactors{{f, f}, {f, f}}),
                      CorrectPlace(stored, kRightOfPrimary));
}

struct WhollyCase {
    const char* name;
    TwipsRect place;
    WindowFactors factors;
    bool wholly;
};
void PrintTo(const WhollyCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class WhollyOnTest : public ::testing::TestWithParam<WhollyCase> {};

TEST_P(WhollyOnTest, EveryEdgeInsideOrOnTheMonitorsEdge) {
    EXPECT_EQ(WhollyOn(GetParam().place, kRightOfPrimary, GetParam().factors), GetParam().wholly);
}

constexpr WindowFactors k96{{15, 15}, {15, 15}};
constexpr WindowFactors k144{{15, 15}, {10, 10}};

INSTANTIATE_TEST_SUITE_P(
    Cases, WhollyOnTest,
    ::testing::Values(
        WhollyCase{"Inside", {30000, 13000, 2715, 1365}, k96, true},
        WhollyCase{"OnTheTopLeftCorner", {19200, 0, 2715, 1365}, k96, true},
        WhollyCase{"OnTheBottomRightCorner", {45285, 14835, 2715, 1365}, k96, true},
        WhollyCase{"OnePastTheRight", {45286, 100, 2715, 1365}, k96, false},
        WhollyCase{"OnePastTheBottom", {30000, 14836, 2715, 1365}, k96, false},
        WhollyCase{"LeftOfIt", {19199, 100, 2715, 1365}, k96, false},
        WhollyCase{"AboveIt", {30000, -1, 2715, 1365}, k96, false},
        // At 144 DPI 2715 x 1365 twips are 271.5 x 136.5 pixels: 4072.5 x 2047.5 at 96.
        WhollyCase{"At144OnTheRightEdge", {43927.5f, 100, 2715, 1365}, k144, true},
        WhollyCase{"At144PastTheRightEdge", {45285, 100, 2715, 1365}, k144, false},
        WhollyCase{"At144PastTheBottom", {30000, 14835, 2715, 1365}, k144, false},
        // The bottom 5 % the start-up keeps clear counts as on the monitor.
        WhollyCase{"InTheBottomFivePercent", {30000, 14500, 2715, 1365}, k96, true},
        WhollyCase{
            "NotANumber", {std::numeric_limits<float>::quiet_NaN(), 100, 2715, 1365}, k96, false}),
    [](const ::testing::TestParamInfo<WhollyCase>& info) { return std::string(info.param.name); });

struct OnTheScreenCase {
    const char* name;
    TwipsRect place;
    TwipsRect monitor;
    bool onTheScreen;
};
void PrintTo(const OnTheScreenCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class OnTheScreenTest : public ::testing::TestWithParam<OnTheScreenCase> {};

TEST_P(OnTheScreenTest, WhatTheStartUpCorrectionsLeaveAsItIs) {
    const OnTheScreenCase& c = GetParam();
    EXPECT_EQ(OnTheScreen(c.place, c.monitor), c.onTheScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnTheScreenTest,
    ::testing::Values(
        OnTheScreenCase{"Inside", {15485, 11400, 2715, 1365}, kScreen, true},
        // On each edge and limit, and one twip past it.
        OnTheScreenCase{"OnTheTopLeftCorner", {0, 0, 2715, 1365}, kScreen, true},
        OnTheScreenCase{
            "OnTheLeftMonitorsTopLeftCorner", {-19200, 0, 2715, 1365}, kLeftOfPrimary, true},
        OnTheScreenCase{
            "OnTheLowerMonitorsTopEdge", {20000, 3000, 2715, 1365}, kRightAndLower, true},
        OnTheScreenCase{"LeftOfTheMonitor", {-1, 100, 2715, 1365}, kScreen, false},
        OnTheScreenCase{"AboveTheMonitor", {100, -1, 2715, 1365}, kScreen, false},
        OnTheScreenCase{"RightEdgeOnTheMonitorsEdge", {16485, 100, 2715, 1365}, kScreen, true},
        OnTheScreenCase{"RightEdgePastTheMonitor", {16486, 100, 2715, 1365}, kScreen, false},
        OnTheScreenCase{"TopOnTheLimit", {100, kTopLimit, 2715, 1365}, kScreen, true},
        OnTheScreenCase{"TopPastTheLimit", {100, kTopLimit + 1, 2715, 1365}, kScreen, false},
        OnTheScreenCase{"AsWideAsTheMonitor", {0, 100, 19200, 1365}, kScreen, true},
        OnTheScreenCase{"WiderThanTheMonitor", {0, 100, 19201, 1365}, kScreen, false},
        OnTheScreenCase{"NinetyPercentTall", {100, 50, 2715, 12960}, kScreen, true},
        OnTheScreenCase{"TallerThanNinetyPercent", {100, 50, 2715, 12961}, kScreen, false},
        // A width of the fallback's 2000 that is wider than the monitor is still corrected.
        OnTheScreenCase{
            "FallbackWidthWiderThanATinyMonitor", {0, 0, 2000, 500}, {0, 0, 1999, 9000}, false},
        OnTheScreenCase{"NotANumber",
                        {std::numeric_limits<float>::quiet_NaN(), 100, 2715, 1365},
                        kScreen,
                        false}),
    [](const ::testing::TestParamInfo<OnTheScreenCase>& info) {
        return std::string(info.param.name);
    });

// A 1920 x 1080 monitor at 15 twips per pixel with a taskbar 40 pixels high along its
// bottom, and the same monitor at 1280 x 720, as a game or a remote session leaves it.
constexpr TwipsRect kFullHd{0.0f, 0.0f, 28800.0f, 16200.0f};
constexpr TwipsRect kFullHdWork{0.0f, 0.0f, 28800.0f, 15600.0f};
constexpr TwipsRect kHd{0.0f, 0.0f, 19200.0f, 10800.0f};
constexpr TwipsRect kHdWork{0.0f, 0.0f, 19200.0f, 10200.0f};
// The 1280 x 720 monitor with its taskbar along the top instead.
constexpr TwipsRect kHdWorkUnderATopTaskbar{0.0f, 600.0f, 19200.0f, 10200.0f};
// Right of the primary, its taskbar on its left: the work area starts 60 pixels in.
constexpr TwipsRect kRightWork{20100.0f, 0.0f, 27900.0f, 16200.0f};
// The left monitor's work area, its taskbar 40 pixels along its bottom.
constexpr TwipsRect kLeftWork{-19200.0f, 0.0f, 19200.0f, 13800.0f};

struct WorkAreaCase {
    const char* name;
    TwipsRect chosen;
    TwipsRect monitor;
    TwipsRect workArea;
    WindowFactors factors;
    TwipsRect placed;
};
void PrintTo(const WorkAreaCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class PlaceAfterDisplayChangeTest : public ::testing::TestWithParam<WorkAreaCase> {};

TEST_P(PlaceAfterDisplayChangeTest, TheChosenPlaceWhereItIsOnTheScreenElseOntoTheWorkArea) {
    const WorkAreaCase& c = GetParam();
    EXPECT_EQ(PlaceAfterDisplayChange(c.chosen, c.monitor, c.workArea, c.factors), c.placed);
}

constexpr WindowFactors k96Dpi{{15, 15}, {15, 15}};
constexpr WindowFactors k144Dpi{{15, 15}, {10, 10}};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceAfterDisplayChangeTest,
    ::testing::Values(
        // The place stored on the full monitor, then the lower resolution, then back.
        WorkAreaCase{"ChosenPlaceOnTheFullMonitor",
                     {25085, 13200, 2715, 1365},
                     kFullHd,
                     kFullHdWork,
                     k96Dpi,
                     {25085, 13200, 2715, 1365}},
        WorkAreaCase{"LowerResolutionTakesItTheShortestWayIn",
                     {25085, 13200, 2715, 1365},
                     kHd,
                     kHdWork,
                     k96Dpi,
                     {16485, 8835, 2715, 1365}},
        // A place over a taskbar at the top, which the start-up keeps: a display change
        // that changes nothing leaves it there.
        WorkAreaCase{"OverATopTaskbarStays",
                     {9000, 150, 2715, 1365},
                     kHd,
                     kHdWorkUnderATopTaskbar,
                     k96Dpi,
                     {9000, 150, 2715, 1365}},
        WorkAreaCase{"OverABottomTaskbarUpToTheStartUpLimitStays",
                     {100, 8895, 2715, 1365},
                     kHd,
                     kHdWork,
                     k96Dpi,
                     {100, 8895, 2715, 1365}}, // 10800 * 0.95 - 1365
        WorkAreaCase{"PastTheStartUpLimitGoesOntoTheWorkArea",
                     {100, 8896, 2715, 1365},
                     kHd,
                     kHdWork,
                     k96Dpi,
                     {100, 8835, 2715, 1365}},
        WorkAreaCase{"OverALeftTaskbarStays",
                     {19500, 100, 2715, 1365},
                     kRightOfPrimary,
                     kRightWork,
                     k96Dpi,
                     {19500, 100, 2715, 1365}},
        // Off the monitor: the shortest way onto its work area, not just onto the monitor.
        WorkAreaCase{"LeftOfTheMonitorGoesToTheWorkAreasEdge",
                     {19199, 100, 2715, 1365},
                     kRightOfPrimary,
                     kRightWork,
                     k96Dpi,
                     {20100, 100, 2715, 1365}},
        WorkAreaCase{"RightEdgeOnTheMonitor",
                     {16485, 100, 2715, 1365},
                     kHd,
                     kHdWork,
                     k96Dpi,
                     {16485, 100, 2715, 1365}},
        WorkAreaCase{"RightEdgeOnePast",
                     {16486, 100, 2715, 1365},
                     kHd,
                     kHdWork,
                     k96Dpi,
                     {16485, 100, 2715, 1365}},
        WorkAreaCase{
            "AboveTheMonitor", {100, -1, 2715, 1365}, kHd, kHdWork, k96Dpi, {100, 0, 2715, 1365}},
        // Off the screen by the start-up's rule but wholly on the work area: it stays, as
        // the shortest way onto the work area is no way at all; the size stays too.
        WorkAreaCase{"InTheBottomFivePercentStays",
                     {100, 14200, 2715, 1365},
                     kFullHd,
                     kFullHdWork,
                     k96Dpi,
                     {100, 14200, 2715, 1365}},
        WorkAreaCase{"WiderThanTheMonitorKeepsItsSizeAtTheLeftEdge",
                     {5000, 100, 19201, 1365},
                     kHd,
                     kHdWork,
                     k96Dpi,
                     {0, 100, 19201, 1365}},
        WorkAreaCase{"AsWideAsTheMonitor",
                     {5000, 100, 19200, 1365},
                     kHd,
                     kHdWork,
                     k96Dpi,
                     {0, 100, 19200, 1365}},
        WorkAreaCase{"TallerThanTheWorkAreaAtTheTopEdge",
                     {100, 500, 2715, 10201},
                     kHd,
                     kHdWork,
                     k96Dpi,
                     {100, 0, 2715, 10201}},
        // A monitor that leaves and returns: while it is gone the nearest one holds the
        // place, and the window waits on its work area; back, the window is back.
        WorkAreaCase{"OnAMonitorLeftThatWentAway",
                     {-10000, 3000, 2715, 1365},
                     kFullHd,
                     kFullHdWork,
                     k96Dpi,
                     {0, 3000, 2715, 1365}},
        WorkAreaCase{"OnTheLeftMonitorBackAgain",
                     {-10000, 3000, 2715, 1365},
                     kLeftOfPrimary,
                     kLeftWork,
                     k96Dpi,
                     {-10000, 3000, 2715, 1365}},
        // At 144 DPI 2715 x 1365 twips are 4072.5 x 2047.5 twips of the place's scale.
        WorkAreaCase{"At144TheSizeInPixelsCounts",
                     {16485, 100, 2715, 1365},
                     kHd,
                     kHdWork,
                     k144Dpi,
                     {15127.5f, 100, 2715, 1365}},
        WorkAreaCase{"At144OnTheMonitorsEdgeStays",
                     {15127.5f, 100, 2715, 1365},
                     kHd,
                     kHdWork,
                     k144Dpi,
                     {15127.5f, 100, 2715, 1365}},
        WorkAreaCase{"NotANumberGoesToTheCorner",
                     {std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::quiet_NaN(), 2715, 1365},
                     kRightOfPrimary,
                     kRightWork,
                     k96Dpi,
                     {20100, 0, 2715, 1365}}),
    [](const ::testing::TestParamInfo<WorkAreaCase>& info) {
        return std::string(info.param.name);
    });

TEST(PlaceAfterDisplayChange, ADisplayChangeThatChangesNothingMovesNothingWhereStartUpPutIt) {
    // Wherever the start-up sequence puts the window, a display change with the same
    // monitor leaves it there: one rule for both.
    for (const TwipsRect& stored :
         {TwipsRect{9000, 150, 2715, 1365}, TwipsRect{9000, -3000, 2715, 1365},
          TwipsRect{16486, 8896, 2715, 1365}, TwipsRect{100, 100, 19201, 10000},
          TwipsRect{0, 0, 500, 500}})
        for (const TwipsRect& workArea : {kHdWork, kHdWorkUnderATopTaskbar}) {
            const TwipsRect started = CorrectPlace(stored, kHd, k96Dpi);
            EXPECT_EQ(PlaceAfterDisplayChange(started, kHd, workArea, k96Dpi), started) << stored;
        }
}

TEST(OntoWorkArea, APlaceWhollyOnTheAreaIsLeftAsItIs) {
    for (const TwipsRect& place : {TwipsRect{0, 0, 2715, 1365}, TwipsRect{16485, 8835, 2715, 1365},
                                   TwipsRect{7000.5f, 3000.25f, 2715, 1365}})
        EXPECT_EQ(OntoWorkArea(place, kHdWork, k96Dpi), place);
}

TEST(OntoWorkArea, APlaceWhollyOnTheAreaIsLeftBitForBit) {
    // A left edge of -0 (as "x" may be written by hand) lies on an area that starts at 0;
    // it comes back as it went in, also where the window is exactly as wide as the area.
    for (const float width : {2715.0f, 19200.0f}) {
        const TwipsRect placed = OntoWorkArea({-0.0f, 100, width, 1365}, kHdWork, k96Dpi);
        EXPECT_EQ(placed.left, 0.0f) << width;
        EXPECT_TRUE(std::signbit(placed.left)) << width;
    }
}

TEST(OntoWorkArea, AFarEdgeThatIsNoFloatStaysInside) {
    // 0.1 is no float: the nearest one above the limit would reach past the area's edge.
    const TwipsRect area{0.0f, 0.0f, 19200.1f, 10200.0f};
    const TwipsRect placed = OntoWorkArea({30000, 100, 2715, 1365}, area, k96Dpi);
    EXPECT_TRUE(WhollyOn(placed, area, k96Dpi)) << placed;
    EXPECT_GT(placed.left, 16485.0f);
}

} // namespace
} // namespace meter
} // namespace skein
