#include "forms/twips.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace skein::forms {
namespace {

TEST(TwipsPerPixelForDpi, IsInchOverDotsPerInch) {
    EXPECT_EQ(TwipsPerPixelForDpi(96), 15.0f);
    EXPECT_EQ(TwipsPerPixelForDpi(120), 12.0f);
    EXPECT_EQ(TwipsPerPixelForDpi(144), 10.0f);
    EXPECT_EQ(TwipsPerPixelForDpi(192), 7.5f);
    EXPECT_EQ(TwipsPerPixelForDpi(1), 1440.0f) << "the smallest DPI that counts";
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

// A window asked for {100.5, 2700.5, 2715, 1372.5} twips at 15 twips per pixel shows at
// {7, 180, 181, 92} pixels; each row reads it back after a change of one kind.
struct ResolveCase {
    const char* what;
    PixelRect actual;
    WindowFactors factors;
    TwipsRect read;
    bool remembered = true;
};
void PrintTo(const ResolveCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what);
}

constexpr WindowFactors kAt15{{15, 15}, {15, 15}};

class TwipsPlacementTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(TwipsPlacementTest, ReadsTheAskedTwipsForEverySideStillWhereAndAsItWasPut) {
    const ResolveCase& c = GetParam();
    TwipsPlacement placement;
    const TwipsRect asked{100.5f, 2700.5f, 2715.0f, 1372.5f};
    ASSERT_EQ(WindowPixelsSaturated(asked, kAt15), (PixelRect{7, 180, 181, 92}));
    if (c.remembered)
        placement.Remember(asked, kAt15);
    EXPECT_EQ(placement.Resolve(c.actual, c.factors), c.read);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TwipsPlacementTest,
    ::testing::Values(
        ResolveCase{"WhereItWasPut", {7, 180, 181, 92}, kAt15, {100.5f, 2700.5f, 2715, 1372.5f}},
        ResolveCase{
            "LeftMovedFromOutside", {8, 180, 181, 92}, kAt15, {120, 2700.5f, 2715, 1372.5f}},
        ResolveCase{"TopMovedFromOutside", {7, 181, 181, 92}, kAt15, {100.5f, 2715, 2715, 1372.5f}},
        // A corner resize would store this width as "x1": it must be the window's own.
        ResolveCase{
            "WidthChangedFromOutside", {7, 180, 182, 92}, kAt15, {100.5f, 2700.5f, 2730, 1372.5f}},
        ResolveCase{
            "HeightChangedFromOutside", {7, 180, 181, 40}, kAt15, {100.5f, 2700.5f, 2715, 600}},
        ResolveCase{
            "EveryScaleChanged", {7, 180, 181, 92}, {{12, 12}, {12, 12}}, {84, 2160, 2172, 1104}},
        ResolveCase{"TheHorizontalPlaceScaleChanged",
                    {7, 180, 181, 92},
                    {{12, 15}, {15, 15}},
                    {84, 2700.5f, 2715, 1372.5f}},
        ResolveCase{"TheVerticalPlaceScaleChanged",
                    {7, 180, 181, 92},
                    {{15, 12}, {15, 15}},
                    {100.5f, 2160, 2715, 1372.5f}},
        // At 144 DPI on its monitor, the size at 10 twips per pixel; the place left alone.
        ResolveCase{"TheSizeScaleChanged",
                    {7, 180, 272, 137},
                    {{15, 15}, {10, 10}},
                    {100.5f, 2700.5f, 2720, 1370}},
        ResolveCase{"TheVerticalSizeScaleChanged",
                    {7, 180, 181, 92},
                    {{15, 15}, {15, 12}},
                    {100.5f, 2700.5f, 2715, 1104}},
        ResolveCase{"NothingRemembered", {1, 2, 3, 4}, kAt15, {15, 30, 45, 60}, false}),
    [](const auto& info) { return std::string(info.param.what); });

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
