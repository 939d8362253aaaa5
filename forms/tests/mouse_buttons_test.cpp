/*
 * Checks how the key flags of a mouse message become button bits and a shift state, and how they
 * decide whether the mouse capture is kept. The calls take plain numbers and enum values, so no
 * window is made.
 */
#include "forms/mouse_buttons.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <ostream>

namespace skein::forms {
namespace {

TEST(ButtonBit, LeftRightMiddleAreOneTwoFour) {
    EXPECT_EQ(ButtonBit(MouseButton::Left), 1);
    EXPECT_EQ(ButtonBit(MouseButton::Right), 2);
    EXPECT_EQ(ButtonBit(MouseButton::Middle), 4);
}

struct Held {
    unsigned mk;
    std::int16_t buttons;
};
void PrintTo(const Held& c, std::ostream* os) {
    skein::test::PrintFields(os, c.mk, c.buttons);
}

class HeldButtonsCase : public ::testing::TestWithParam<Held> {};

TEST_P(HeldButtonsCase, MapsMkFlagsToButtonBits) {
    // The two sets of bits differ: the middle button is 0x10 in the flags but 4 in the result.
    // 0x72 is 0x40 + 0x20 + 0x10 + 0x02, of which only middle and right count: 4 + 2 = 6.
    EXPECT_EQ(HeldButtons(GetParam().mk), GetParam().buttons) << std::hex << GetParam().mk;
}

// MK_LBUTTON 0x1, MK_RBUTTON 0x2, MK_SHIFT 0x4, MK_CONTROL 0x8, MK_MBUTTON 0x10,
// MK_XBUTTON1 0x20, MK_XBUTTON2 0x40.
INSTANTIATE_TEST_SUITE_P(Table, HeldButtonsCase,
                         ::testing::Values(Held{0x00, 0}, Held{0x01, 1}, Held{0x02, 2},
                                           Held{0x10, 4}, Held{0x03, 3}, Held{0x11, 5},
                                           Held{0x13, 7}, Held{0x0C, 0}, Held{0x0D, 1},
                                           Held{0x60, 0}, Held{0x72, 6}));

TEST(ShiftState, MapsShiftCtrlAndAlt) {
    EXPECT_EQ(ShiftState(0, false), 0);
    EXPECT_EQ(ShiftState(kMkShift, false), 1);
    EXPECT_EQ(ShiftState(kMkControl, false), 2);
    EXPECT_EQ(ShiftState(0, true), 4);
    // 1 + 2 + 4 = 7, and the left button adds nothing. Alt is an argument of its own because the
    // MK_ flags have no bit for it.
    EXPECT_EQ(ShiftState(kMkShift | kMkControl | kMkLButton, true), 7);
}

TEST(KeepsCaptureAfterRelease, OnlyWhileAnotherButtonIsHeld) {
    EXPECT_FALSE(KeepsCaptureAfterRelease(0));
    EXPECT_FALSE(KeepsCaptureAfterRelease(kMkShift | kMkControl));
    EXPECT_TRUE(KeepsCaptureAfterRelease(kMkLButton));
    EXPECT_TRUE(KeepsCaptureAfterRelease(kMkMButton | kMkShift));
}

} // namespace
} // namespace skein::forms
