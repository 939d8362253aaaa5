// Real mouse input through SendInput, in screen pixels: what a user's hand does, so the
// program sees the same messages, capture and coordinates as with a real mouse.
#pragma once

#include <windows.h>

namespace skein::e2e {

// Moves the pointer to a screen pixel; true when the pointer got there.
bool MoveMouseTo(POINT screen);
void PressLeft();
void ReleaseLeft();
void PressRight();
void ReleaseRight();

// With the left button held: from `from` by `delta`, in `steps` equal moves, pausing
// `pauseMs` after each so the program handles every step before the next.
void DragLeft(POINT from, POINT delta, int steps, DWORD pauseMs);

// Gives `hwnd` the foreground, as input from outside needs under Wine; true when it has it.
bool BringToForeground(HWND hwnd);

} // namespace skein::e2e
