// The colour GDI is given for a colour of the program's.
#pragma once

#include <windows.h>

namespace skein::forms {

// Colours are 0x00BBGGRR; a set high byte (only a hand-edited setting holds one) would mean
// a palette index to GDI, so drawing uses the three low bytes alone.
inline COLORREF DrawingColor(COLORREF color) {
    return color & 0x00FFFFFFu;
}

} // namespace skein::forms
