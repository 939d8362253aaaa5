// Real keyboard input through SendInput: keys as a user's hand presses them, reaching the
// window that has the keyboard focus (under Wine only after SetForegroundWindow).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace skein::e2e {

// Presses the keys in order, then releases them in the reverse order: {VK_SHIFT, VK_F10}
// is Shift+F10.
void PressChord(const std::vector<WORD>& keys);

// Keys pressed on the X display itself with xdotool (`xdotool key shift+F10`), as a
// keyboard's reach the window with the X input focus: they pass through Wine's X11 driver
// as a user's do. False when xdotool could not be started.
bool PressOnDisplay(const std::string& keys);

} // namespace skein::e2e
