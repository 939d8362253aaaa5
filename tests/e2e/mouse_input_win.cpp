/*
 * Plays the user's mouse by putting events into the system's input with SendInput. Moves are
 * confirmed by reading the cursor back, while button events are followed by a fixed pause.
 * DragLeft joins both into a press, a stepped move and a release.
 */
#include "tests/e2e/mouse_input_win.h"

#include "tests/e2e/wait_win.h"

namespace skein::e2e {

namespace {
void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// Absolute coordinates run from 0 to 65535 over the screen and map back as
// pixel = value * size / 65536, rounded down: the smallest value that maps to `pixel`.
LONG Normalized(LONG pixel, int size) {
    // Adding size - 1 rounds the division up: pixel 1 of 1280 gives 52, which maps back to 1,
    // while 51 would map to 0.
    const long long value = (static_cast<long long>(pixel) * 65536 + size - 1) / size;
    return static_cast<LONG>(value > 65535 ? 65535 : value);
}

constexpr DWORD kButtonSettleMs = 50;
} // namespace

bool MoveMouseTo(POINT screen) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalized(screen.x, width),
              Normalized(screen.y, height));
    return WaitUntil(
        [&] {
            POINT now{};
            GetCursorPos(&now);
            return now.x == screen.x && now.y == screen.y;
        },
        1s, 5ms);
}

void PressLeft() {
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Sleep(kButtonSettleMs);
}

void ReleaseLeft() {
    SendMouse(MOUSEEVENTF_LEFTUP);
    Sleep(kButtonSettleMs);
}

void PressRight() {
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    Sleep(kButtonSettleMs);
}

void ReleaseRight() {
    SendMouse(MOUSEEVENTF_RIGHTUP);
    Sleep(kButtonSettleMs);
}

void DragLeft(POINT from, POINT delta, int steps, DWORD pauseMs) {
    MoveMouseTo(from);
    PressLeft();
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, so rounding does not add up: 10 pixels in 4
        // steps go to 2, 5, 7 and 10.
        MoveMouseTo({from.x + delta.x * i / steps, from.y + delta.y * i / steps});
        Sleep(pauseMs);
    }
    ReleaseLeft();
}

bool BringToForeground(HWND hwnd) {
    return WaitUntil(
        [&] {
            if (GetForegroundWindow() == hwnd)
                return true;
            // Windows may refuse this call, so the result is judged by the foreground window and
            // the call repeated.
            SetForegroundWindow(hwnd);
            return GetForegroundWindow() == hwnd;
        },
        3s, 100ms);
}

} // namespace skein::e2e
