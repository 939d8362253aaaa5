/*
 * Tests the arithmetic behind a traffic graph: kilobytes to kilobits, caption texts, the maximum
 * the graph is scaled to, and the plan of the two lines drawn for one sample. Each table of cases
 * feeds one parameterized test, and kAuto, kWidth and kHeight are shared between the later tables.
 * The maximum is tested first on its own through NextGraphMax, then through PlanSample, which
 * returns it together with the drawing column and line tops. A plan carries a maximum even when
 * nothing is drawn, so the tests check both results separately.
 */
#include "meter/graph_rules.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace skein::meter {
namespace {

// One of the two scale values IsAutomaticScale accepts, the other being 0; with either, the
// maximum grows with the traffic instead of being fixed.
constexpr std::int32_t kAuto = -1;

struct KilobitCase {
    std::int32_t kilobytes;
    std::int32_t kilobits;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// case type; without it a failing case is printed as raw bytes.
void PrintTo(const KilobitCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.kilobytes, c.kilobits);
}

class ToKilobitsTest : public ::testing::TestWithParam<KilobitCase> {};

TEST_P(ToKilobitsTest, MultipliesByEightWrappingAt32Bits) {
    EXPECT_EQ(ToKilobits(GetParam().kilobytes), GetParam().kilobits);
}

// 0x0FFFFFFF is the largest input whose product still fits, giving 0x7FFFFFF8. One more gives
// 2^31, which wraps to the smallest 32-bit value; 0x20000000 gives 2^32, which wraps to 0; and
// 0x10000001 gives 2^31 + 8, which wraps to -2147483640.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToKilobitsTest,
    ::testing::Values(KilobitCase{12, 96}, KilobitCase{0, 0}, KilobitCase{-5, -40},
                      KilobitCase{0x0FFFFFFF, 0x7FFFFFF8},
                      KilobitCase{0x10000000, std::numeric_limits<std::int32_t>::min()},
                      KilobitCase{0x20000000, 0}, KilobitCase{0x10000001, -2147483640}));

// The function pointer lets the download, upload and maximum captions share one test. The value
// has the wide type of the maximum, since MaxCaption must also show 2147483650, which is past 32
// bits.
struct CaptionCase {
    std::string (*caption)(GraphMaxValue);
    GraphMaxValue kilobits;
    const char* shown;
};
// The function pointer is left out, as its address tells a reader nothing; the expected text
// already shows which caption is meant by its "D:", "U:" or "Max".
void PrintTo(const CaptionCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.kilobits, c.shown);
}

class CaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTest, ReadsAsTheWindowShowsIt) {
    EXPECT_EQ(GetParam().caption(GetParam().kilobits), GetParam().shown);
}

// Down and Up adapt the 32-bit rate captions to the pointer type in CaptionCase. The cast narrows,
// so their cases must stay within 32 bits; larger values belong to MaxCaption alone.
std::string Down(GraphMaxValue kilobits) {
    return DownloadCaption(static_cast<std::int32_t>(kilobits));
}
std::string Up(GraphMaxValue kilobits) {
    return UploadCaption(static_cast<std::int32_t>(kilobits));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionTest,
    ::testing::Values(CaptionCase{Down, 96, "D:96kb"}, CaptionCase{Up, 96, "U:96kb"},
                      CaptionCase{Down, 0, "D:0kb"}, CaptionCase{Up, 0, "U:0kb"},
                      CaptionCase{Up, -40, "U:-40kb"},
                      // no thousands separators
                      CaptionCase{Down, 2000000000, "D:2000000000kb"},
                      CaptionCase{MaxCaption, 138, "138kb Max"},
                      CaptionCase{MaxCaption, -25536, "-25536kb Max"},
                      CaptionCase{MaxCaption, 2147483650, "2147483650kb Max"}));

// Only -1 and 0 select automatic scaling. Other negatives such as -2 count as fixed scales, and
// NextGraphMax then hands them on as a maximum below zero.
TEST(IsAutomaticScale, MinusOneAndZeroAreAutomatic) {
    EXPECT_TRUE(IsAutomaticScale(-1));
    EXPECT_TRUE(IsAutomaticScale(0));
    EXPECT_FALSE(IsAutomaticScale(1));
    EXPECT_FALSE(IsAutomaticScale(-2));
    EXPECT_FALSE(IsAutomaticScale(128));
    EXPECT_FALSE(IsAutomaticScale(65536)); // low 16 bits zero, but not automatic
}

// The step is not monotonic: -0.5 becomes 1 while 0 stays 0. A negative rate therefore gets a line
// one kilobit long, and a rate of zero gets one with no length.
TEST(ClampNegativeToOne, NegativeBecomesOneZeroStays) {
    EXPECT_EQ(ClampNegativeToOne(-40.0), 1.0);
    EXPECT_EQ(ClampNegativeToOne(-0.5), 1.0);
    EXPECT_EQ(ClampNegativeToOne(0.0), 0.0);
    EXPECT_EQ(ClampNegativeToOne(96.0), 96.0);
}

// The name also becomes the GoogleTest case name, so it must be unique in its table and hold only
// letters, digits and underscores.
struct MaxCase {
    const char* name;
    std::int32_t graphScale;
    // The maximum in force before the sample. A fixed scale replaces it, so it matters only to the
    // automatic cases.
    GraphMaxValue graphMax;
    double upload;
    double download;
    // No value means that the grown maximum does not fit the type, which is different from a
    // maximum of 0.
    std::optional<GraphMaxValue> next;
};
void PrintTo(const MaxCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class NextGraphMaxTest : public ::testing::TestWithParam<MaxCase> {};

TEST_P(NextGraphMaxTest, GivesTheMaximumInForce) {
    const MaxCase& c = GetParam();
    EXPECT_EQ(NextGraphMax(c.graphScale, c.graphMax, c.upload, c.download), c.next);
}

// The most kilobits a caption shows: the sampler's cap of 2^31 - 1 kilobytes / 8, times 8.
constexpr double kMostKilobits = 2147483640.0;

// Automatic growth looks at the upload first: with 128 in force, 300 up and 500 down give 310, not
// 510, and the download has to wait for a later sample. Growth adds ten and rounds halves to even,
// so 128.5 gives 138 and 129.5 gives 140. 1e19 is above the signed 64-bit limit of about 9.22e18.
// Fixed scales above zero are taken whole, while negative ones keep their low 16 bits as a signed
// number: -65836 becomes -300 and -65536 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextGraphMaxTest,
    ::testing::Values(
        MaxCase{"DownloadAboveGrowsToDownloadPlusTen", kAuto, 128, 96, 200, 210},
        MaxCase{"UploadAboveWinsOverLargerDownload", kAuto, 128, 300, 500, 310},
        MaxCase{"ZeroScaleIsAutomaticToo", 0, 128, 96, 200, 210},
        MaxCase{"ValuesEqualToMaximumLeaveIt", kAuto, 128, 128, 128, 128},
        MaxCase{"NeverShrinks", kAuto, 500, 10, 20, 500},
        MaxCase{"UploadJustAbove", kAuto, 128, 129, 0, 139},
        MaxCase{"HalfRoundsDownToEven", kAuto, 128, 0, 128.5, 138},
        MaxCase{"HalfRoundsUpToEven", kAuto, 128, 0, 129.5, 140},
        MaxCase{"At32757", kAuto, 128, 100, 32757, 32767},
        MaxCase{"At32758PastSixteenBits", kAuto, 128, 100, 32758, 32768},
        MaxCase{"At100Mbps", kAuto, 128, 10'000, 100'000, 10'010},
        MaxCase{"At100MbpsOnceUploadIsBelow", kAuto, 10'010, 10'000, 100'000, 100'010},
        MaxCase{"At1Gbps", kAuto, 128, 0, 1'000'000, 1'000'010},
        MaxCase{"At40Gbps", kAuto, 1'000'010, 100'000, 40'000'000, 40'000'010},
        MaxCase{"UploadAt40Gbps", kAuto, 128, 40'000'000, 0, 40'000'010},
        MaxCase{"TheMostACaptionShowsPastThirtyTwoBits", kAuto, 128, 0, kMostKilobits, 2147483650},
        MaxCase{"EqualToALargeMaximumLeavesIt", kAuto, 1'000'010, 1'000'010, 1'000'010, 1'000'010},
        MaxCase{"JustAboveALargeMaximum", kAuto, 1'000'010, 0, 1'000'011, 1'000'021},
        MaxCase{"BeyondSixtyFourBitsIsNoValue", kAuto, 128, 100, 1e19, std::nullopt},
        MaxCase{"FixedIgnoresTheValues", 512, 128, 0, 1000, 512},
        MaxCase{"FixedReplacesGrownMaximum", 128, 4000, 50, 50, 128},
        MaxCase{"FixedOne", 1, 128, 0, 0, 1},
        MaxCase{"FixedAboveSixteenBitsIsTakenWhole", 65536 + 300, 128, 0, 0, 65836},
        MaxCase{"FixedLargestIsTakenWhole", std::numeric_limits<std::int32_t>::max(), 128, 0, 0,
                2147483647},
        MaxCase{"FixedNegativeScale", -2, 128, 0, 0, -2},
        MaxCase{"FixedNegativeTakesLow16Bits", -65536 - 300, 128, 0, 0, -300},
        MaxCase{"FixedNegativeOddLow16Bits", -65536 - 301, 128, 0, 0, -301},
        MaxCase{"FixedNegativeLow16BitsZero", -65536, 128, 0, 0, 0}),
    [](const ::testing::TestParamInfo<MaxCase>& info) { return std::string(info.param.name); });

// A picture whose height divides evenly by the maximum keeps the expected tops exact.
constexpr float kWidth = 2685.0f;
constexpr float kHeight = 1155.0f; // 5.5 twips per kilobit at a maximum of 210

// The lines of a drawn sample: the drawing column and the two tops; each line starts at
// the bottom of the picture.
struct Lines {
    std::int32_t x;
    // Tops are measured downwards from the upper edge of the picture, so a negative top lies above
    // it.
    float downTop;
    float upTop;
};

struct PlanCase {
    const char* name;
    std::int32_t graphScale;
    GraphMaxValue graphMax;
    double upload;
    double download;
    float width;
    float height;
    GraphMaxValue nextMax;      // kept whether or not anything is drawn
    std::optional<Lines> lines; // no value: nothing drawn
};
void PrintTo(const PlanCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name, c.graphScale, c.graphMax, c.upload, c.download, c.width,
                             c.height, c.nextMax, c.lines.has_value());
}

class PlanSampleTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanSampleTest, GivesTheMaximumAndTheLinesToDraw) {
    const PlanCase& c = GetParam();
    const PlotPlan plan =
        PlanSample(c.graphScale, c.graphMax, c.upload, c.download, c.width, c.height);
    EXPECT_EQ(plan.graphMax, c.nextMax);
    // This must be an ASSERT: if a plan were drawn where no lines are expected, the checks below
    // would read an empty optional.
    ASSERT_EQ(plan.draw, c.lines.has_value());
    if (!c.lines)
        return;
    EXPECT_EQ(plan.x, c.lines->x);
    EXPECT_EQ(plan.bottom, c.height);
    // The tops are compared exactly, not within a tolerance, so a change in float precision or in
    // the order of operations can fail a case by a single float step.
    EXPECT_EQ(plan.downTop, c.lines->downTop);
    EXPECT_EQ(plan.upTop, c.lines->upTop);
}

// Traced for the first case: 200 exceeds 128, so the maximum becomes 210 and a kilobit is 1155 /
// 210 = 5.5 twips. The download top is 1155 - 200 * 5.5 = 55 and the upload top 1155 - 96 * 5.5 =
// 627. With 40000 down at the same scale the line would be 220000 twips long, so its top is held
// at -1155.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanSampleTest,
    ::testing::Values(
        // Tops at 200/210 and 96/210 of the height.
        PlanCase{"AutomaticGrowthScalesBothLinesToTheNewMaximum", kAuto, 128, 96, 200, kWidth,
                 kHeight, 210, Lines{2635, 55.0f, 627.0f}},
        // A download line 2000 long from a bottom at 1024.
        PlanCase{"FixedMaximumLetsALargerValueReachPastTheTop", 512, 128, 10, 1000, kWidth, 1024.0f,
                 512, Lines{2635, -976.0f, 1004.0f}},
        // The upload line has no length.
        PlanCase{"ValueEqualToMaximumReachesExactlyTheTop", kAuto, 128, 0, 128, kWidth, 1280.0f,
                 128, Lines{2635, 0.0f, 1280.0f}},
        PlanCase{"NegativeValueIsDrawnAsOneKilobit", 128, 128, -40, -8, kWidth, 1280.0f, 128,
                 Lines{2635, 1270.0f, 1270.0f}},
        // One kilobit of 128 is 9.0234375 twips.
        PlanCase{"NegativeValueDoesNotGrowTheMaximum", kAuto, 128, -1000, -1000, kWidth, kHeight,
                 128, Lines{2635, 1145.9765625f, 1145.9765625f}},
        // 1000 / 101 held as a float puts the top of a 3-kilobit line at 970.296997; worked
        // out in double it would lie at 970.297058, the next float up.
        PlanCase{"TwipsPerKilobitIsA32BitFloat", 101, 128, 0, 3, kWidth, 1000.0f, 101,
                 Lines{2635, 970.296997f, 1000.0f}},
        PlanCase{"MaximumOverflowDrawsNothingAndKeepsTheMaximum", kAuto, 300, 100, 1e19, kWidth,
                 kHeight, 300, std::nullopt},
        // The download line, far above the top, is held at one height above it.
        PlanCase{"UploadAboveMaximumDrawsBothLinesDespiteHugeDownload", kAuto, 128, 200, 40000,
                 kWidth, kHeight, 210, Lines{2635, -kHeight, 55.0f}},
        PlanCase{"LineTopIsHeldAtOneHeightAboveThePicture", 1, 128, 0, 2000000000.0, kWidth,
                 kHeight, 1, Lines{2635, -kHeight, kHeight}},
        // Only reachable by calling with a maximum left over from a broken fixed scale.
        PlanCase{"AutomaticStartingFromZeroMaximumWithNoTrafficDrawsNothing", kAuto, 0, 0, 0,
                 kWidth, kHeight, 0, std::nullopt},
        // One twip high, as a picture one pixel high at 1440 dots per inch.
        PlanCase{"TheLowestPictureStillHoldsTheTop", 1, 128, 0, 1'000'000, kWidth, 1.0f, 1,
                 Lines{2635, -1.0f, 1.0f}},
        PlanCase{"AFixedMaximumAboveSixteenBitsScalesTheLines", 65536 + 210, 128, 65746 / 2.0,
                 65746, kWidth, kHeight, 65746, Lines{2635, 0.0f, kHeight / 2}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

struct ColumnCase {
    float width;
    // No value means that the column does not fit 32 bits and nothing is drawn.
    std::optional<std::int32_t> x;
};
void PrintTo(const ColumnCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.width, c.x);
}

class DrawingColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(DrawingColumnTest, IsWidthLessFiftyRoundedHalfEven) {
    const PlotPlan plan = PlanSample(kAuto, 128, 96, 200, GetParam().width, kHeight);
    // The maximum is taken before the column is worked out, so it grows either way.
    EXPECT_EQ(plan.graphMax, 210);
    if (GetParam().x) {
        // Stops here if nothing is drawn, since the column is only checked for a plan that draws.
        ASSERT_TRUE(plan.draw);
        EXPECT_EQ(plan.x, *GetParam().x);
    } else {
        EXPECT_FALSE(plan.draw);
    }
}

// 2684.5 and 2685.5 leave 2634.5 and 2635.5, which go to the even neighbours 2634 and 2636. In the
// last case 2^31 - 50 would fit 32 bits if worked out exactly, but floats just below 2^31 are 128
// apart, so a float difference rounds back to 2^31, one past the largest integer.
INSTANTIATE_TEST_SUITE_P(Cases, DrawingColumnTest,
                         ::testing::Values(ColumnCase{2685.0f, 2635}, ColumnCase{2684.5f, 2634},
                                           ColumnCase{2685.5f, 2636}, ColumnCase{500.0f, 450},
                                           ColumnCase{32817.0f, 32767}, ColumnCase{32817.5f, 32768},
                                           ColumnCase{40000.0f, 39950},
                                           ColumnCase{2147483648.0f, std::nullopt}));

struct BadMaxCase {
    std::int32_t graphScale;
    // Sixteen bits are enough here, because a negative fixed scale keeps only its low 16 bits:
    // -65536 - 25536 gives -25536, and the smallest 32-bit value gives 0.
    std::int16_t graphMax;
};
void PrintTo(const BadMaxCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.graphScale, c.graphMax);
}

class NonPositiveMaximumTest : public ::testing::TestWithParam<BadMaxCase> {};

TEST_P(NonPositiveMaximumTest, DrawsNothingAndShowsTheMaximum) {
    // The 128 in force must not survive: the fixed scale replaces it even when the result cannot
    // be drawn against.
    const PlotPlan plan = PlanSample(GetParam().graphScale, 128, 50, 50, kWidth, kHeight);
    EXPECT_FALSE(plan.draw);
    EXPECT_EQ(plan.graphMax, GetParam().graphMax);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NonPositiveMaximumTest,
    ::testing::Values(BadMaxCase{-65536, 0}, BadMaxCase{-65536 - 25536, -25536}, BadMaxCase{-2, -2},
                      BadMaxCase{std::numeric_limits<std::int32_t>::min(), 0}));

// Samples at today's link speeds, from the maximum of start-up: the maximum follows, and the
// line that grew it stops ten kilobits short of the top.
struct SpeedCase {
    const char* name;
    GraphMaxValue graphMax;
    double upload;
    double download;
    GraphMaxValue next;
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class AtSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(AtSpeedTest, DrawsBothLinesAgainstTheGrownMaximum) {
    const SpeedCase& c = GetParam();
    // A width of 40000 puts the column at 39950, past the signed 16-bit range, so the large speeds
    // are tried together with a large column.
    const PlotPlan plan = PlanSample(kAuto, c.graphMax, c.upload, c.download, 40000.0f, kHeight);
    ASSERT_TRUE(plan.draw);
    EXPECT_EQ(plan.graphMax, c.next);
    EXPECT_EQ(plan.x, 39950);
    const double twipsPerKilobit = kHeight / static_cast<double>(c.next);
    // A line's top is held one height above the picture, which limits its length to two heights.
    // For 500 down against 310 the length is about 1863 twips, under the limit of 2310.
    EXPECT_NEAR(plan.bottom - plan.downTop, std::min(c.download * twipsPerKilobit, 2.0 * kHeight),
                0.01 * kHeight);
    // The upload needs no such limit, because an upload above the maximum is the first to raise it
    // and so stays below the new one.
    EXPECT_NEAR(plan.bottom - plan.upTop, c.upload * twipsPerKilobit, 0.01 * kHeight);
    // The tolerance is 11.55 twips, but 1'000'000 against 2147483650 is a line of only about 0.54,
    // so the check above would also accept no line at all. This one requires some length.
    EXPECT_GT(plan.bottom - plan.upTop, 0.0f);
}

// From 100 Mbps up, each case starts at its upload plus ten, the maximum that upload would have
// set earlier. The upload is then below the maximum, and the download is the one that raises it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtSpeedTest,
    ::testing::Values(SpeedCase{"Kilobits96And200", 128, 96, 200, 210},
                      SpeedCase{"Kilobits300And500UploadFirst", 128, 300, 500, 310},
                      SpeedCase{"Mbps100", 10'010, 10'000, 100'000, 100'010},
                      SpeedCase{"Gbps1", 100'010, 100'000, 1'000'000, 1'000'010},
                      SpeedCase{"Gbps40", 4'000'010, 4'000'000, 40'000'000, 40'000'010},
                      SpeedCase{"TheMostACaptionShows", 1'000'010, 1'000'000, kMostKilobits,
                                2147483650}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace skein::meter
