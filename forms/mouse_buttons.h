// The mouse events' button and shift values: 16-bit sets of bits, 1 left, 2 right,
// 4 middle, and 1 Shift, 2 Ctrl, 4 Alt. The system's mouse messages carry the held
// buttons and keys as MK_* flags in wParam, in a different bit order.
#pragma once

#include <cstdint>

namespace skein::forms {

// The MK_* values of <windows.h>, repeated so this mapping builds and is tested natively.
inline constexpr unsigned kMkLButton = 0x0001;
inline constexpr unsigned kMkRButton = 0x0002;
inline constexpr unsigned kMkShift = 0x0004;
inline constexpr unsigned kMkControl = 0x0008;
inline constexpr unsigned kMkMButton = 0x0010;

inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;

inline constexpr std::int16_t kShiftMask = 1;
inline constexpr std::int16_t kCtrlMask = 2;
inline constexpr std::int16_t kAltMask = 4;

enum class MouseButton { Left, Right, Middle };

// The single button of a press or release event.
std::int16_t ButtonBit(MouseButton button);

// All buttons held, as a move event reports them. Other MK_* flags (X buttons) are ignored.
std::int16_t HeldButtons(unsigned mkFlags);

// Alt is not among the MK_* flags; the caller asks the keyboard for it.
std::int16_t ShiftState(unsigned mkFlags, bool altDown);

// A release message carries the buttons still held after it: the control keeps the mouse
// until the last of them is released.
inline bool KeepsCaptureAfterRelease(unsigned mkFlagsAfterRelease) {
    return HeldButtons(mkFlagsAfterRelease) != 0;
}

} // namespace skein::forms
