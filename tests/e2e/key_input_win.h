// Real keyboard input through SendInput: keys as a user's hand presses them, reaching the
// window that has the keyboard focus (under Wine only after SetForegroundWindow).
#pragma once

#include <windows.h>

#include <vector>

namespace skein::e2e {

// Presses the keys in order, then releases them in the reverse order: {VK_SHIFT, VK_F10}
// is Shift+F10.
void PressChord(const std::vector<WORD>& keys);

} // namespace skein::e2e
