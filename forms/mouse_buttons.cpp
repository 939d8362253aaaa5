/*
 * Translates mouse message flags into event bits by testing each flag separately, since the two
 * bit orders differ.
 */
#include "forms/mouse_buttons.h"

namespace skein::forms {

std::int16_t ButtonBit(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return kLeftButton;
    case MouseButton::Right:
        return kRightButton;
    case MouseButton::Middle:
        return kMiddleButton;
    }
    return 0;
}

std::int16_t HeldButtons(unsigned mkFlags) {
    // Left and middle held, 0x0011, give 1 | 4 = 5.
    std::int16_t bits = 0;
    if (mkFlags & kMkLButton)
        bits |= kLeftButton;
    if (mkFlags & kMkRButton)
        bits |= kRightButton;
    if (mkFlags & kMkMButton)
        bits |= kMiddleButton;
    return bits;
}

std::int16_t ShiftState(unsigned mkFlags, bool altDown) {
    // Shift and Ctrl, 0x000C, with Alt down give 1 | 2 | 4 = 7; button flags are ignored.
    std::int16_t bits = 0;
    if (mkFlags & kMkShift)
        bits |= kShiftMask;
    if (mkFlags & kMkControl)
        bits |= kCtrlMask;
    if (altDown)
        bits |= kAltMask;
    return bits;
}

} // namespace skein::forms
