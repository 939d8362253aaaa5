// MiscCode: the background gradient of a drawing surface and the constant opacity of a
// top-level window.
#pragma once

#include "base/system_library_win.h"
#include "forms/gradient_target_win.h"

#include <windows.h>

#include <cstdint>

namespace skein {

// msimg32's GradientFill, from the system folder (never the exe's own). Null when the
// library or the function cannot be had: the gradients are then left out, and what they
// would have covered keeps the surface's background colour.
struct Msimg32Functions {
    explicit Msimg32Functions(const LibraryLoader& loader = {});

    SystemLibrary library;
    decltype(&::GradientFill) gradientFill = nullptr;
};

// The start colour at the top (left when not vertical), the end colour at the bottom;
// 0x00BBGGRR, a high byte ignored. No repaint: the image shows at the target's next paint.
// A target of no size, or one whose size gives no pixels, or any without msimg32, is only
// cleared.
void PaintGradient(forms::GradientTarget& target, std::int32_t endColor, std::int32_t startColor,
                   bool vertical, const Msimg32Functions& msimg32);

// color0 at the top-left corner, color1 at the bottom-right. Without msimg32 nothing is
// drawn.
void GradientRect(HDC dc, const RECT& rect, std::int32_t color0, std::int32_t color1, bool vertical,
                  const Msimg32Functions& msimg32);

// Makes the window layered with the given constant alpha (0 transparent, 255 opaque).
// An alpha below 0 or above 255 changes nothing. The layered style, once added, stays.
void SetTransparency(HWND hwnd, std::int16_t alpha);

} // namespace skein
