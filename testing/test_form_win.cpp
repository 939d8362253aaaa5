#include "testing/test_form_win.h"

#include "base/dib_win.h"
#include "base/handles_win.h"
#include "forms/do_events_win.h"

#include <cstdint>

namespace skein::forms::test {

void PumpFor(int milliseconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    while (GetTickCount64() < end) {
        DoEvents();
        Sleep(2);
    }
}

ScreenCapture::ScreenCapture(HWND window) {
    // Wine hands a window's drawing to the X server from its own message loop a moment
    // later: let that happen before the screen is read.
    GdiFlush();
    PumpFor(100);
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    width_ = client.right;
    height_ = client.bottom;
    window_dc screen(nullptr);
    unique_hdc memory(CreateCompatibleDC(screen.get()));
    const Dib32 dib = NewDib32(memory.get(), width_, height_);
    if (!dib.pixels)
        return;
    {
        select_scope into(memory.get(), dib.bitmap.get());
        BitBlt(memory.get(), 0, 0, width_, height_, screen.get(), origin.x, origin.y, SRCCOPY);
        GdiFlush();
    }
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const std::uint32_t v = dib.pixels[i];
        pixels_[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
}

COLORREF ScreenCapture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

} // namespace skein::forms::test
