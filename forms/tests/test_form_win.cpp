/*
 * Lets tests run the message loop for a set time and read back what a window really shows. A
 * ScreenCapture first pumps messages through PumpFor, then copies the window's client area from
 * the screen into a 32-bit bitmap and stores it row by row as COLORREFs for At to look up.
 */
#include "forms/tests/test_form_win.h"

#include "forms/do_events_win.h"
#include "base/handles_win.h"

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
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    // A negative height puts the top row first, matching the y * width + x lookup in At.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    window_dc screen(nullptr);
    unique_hdc memory(CreateCompatibleDC(screen.get()));
    unique_hbitmap bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return;
    {
        select_scope into(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width_, height_, screen.get(), origin.x, origin.y, SRCCOPY);
        // GDI may batch the copy; it must be finished before the bits are read directly.
        GdiFlush();
    }
    const auto* bgrx = static_cast<const unsigned char*>(bits);
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        pixels_[i] = RGB(bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]);
}

COLORREF ScreenCapture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

} // namespace skein::forms::test
