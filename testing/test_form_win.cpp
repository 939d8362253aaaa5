#include "testing/test_form_win.h"

#include "base/dib_win.h"
#include "base/handles_win.h"
#include "forms/do_events_win.h"

#include <cstdint>
#include <cstdio>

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

bool ScreenCapture::SaveBmp(const std::string& path) const {
    if (pixels_.empty())
        return false;
    // Rows bottom-up, each padded to 4 bytes.
    const std::size_t row = (static_cast<std::size_t>(width_) * 3 + 3) & ~std::size_t{3};
    const std::size_t imageBytes = row * static_cast<std::size_t>(height_);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + imageBytes);
    info.biSize = sizeof info;
    info.biWidth = width_;
    info.biHeight = height_;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    std::vector<std::uint8_t> bytes(imageBytes, 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const COLORREF c = At(x, y);
            std::uint8_t* p = &bytes[static_cast<std::size_t>(height_ - 1 - y) * row +
                                     static_cast<std::size_t>(x) * 3];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                         std::fwrite(&info, sizeof info, 1, out) == 1 &&
                         std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
}

} // namespace skein::forms::test
