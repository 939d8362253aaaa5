// A copy of part of the screen, taken at one moment: what the user sees there. Pixels are
// read from the copy, and the copy can be saved as a screenshot. Read from the screen, as
// PrintWindow gives black under Wine; the tests keep what they read where nothing overlaps.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace skein::test {

class ScreenCapture {
  public:
    // The screen's pixels inside `area` (screen coordinates), clipped to the screen.
    explicit ScreenCapture(RECT area);
    static ScreenCapture WholeScreen();
    // The window's client area; Pixel then takes client coordinates.
    static ScreenCapture ClientOf(HWND window);

    bool Valid() const { return !pixels_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Screen coordinates of the copy's top-left pixel.
    POINT Origin() const { return origin_; }
    // The colour (0x00BBGGRR) at a pixel of the copy; CLR_INVALID outside it.
    COLORREF Pixel(int x, int y) const;
    // As a 24-bit BMP; true when written.
    bool SaveBmp(const std::string& path) const;

  private:
    int width_ = 0;
    int height_ = 0;
    POINT origin_{};
    std::vector<std::uint32_t> pixels_; // top-down rows of 0x00RRGGBB
};

} // namespace skein::test
