// The meter from the keyboard: an arrow key moves the window one pixel that way (ten with
// Shift), and with Ctrl it moves the window's bottom-right corner instead, within the
// limits a corner drag has. Portable: the keys are the system's virtual-key codes, written
// out here, and the modifiers the key event's Shift/Ctrl/Alt bits (forms/mouse_buttons.h).
#pragma once

#include "base/rect.h"
#include "meter/drag_state.h"

#include <cstdint>
#include <variant>

namespace skein::meter {

// VK_LEFT, VK_UP, VK_RIGHT and VK_DOWN of <windows.h>.
inline constexpr int kKeyLeft = 0x25;
inline constexpr int kKeyUp = 0x26;
inline constexpr int kKeyRight = 0x27;
inline constexpr int kKeyDown = 0x28;

// Pixels per press, without and with Shift.
inline constexpr int kKeyStepPixels = 1;
inline constexpr int kKeyShiftStepPixels = 10;

// A move (the window's top-left corner, size unchanged) or a corner resize (the size, left
// and top unchanged), or nothing.
using KeyAction = std::variant<NoAction, MoveTo, ResizeTo>;

// The step a key pressed with `shift` asks for, from the window's `place`: left and top at
// the place's scale, width and height at the window's own (`factors`), so a pixel is a
// pixel of the screen in both. The step starts from the pixel the window shows at, so a
// place between two pixels (halves round to even) moves by exactly the pixels asked and
// lands on a whole one. Alt, or any key other than an arrow, asks for nothing. A resize
// asks for what a corner drag to the new corner would (CornerResize).
KeyAction KeyStep(int keyCode, std::int16_t shift, const TwipsRect& place,
                  const WindowFactors& factors = {});

} // namespace skein::meter
