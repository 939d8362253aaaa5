// MiscCode: the background gradient of a drawing surface and the constant opacity of a
// top-level window.
#pragma once

#include "forms/gradient_target_win.h"
#include "base/system_library_win.h"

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

// Clears the target, then fills all of it with a two-colour gradient: the start colour
// at the top edge (left edge when not vertical), the end colour at the bottom (right).
// Colours are 0x00BBGGRR; a high byte is ignored. Does not repaint the screen: the image
// shows when the target is next painted. A target of zero width or height, or one whose
// size cannot be turned into pixels, is only cleared; so is every target without msimg32.
void PaintGradient(GradientTarget& target, std::int32_t endColor, std::int32_t startColor,
                   bool vertical, const Msimg32Functions& msimg32);

// Fills the rectangle with vertex 0 at its top-left corner in color0 and vertex 1 at its
// bottom-right corner in color1, varying from top to bottom when vertical, else left to
// right. Without msimg32 nothing is drawn.
void GradientRect(HDC dc, const RECT& rect, std::int32_t color0, std::int32_t color1, bool vertical,
                  const Msimg32Functions& msimg32);

// Makes the window layered with the given constant alpha (0 transparent, 255 opaque).
// An alpha below 0 or above 255 changes nothing. The layered style, once added, stays.
void SetTransparency(HWND hwnd, std::int16_t alpha);

} // namespace skein
