#include "tests/e2e/menu_caption_win.h"

#include "base/handles_win.h"
#include "tests/e2e/screenshot_win.h"
#include "tests/e2e/windows_win.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace skein::e2e {
namespace {

// How much of each pixel of the caption's box the text covers, 0 to 255, drawn black on
// white in the menu font as the menu draws it.
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cover; // top-down rows

    std::uint8_t At(int x, int y) const {
        return cover[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
};

std::optional<Ink> DrawCaption(const std::string& caption) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return std::nullopt;
    const unique_hfont font(CreateFontIndirectA(&metrics.lfMenuFont));
    const unique_hdc dc(CreateCompatibleDC(nullptr));
    if (!font || !dc)
        return std::nullopt;
    const select_scope useFont(dc.get(), font.get());
    SIZE size{};
    const int length = static_cast<int>(caption.size());
    if (!GetTextExtentPoint32A(dc.get(), caption.c_str(), length, &size) || size.cx <= 0)
        return std::nullopt;
    const int width = size.cx + 4; // room for a glyph that overhangs its advance
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const unique_hbitmap bitmap(
        CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return std::nullopt;
    const select_scope useBitmap(dc.get(), bitmap.get());
    const RECT all{0, 0, width, size.cy};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc.get(), RGB(0, 0, 0));
    SetBkMode(dc.get(), TRANSPARENT);
    TextOutA(dc.get(), 2, 0, caption.c_str(), length);
    GdiFlush();

    // Cut to the pixels the text touches.
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    const auto cover = [&](int x, int y) {
        const std::uint32_t p = pixels[y * width + x];
        const int darkest = std::min({p & 0xFFu, (p >> 8) & 0xFFu, (p >> 16) & 0xFFu});
        return static_cast<std::uint8_t>(255 - darkest);
    };
    int left = width, right = -1, top = size.cy, bottom = -1;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < width; ++x)
            if (cover(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    Ink ink;
    ink.width = right - left + 1;
    ink.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            ink.cover.push_back(cover(x, y));
    return ink;
}

// Pixels where the screen disagrees with the caption placed at (left, top): ink where the
// drawing has none, no ink where it has plenty. Ink is any colour but the item's
// background, read just left of the caption; the columns either side must be bare.
int Mismatches(const ScreenCapture& menu, const Ink& ink, int left, int top, int enough) {
    int wrong = 0;
    for (int y = 0; y < ink.height && wrong <= enough; ++y) {
        const COLORREF background = menu.Pixel(left - 2, top + y);
        const auto inked = [&](int x) { return menu.Pixel(left + x, top + y) != background; };
        wrong += inked(-1) + inked(ink.width);
        for (int x = 0; x < ink.width; ++x) {
            const std::uint8_t cover = ink.At(x, y);
            if ((cover >= 128 && !inked(x)) || (cover == 0 && inked(x)))
                ++wrong;
        }
    }
    return wrong;
}

} // namespace

std::optional<ShownCaption> FindCaption(HWND menu, const std::string& caption) {
    const std::optional<Ink> ink = DrawCaption(caption);
    if (!ink)
        return std::nullopt;
    const ScreenCapture shown(ScreenRectOf(menu));
    // A few pixels may differ where the text is smoothed against another background (the
    // highlighted item's).
    const int enough = std::max(2, ink->width * ink->height / 50);
    int best = std::numeric_limits<int>::max();
    ShownCaption at;
    for (int top = 0; top + ink->height <= shown.Height(); ++top)
        for (int left = 2; left + ink->width < shown.Width(); ++left) {
            const int wrong = Mismatches(shown, *ink, left, top, enough);
            if (wrong < best) {
                best = wrong;
                at.middle = {shown.Origin().x + left + ink->width / 2,
                             shown.Origin().y + top + ink->height / 2};
                // Flat menus (Windows' own) highlight in the one colour, classic ones in
                // the other.
                const COLORREF background = shown.Pixel(left - 2, top);
                at.highlighted = background == GetSysColor(COLOR_HIGHLIGHT) ||
                                 background == GetSysColor(COLOR_MENUHILIGHT);
            }
        }
    if (best > enough)
        return std::nullopt;
    return at;
}

} // namespace skein::e2e
