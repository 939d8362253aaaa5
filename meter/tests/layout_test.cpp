#include "meter/layout.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace skein::meter {
namespace {

struct MinimumCase {
    float size;
    // Empty when the size is large enough and needs no change.
    std::optional<float> raised;
};
void PrintTo(const MinimumCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.size, c.raised);
}

class RaisedToMinimumTest : public ::testing::TestWithParam<MinimumCase> {};

// Not-a-number is raised as well, although a plain "size < 500" is false for it; the rule has to
// be written so that an unordered compare ends in 500.
TEST_P(RaisedToMinimumTest, RaisesAnythingBelow500) {
    EXPECT_EQ(RaisedToMinimum(GetParam().size), GetParam().raised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaisedToMinimumTest,
    ::testing::Values(MinimumCase{499.99f, 500.0f}, MinimumCase{0.0f, 500.0f},
                      MinimumCase{-2000.0f, 500.0f},
                      MinimumCase{std::numeric_limits<float>::quiet_NaN(), 500.0f},
                      MinimumCase{500.0f, std::nullopt}, MinimumCase{2715.0f, std::nullopt}));

struct VisibilityCase {
    float width;
    float height;
    bool visible;
};
void PrintTo(const VisibilityCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.width, c.height, c.visible);
}

class CaptionsVisibleTest : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(CaptionsVisibleTest, ShowOnlyFrom1560By660) {
    EXPECT_EQ(CaptionsVisible(GetParam().width, GetParam().height), GetParam().visible);
}

// Both limits are inclusive and both must be met: a height of 5000 does not make up for a width of
// 1559.
INSTANTIATE_TEST_SUITE_P(Cases, CaptionsVisibleTest,
                         ::testing::Values(VisibilityCase{1560.0f, 660.0f, true},
                                           VisibilityCase{2715.0f, 1365.0f, true},
                                           VisibilityCase{1559.99f, 660.0f, false},
                                           VisibilityCase{1560.0f, 659.99f, false},
                                           VisibilityCase{500.0f, 500.0f, false},
                                           VisibilityCase{1559.0f, 5000.0f, false},
                                           VisibilityCase{5000.0f, 659.0f, false}));

TEST(LayoutFor, Picture2FillsTheWindowButItsBottomStrip) {
    const WindowLayout layout = LayoutFor(2715.0f, 1365.0f);
    EXPECT_TRUE(CaptionsVisible(2715.0f, 1365.0f));
    EXPECT_EQ(layout.pictureWidth, 2715.0f);
    EXPECT_EQ(layout.pictureHeight, 1335.0f);
    const WindowLayout small = LayoutFor(500.0f, 500.0f);
    EXPECT_FALSE(CaptionsVisible(500.0f, 500.0f));
    EXPECT_EQ(small.pictureWidth, 500.0f);
    EXPECT_EQ(small.pictureHeight, 470.0f);
}

// ---- the captions' places ------------------------------------------------------------

TwipsRect RectOf(const CaptionPlace& place, const CaptionSize& size) {
    return {place.left, place.top, size.width, size.height};
}

bool Intersect(const TwipsRect& a, const TwipsRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

bool Inside(const TwipsRect& r, float windowWidth, float windowHeight) {
    return r.left >= 0 && r.top >= 0 && r.left + r.width <= windowWidth &&
           r.top + r.height <= windowHeight - 30;
}

// The captions as designed: "0 Kb", "0 Kb" and "128 Kb" at 96 DPI.
constexpr CaptionSizes kDesignSizes{{330, 210}, {330, 210}, {510, 210}};

void ExpectPlace(const CaptionPlace& place, bool visible, float left, float top) {
    EXPECT_EQ(place.visible, visible);
    EXPECT_EQ(place.left, left);
    EXPECT_EQ(place.top, top);
}

TEST(PlaceCaptions, AtTheDesignSizeEachKeepsItsDesignedPlace) {
    const CaptionPlaces at = PlaceCaptions(2715, 1365, kDesignSizes);
    ExpectPlace(at.label9, true, 120, 120);
    ExpectPlace(at.label10, true, 2235, 120); // right edge 150 from the window's
    ExpectPlace(at.label1, true, 120, 1015);  // 350 above the window's bottom
}

TEST(PlaceCaptions, BelowTheSizeThatShowsCaptionsAllAreLeftOutAtTheirDesignedPlaces) {
    for (const auto& [width, height] : {std::pair{1559.0f, 1365.0f}, {2715.0f, 659.0f}}) {
        const CaptionPlaces at = PlaceCaptions(width, height, kDesignSizes);
        ExpectPlace(at.label9, false, 120, 120);
        ExpectPlace(at.label10, false, width - 480, 120);
        ExpectPlace(at.label1, false, 120, height - 350);
    }
}

TEST(PlaceCaptions, Label10StaysBesideLabel9WhileTheGapBetweenThemHolds) {
    // Label9 ends at 1020; Label10 is placed to end at 2565.
    const CaptionSizes exactGap{{900, 210}, {2565 - 1020 - kCaptionGap, 210}, {510, 210}};
    ExpectPlace(PlaceCaptions(2715, 1365, exactGap).label10, true, 1020 + kCaptionGap, 120);
    CaptionSizes closer = exactGap;
    closer.label10.width += 1;
    // One twip closer: the line under Label9, the right edge where it was.
    ExpectPlace(PlaceCaptions(2715, 1365, closer).label10, true, 1020 + kCaptionGap - 1, 330);
}

TEST(PlaceCaptions, Label1UnderTwoLinesGoesJustBelowThemOrIsLeftOut) {
    const CaptionSizes wide{{1000, 200}, {1000, 210}, {900, 200}};
    // Two lines end at 530; Label1's own place (1090 - 350 = 740) is clear of them.
    const CaptionPlaces roomy = PlaceCaptions(1560, 1090, wide);
    ExpectPlace(roomy.label10, true, 410, 320);
    ExpectPlace(roomy.label1, true, 120, 740);
    // Its own place reaches into the second line: just below it, still inside Picture2
    // (which ends at 760 - 30 = 730).
    ExpectPlace(PlaceCaptions(1560, 760, wide).label1, true, 120, 530);
    ExpectPlace(PlaceCaptions(1560, 880, wide).label1, true, 120, 530);
    ExpectPlace(PlaceCaptions(1560, 881, wide).label1, true, 120, 531); // its own place
    // One twip less and there is no room below: left out, at its own place.
    ExpectPlace(PlaceCaptions(1560, 759, wide).label1, false, 120, 409);
    ExpectPlace(PlaceCaptions(1560, 759, wide).label10, true, 410, 320);
}

TEST(PlaceCaptions, Label1StaysBesideLabel10OnItsLineWhileTheGapBetweenThemHolds) {
    // Label10 takes the second line, 1465 to 2565 across and 320 to 530 down; Label1's own
    // place, 450 down, lies on that line, ending exactly the gap left of Label10.
    const CaptionSizes exactGap{{1400, 200}, {1100, 210}, {1465 - kCaptionGap - 120, 200}};
    const CaptionPlaces at = PlaceCaptions(2715, 800, exactGap);
    ExpectPlace(at.label10, true, 1465, 320);
    ExpectPlace(at.label1, true, 120, 450);
    CaptionSizes closer = exactGap;
    closer.label1.width += 1;
    // One twip closer: just below Label10's line, which Picture2 (to 770) still holds.
    ExpectPlace(PlaceCaptions(2715, 800, closer).label1, true, 120, 530);
}

TEST(PlaceCaptions, AtTheLowestHeightLabel1GoesUnderTheFirstLine) {
    // 660 - 350 = 310 would overlap Label9 (120 to 330): Label1 goes to 330, ending at
    // 540, inside Picture2's 630.
    const CaptionPlaces at = PlaceCaptions(1560, 660, kDesignSizes);
    ExpectPlace(at.label9, true, 120, 120);
    ExpectPlace(at.label10, true, 1080, 120);
    ExpectPlace(at.label1, true, 120, 330);
}

TEST(PlaceCaptions, ACaptionPastTheRightEdgeMovesInJustEnough) {
    const CaptionSizes long1{{330, 210}, {330, 210}, {1500, 210}};
    ExpectPlace(PlaceCaptions(1560, 1365, long1).label1, true, 60, 1015);
    const CaptionSizes long9{{1500, 210}, {330, 210}, {510, 210}};
    const CaptionPlaces at = PlaceCaptions(1560, 1365, long9);
    ExpectPlace(at.label9, true, 60, 120);
    ExpectPlace(at.label10, true, 1080, 330); // the line under Label9
}

TEST(PlaceCaptions, Label10PastTheLeftEdgeMovesInJustEnough) {
    const CaptionSizes long10{{330, 210}, {1500, 210}, {510, 210}};
    const CaptionPlaces at = PlaceCaptions(1560, 1365, long10);
    ExpectPlace(at.label10, true, 0, 330);
    ExpectPlace(at.label1, true, 120, 1015);
}

TEST(PlaceCaptions, ACaptionWiderThanTheWindowIsLeftOutWholeAtItsDesignedPlace) {
    const CaptionPlaces at = PlaceCaptions(1560, 1365, {{1561, 210}, {1561, 210}, {1561, 210}});
    ExpectPlace(at.label9, false, 120, 120);
    ExpectPlace(at.label10, false, -151, 120);
    ExpectPlace(at.label1, false, 120, 1015);
    // As wide as the window exactly, each shows, flush with both edges.
    const CaptionPlaces flush = PlaceCaptions(1560, 1365, {{1560, 210}, {1000, 210}, {1560, 210}});
    ExpectPlace(flush.label9, true, 0, 120);
    ExpectPlace(flush.label10, true, 410, 330);
    ExpectPlace(flush.label1, true, 0, 1015);
}

TEST(PlaceCaptions, WithoutLabel9Label10KeepsItsOwnLine) {
    const CaptionPlaces at = PlaceCaptions(1560, 1365, {{1600, 210}, {1000, 210}, {510, 210}});
    EXPECT_FALSE(at.label9.visible);
    ExpectPlace(at.label10, true, 410, 120);
}

// Caption widths and heights as Arial 8.25 point measures them at a DPI: each character's
// advance in the font's units per em, the line 1.15 em high, both rounded up to pixels, in
// twips of that DPI. `stretch` widens the advances as a substitute font may (Wine's).
CaptionSize Measured(const std::string& text, int dpi, double stretch = 1.0) {
    double em = 0;
    for (const char c : text) {
        switch (c) {
        case 'D':
        case 'U':
            em += 0.722;
            break;
        case 'M':
            em += 0.833;
            break;
        case ':':
        case ' ':
            em += 0.278;
            break;
        case 'k':
        case 'x':
            em += 0.5;
            break;
        default: // digits, 'a', 'b'
            em += 0.556;
            break;
        }
    }
    const double emPixels = 8.25 * dpi / 72.0;
    const float twipsPerPixel = 1440.0f / static_cast<float>(dpi);
    return {static_cast<float>(std::ceil(em * emPixels * stretch)) * twipsPerPixel,
            static_cast<float>(std::ceil(1.15 * emPixels)) * twipsPerPixel};
}

std::string Digits(int count) {
    std::string digits = "1";
    while (static_cast<int>(digits.size()) < count)
        digits += static_cast<char>('0' + digits.size() % 10);
    return digits;
}

struct TextCase {
    float width;
    float height;
    int dpi;
    int digits; // of each rate; the graph maximum has one more (it is the rate + 10)
    double stretch;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.width, c.height, c.dpi, c.digits, c.stretch);
}

class PlaceCaptionsForTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(PlaceCaptionsForTexts, NoneOverlapsNoneIsCutAndTheDesignedPlacesStayWhereTheyFit) {
    const TextCase& c = GetParam();
    const std::string figure = Digits(c.digits);
    const CaptionSizes sizes{Measured("D:" + figure + "kb", c.dpi, c.stretch),
                             Measured("U:" + figure + "kb", c.dpi, c.stretch),
                             Measured(Digits(c.digits + 1) + "kb Max", c.dpi, c.stretch)};
    const CaptionPlaces at = PlaceCaptions(c.width, c.height, sizes);
    const CaptionPlace* places[] = {&at.label9, &at.label10, &at.label1};
    const CaptionSize* sized[] = {&sizes.label9, &sizes.label10, &sizes.label1};
    for (int i = 0; i < 3; ++i) {
        if (!places[i]->visible)
            continue;
        const TwipsRect r = RectOf(*places[i], *sized[i]);
        EXPECT_TRUE(Inside(r, c.width, c.height)) << "caption " << i << " is cut";
        for (int j = i + 1; j < 3; ++j) {
            if (places[j]->visible) {
                EXPECT_FALSE(Intersect(r, RectOf(*places[j], *sized[j])))
                    << "captions " << i << " and " << j << " overlap";
            }
        }
    }

    // The designed places, wherever they lie inside and apart.
    const TwipsRect designed9{120, 120, sizes.label9.width, sizes.label9.height};
    const TwipsRect designed10{c.width - 150 - sizes.label10.width, 120, sizes.label10.width,
                               sizes.label10.height};
    const TwipsRect designed1{120, c.height - 350, sizes.label1.width, sizes.label1.height};
    if (designed9.width > c.width) {
        EXPECT_FALSE(at.label9.visible) << "no room for Label9 whole";
        return;
    }
    if (designed9.left + designed9.width > c.width) {
        ExpectPlace(at.label9, true, c.width - designed9.width, 120); // moved in
        return;
    }
    ExpectPlace(at.label9, true, 120, 120);
    if (designed10.left < 0)
        return; // moved in from the left edge
    const bool topLineFits = Inside(designed10, c.width, c.height) &&
                             designed9.left + designed9.width + kCaptionGap <= designed10.left;
    // Else the line under Label9, its right edge where it was.
    const float line10 = topLineFits ? 120 : 120 + sizes.label9.height;
    ExpectPlace(at.label10, true, designed10.left, line10);
    const float linesEnd = line10 + sizes.label10.height;
    if (designed1.top >= linesEnd && Inside(designed1, c.width, c.height)) {
        ExpectPlace(at.label1, true, 120, designed1.top);
    }
    // Where Picture2 holds a line more under the captions above, Label1 shows.
    if (linesEnd + sizes.label1.height <= c.height - 30 && designed1.width <= c.width) {
        EXPECT_TRUE(at.label1.visible);
    }
}

std::vector<TextCase> TextCases() {
    std::vector<TextCase> cases;
    // The narrowest and lowest that show captions, the narrowest at the designed height,
    // widths between it and the designed size, the designed size, and a wide one.
    const std::pair<float, float> sizes[] = {{1560, 660},  {1560, 1365}, {1800, 1365},
                                             {2100, 1365}, {2400, 1365}, {2715, 1365},
                                             {2715, 660},  {6000, 4500}};
    for (const auto& [width, height] : sizes)
        for (const int dpi : {96, 144, 192})
            for (int digits = 1; digits <= 10; ++digits)
                for (const double stretch : {1.0, 1.25})
                    cases.push_back({width, height, dpi, digits, stretch});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Texts, PlaceCaptionsForTexts, ::testing::ValuesIn(TextCases()));

TEST(PlaceCaptions, AtTheNarrowestWidthAndAGigabitEachWayAllThreeShowOnThreeLines) {
    // "D:1001128kb", "U:1002090kb" and "1002100kb Max" at 96 DPI, 104 x 91 pixels.
    const CaptionSizes sizes{Measured("D:1001128kb", 96), Measured("U:1002090kb", 96),
                             Measured("1002100kb Max", 96)};
    const CaptionPlaces at = PlaceCaptions(1560, 1365, sizes);
    ExpectPlace(at.label9, true, 120, 120);
    ExpectPlace(at.label10, true, 1410 - sizes.label10.width, 120 + sizes.label9.height);
    ExpectPlace(at.label1, true, 120, 1015);
    // At the lowest height that shows captions only two lines fit: Label1 is left out.
    const CaptionPlaces low = PlaceCaptions(1560, 660, sizes);
    EXPECT_TRUE(low.label9.visible);
    EXPECT_TRUE(low.label10.visible);
    EXPECT_FALSE(low.label1.visible);
}

} // namespace
} // namespace skein::meter
