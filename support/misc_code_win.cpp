/*
 * Paints two-colour gradients through a GradientFill pointer looked up at run time, and sets a
 * window's constant opacity. PaintGradient clears the target, converts its size to pixels and
 * passes the rectangle to GradientRect, which builds the two corner vertices and makes the call.
 */
#include "support/misc_code_win.h"

#include "support/misc_code.h"

namespace skein {
namespace {

TRIVERTEX Vertex(LONG x, LONG y, std::int32_t color) {
    const VertexChannels channels = ColorChannels(color);
    TRIVERTEX vertex{};
    vertex.x = x;
    vertex.y = y;
    vertex.Red = channels.red;
    vertex.Green = channels.green;
    vertex.Blue = channels.blue;
    vertex.Alpha = 0;
    return vertex;
}

} // namespace

Msimg32Functions::Msimg32Functions(const LibraryLoader& loader)
    : library(L"msimg32.dll", loader),
      gradientFill(library.Find<decltype(&::GradientFill)>("GradientFill")) {}

void PaintGradient(forms::GradientTarget& target, std::int32_t endColor, std::int32_t startColor,
                   bool vertical, const Msimg32Functions& msimg32) {
    // Cleared before any early return, so a surface that gets no gradient still loses its old
    // picture.
    target.Cls();
    const auto pixels = GradientPixelRect(target.Width(), target.Height(), target.TwipsPerPixelX(),
                                          target.TwipsPerPixelY());
    if (!pixels)
        return;
    const RECT rect{pixels->left, pixels->top, pixels->left + pixels->width,
                    pixels->top + pixels->height};
    // The colours change places here: this function takes the end colour first, GradientRect the
    // start.
    GradientRect(target.hDC(), rect, startColor, endColor, vertical, msimg32);
}

void GradientRect(HDC dc, const RECT& rect, std::int32_t color0, std::int32_t color1, bool vertical,
                  const Msimg32Functions& msimg32) {
    if (!msimg32.gradientFill)
        return;
    TRIVERTEX vertices[2] = {Vertex(rect.left, rect.top, color0),
                             Vertex(rect.right, rect.bottom, color1)};
    // Indices into the vertex array: upper-left corner 0, lower-right corner 1.
    GRADIENT_RECT mesh{0, 1};
    // Not examined: a failed fill leaves the surface cleared to its background colour.
    msimg32.gradientFill(dc, vertices, 2, &mesh, 1,
                         vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void SetTransparency(HWND hwnd, std::int16_t alpha) {
    // Checked before the narrowing to BYTE below, which would turn 256 into 0, fully transparent.
    if (alpha < 0 || alpha > 255)
        return;
    // The results are not examined: a window that cannot be made layered stays opaque,
    // which is all the caller could do about it.
    const LONG style = GetWindowLongW(hwnd, GWL_EXSTYLE);
    // The layered style must be set before the attributes call, which fails on a window without
    // it; the other extended style bits are kept.
    SetWindowLongW(hwnd, GWL_EXSTYLE, style | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

} // namespace skein
