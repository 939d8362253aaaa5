// The arrow keys' steps: each arrow alone, with Shift, Ctrl and Ctrl+Shift, at the minimum
// size a corner drag keeps and one step above it, at 96 and 144 DPI.
#include "meter/key_steps.h"

#include "base/testing/print_fields.h"
#include "forms/mouse_buttons.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <variant>

namespace skein::meter {
namespace {

constexpr std::int16_t kNone = 0;
constexpr std::int16_t kShift = forms::kShiftMask;
constexpr std::int16_t kCtrl = forms::kCtrlMask;
constexpr std::int16_t kCtrlShift = forms::kCtrlMask | forms::kShiftMask;
constexpr std::int16_t kAlt = forms::kAltMask;

// Left and top at the system's 96 DPI; the size at the window's own DPI.
constexpr WindowFactors k96{{15, 15}, {15, 15}};
constexpr WindowFactors k144{{15, 15}, {10, 10}};

constexpr TwipsRect kPlace{3000, 2010, 2715, 1365};

enum class Expect { Nothing, Move, Resize };

struct KeyCase {
    const char* name;
    int key;
    std::int16_t shift;
    TwipsRect place;
    WindowFactors factors;
    Expect what;
    float first;  // left or width
    float second; // top or height
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class KeyStepTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyStepTest, MovesOrSizesByWholePixels) {
    const KeyCase& c = GetParam();
    const KeyAction action = KeyStep(c.key, c.shift, c.place, c.factors);
    switch (c.what) {
    case Expect::Nothing:
        EXPECT_TRUE(std::holds_alternative<NoAction>(action));
        break;
    case Expect::Move: {
        const auto* move = std::get_if<MoveTo>(&action);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->left, c.first);
        EXPECT_EQ(move->top, c.second);
        break;
    }
    case Expect::Resize: {
        const auto* resize = std::get_if<ResizeTo>(&action);
        ASSERT_NE(resize, nullptr);
        EXPECT_EQ(resize->width, c.first);
        EXPECT_EQ(resize->height, c.second);
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyStepTest,
    ::testing::Values(
        // Arrows alone: one pixel, 15 twips at 96 DPI.
        KeyCase{"Left", kKeyLeft, kNone, kPlace, k96, Expect::Move, 2985, 2010},
        KeyCase{"Right", kKeyRight, kNone, kPlace, k96, Expect::Move, 3015, 2010},
        KeyCase{"Up", kKeyUp, kNone, kPlace, k96, Expect::Move, 3000, 1995},
        KeyCase{"Down", kKeyDown, kNone, kPlace, k96, Expect::Move, 3000, 2025},
        // With Shift: ten pixels.
        KeyCase{"ShiftLeft", kKeyLeft, kShift, kPlace, k96, Expect::Move, 2850, 2010},
        KeyCase{"ShiftRight", kKeyRight, kShift, kPlace, k96, Expect::Move, 3150, 2010},
        KeyCase{"ShiftUp", kKeyUp, kShift, kPlace, k96, Expect::Move, 3000, 1860},
        KeyCase{"ShiftDown", kKeyDown, kShift, kPlace, k96, Expect::Move, 3000, 2160},
        // No bounds, as for a drag: the window may go off the screen.
        KeyCase{
            "LeftPastTheScreen", kKeyLeft, kNone, {0, 0, 2715, 1365}, k96, Expect::Move, -15, 0},
        // With Ctrl: the bottom-right corner, the top-left corner staying.
        KeyCase{"CtrlLeft", kKeyLeft, kCtrl, kPlace, k96, Expect::Resize, 2700, 1365},
        KeyCase{"CtrlRight", kKeyRight, kCtrl, kPlace, k96, Expect::Resize, 2730, 1365},
        KeyCase{"CtrlUp", kKeyUp, kCtrl, kPlace, k96, Expect::Resize, 2715, 1350},
        KeyCase{"CtrlDown", kKeyDown, kCtrl, kPlace, k96, Expect::Resize, 2715, 1380},
        KeyCase{"CtrlShiftLeft", kKeyLeft, kCtrlShift, kPlace, k96, Expect::Resize, 2565, 1365},
        KeyCase{"CtrlShiftRight", kKeyRight, kCtrlShift, kPlace, k96, Expect::Resize, 2865, 1365},
        KeyCase{"CtrlShiftUp", kKeyUp, kCtrlShift, kPlace, k96, Expect::Resize, 2715, 1215},
        KeyCase{"CtrlShiftDown", kKeyDown, kCtrlShift, kPlace, k96, Expect::Resize, 2715, 1515},
        // The corner drag's minimum: a step to 500 is taken, one below it stops at 500.
        KeyCase{"CtrlLeftOntoTheMinimum",
                kKeyLeft,
                kCtrl,
                {0, 0, 515, 1365},
                k96,
                Expect::Resize,
                500,
                1365},
        KeyCase{"CtrlLeftBelowTheMinimum",
                kKeyLeft,
                kCtrl,
                {0, 0, 514, 1365},
                k96,
                Expect::Resize,
                500,
                1365},
        KeyCase{"CtrlLeftAtTheMinimum",
                kKeyLeft,
                kCtrl,
                {0, 0, 500, 500},
                k96,
                Expect::Resize,
                500,
                500},
        KeyCase{
            "CtrlUpAtTheMinimum", kKeyUp, kCtrl, {0, 0, 500, 500}, k96, Expect::Resize, 500, 500},
        KeyCase{"CtrlUpStaysAboveTheMinimum",
                kKeyUp,
                kCtrl,
                {0, 0, 500, 525},
                k96,
                Expect::Resize,
                500,
                510},
        KeyCase{"CtrlShiftUpBelowTheMinimum",
                kKeyUp,
                kCtrlShift,
                {0, 0, 500, 640},
                k96,
                Expect::Resize,
                500,
                500},
        KeyCase{"CtrlShiftLeftStaysAboveTheMinimum",
                kKeyLeft,
                kCtrlShift,
                {0, 0, 660, 500},
                k96,
                Expect::Resize,
                510,
                500},
        // Larger is always allowed, as a corner drag has no maximum; 500 twips show as 33
        // pixels, and one more is 34.
        KeyCase{"CtrlRightFromTheMinimum",
                kKeyRight,
                kCtrl,
                {0, 0, 500, 500},
                k96,
                Expect::Resize,
                510,
                500},
        // Between two pixels: from the pixel it shows at (908.5 shows at 908, half to
        // even), one pixel on, to a whole pixel.
        KeyCase{"RightFromBetweenTwoPixels",
                kKeyRight,
                kNone,
                {13627.5f, 2000, 2715, 1365},
                k96,
                Expect::Move,
                13635,
                2000},
        KeyCase{"LeftFromBetweenTwoPixels",
                kKeyLeft,
                kNone,
                {13627.5f, 2000, 2715, 1365},
                k96,
                Expect::Move,
                13605,
                2000},
        KeyCase{"DownFromBetweenTwoPixels",
                kKeyDown,
                kShift,
                {0, 22.5f, 2715, 1365},
                k96,
                Expect::Move,
                0,
                180},
        // 181.5 pixels show as 182: one more is 183, where adding 15 twips would show 182.
        KeyCase{"CtrlRightFromBetweenTwoPixels",
                kKeyRight,
                kCtrl,
                {0, 0, 2722.5f, 1365},
                k96,
                Expect::Resize,
                2745,
                1365},
        // At 144 DPI a pixel of the size is 10 twips, one of the place still 15; 2715 x
        // 1365 twips show as 272 x 136 pixels (halves to even).
        KeyCase{"At144Right", kKeyRight, kNone, kPlace, k144, Expect::Move, 3015, 2010},
        KeyCase{"At144ShiftDown", kKeyDown, kShift, kPlace, k144, Expect::Move, 3000, 2160},
        KeyCase{"At144CtrlRight", kKeyRight, kCtrl, kPlace, k144, Expect::Resize, 2730, 1365},
        KeyCase{"At144CtrlShiftUp", kKeyUp, kCtrlShift, kPlace, k144, Expect::Resize, 2715, 1260},
        KeyCase{"At144CtrlLeftBelowTheMinimum",
                kKeyLeft,
                kCtrl,
                {0, 0, 509, 1365},
                k144,
                Expect::Resize,
                500,
                1365},
        // Alt, with or without the others, and other keys do nothing.
        KeyCase{"AltLeft", kKeyLeft, kAlt, kPlace, k96, Expect::Nothing, 0, 0},
        KeyCase{"AltCtrlRight", kKeyRight, kAlt | kCtrl, kPlace, k96, Expect::Nothing, 0, 0},
        KeyCase{"AltShiftDown", kKeyDown, kAlt | kShift, kPlace, k96, Expect::Nothing, 0, 0},
        KeyCase{"Home", 0x24, kNone, kPlace, k96, Expect::Nothing, 0, 0},
        KeyCase{"PageDown", 0x22, kCtrl, kPlace, k96, Expect::Nothing, 0, 0},
        KeyCase{"Select", 0x29, kNone, kPlace, k96, Expect::Nothing, 0, 0},
        KeyCase{"Space", 0x20, kShift, kPlace, k96, Expect::Nothing, 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(KeyStep, ASizeThatIsNotANumberIsRaisedAsACornerDragRaisesIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const KeyAction action = KeyStep(kKeyRight, kCtrl, {0, 0, nan, 1365}, k96);
    const auto* resize = std::get_if<ResizeTo>(&action);
    ASSERT_NE(resize, nullptr);
    EXPECT_EQ(resize->width, 500.0f);
    EXPECT_EQ(resize->height, 1365.0f);
}

TEST(KeyStep, TheCornerFollowsTheRuleOfACornerDrag) {
    // The same size a drag of the corner to that point asks for, for every size tried.
    for (const float width : {405.0f, 495.0f, 510.0f, 525.0f, 2715.0f})
        for (const int key : {kKeyLeft, kKeyRight}) {
            const KeyAction action = KeyStep(key, kCtrl, {0, 0, width, 1365}, k96);
            const float asked = width + (key == kKeyLeft ? -15.0f : 15.0f); // whole pixels
            const ResizeTo drag = CornerResize(asked, 1365);
            ASSERT_TRUE(std::holds_alternative<ResizeTo>(action));
            EXPECT_EQ(std::get<ResizeTo>(action).width, drag.width) << width;
        }
}

} // namespace
} // namespace skein::meter
