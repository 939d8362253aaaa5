/*
 * Copies a rectangle of the screen into memory once, then answers pixel reads and writes BMP files
 * from that copy alone. The two factories only work out a rectangle in screen coordinates and hand
 * it to the constructor, which does the clipping and copying. The members are set after the last
 * step that can fail, so a failed or empty capture keeps its defaults: Valid() is false, Pixel
 * gives CLR_INVALID and SaveBmp opens no file.
 */
#include "base/testing/screen_capture_win.h"

#include "base/dib_win.h"
#include "base/handles_win.h"

#include <cstdio>

namespace skein::test {

ScreenCapture::ScreenCapture(RECT area) {
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT clipped{};
    // An area wholly off the screen has no intersection and leaves the capture empty. Otherwise
    // {-10, 5, 30, 45} becomes {0, 5, 30, 45}: 30 pixels wide, with Pixel(0, 0) at screen (0, 5).
    if (!IntersectRect(&clipped, &area, &screen))
        return;
    const int width = clipped.right - clipped.left;
    const int height = clipped.bottom - clipped.top;

    window_dc screenDc(nullptr);
    unique_hdc memoryDc(CreateCompatibleDC(screenDc.get()));
    const Dib32 dib = NewDib32(screenDc.get(), width, height);
    if (!screenDc || !memoryDc || !dib.pixels)
        return;
    {
        select_scope selected(memoryDc.get(), dib.bitmap.get());
        if (!BitBlt(memoryDc.get(), 0, 0, width, height, screenDc.get(), clipped.left, clipped.top,
                    SRCCOPY))
            return;
        // GDI may batch its drawing, so the blit has to be finished before dib.pixels is read
        // directly.
        GdiFlush();
    }
    pixels_.assign(dib.pixels, dib.pixels + static_cast<size_t>(width) * height);
    width_ = width;
    height_ = height;
    origin_ = {clipped.left, clipped.top};
}

ScreenCapture ScreenCapture::WholeScreen() {
    return ScreenCapture(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

ScreenCapture ScreenCapture::ClientOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // GetClientRect puts the top-left corner at 0, 0; the shift makes the rectangle one of screen
    // coordinates.
    OffsetRect(&client, origin.x, origin.y);
    return ScreenCapture(client);
}

COLORREF ScreenCapture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    const std::uint32_t v = pixels_[static_cast<size_t>(y) * width_ + x];
    // Red and blue change places: the stored 0x000AC81E becomes the COLORREF 0x001EC80A.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

bool ScreenCapture::SaveBmp(const std::string& path) const {
    if (!Valid())
        return false;
    // BMP rows are padded to a multiple of four bytes: 41 pixels take 123 bytes, stored as 124.
    const int rowBytes = (width_ * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width_;
    header.biHeight = height_; // bottom-up, the form every reader knows
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(rowBytes) * height_;
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool ok = std::fwrite(&file, sizeof file, 1, out) == 1 &&
              std::fwrite(&header, sizeof header, 1, out) == 1;
    std::vector<unsigned char> row(static_cast<size_t>(rowBytes), 0);
    for (int y = height_ - 1; ok && y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t v = pixels_[static_cast<size_t>(y) * width_ + x];
            row[static_cast<size_t>(x) * 3 + 0] = v & 0xFF;
            row[static_cast<size_t>(x) * 3 + 1] = (v >> 8) & 0xFF;
            row[static_cast<size_t>(x) * 3 + 2] = (v >> 16) & 0xFF;
        }
        ok = std::fwrite(row.data(), row.size(), 1, out) == 1;
    }
    // fclose comes first so that the file is closed after a failed write too, and a failure to
    // flush counts.
    return std::fclose(out) == 0 && ok;
}

} // namespace skein::test
