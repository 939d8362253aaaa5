/*
 * Waits in real time while pending events keep running, so drawing can reach the screen before it
 * is captured.
 */
#include "testing/test_form_win.h"

#include "forms/do_events_win.h"

namespace skein::forms::test {

void PumpFor(int milliseconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    while (GetTickCount64() < end) {
        DoEvents();
        Sleep(2);
    }
}

ScreenCapture CaptureClient(HWND window) {
    // GDI batches drawing calls per thread; they must go out before the wait.
    GdiFlush();
    PumpFor(100);
    return ScreenCapture::ClientOf(window);
}

} // namespace skein::forms::test
