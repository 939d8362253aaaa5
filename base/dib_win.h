// A 32-bit top-down DIB section, whatever the display's depth: colours are stored exactly as
// drawn, GetPixel reads them back unchanged, and the pixels can be read in memory.
#pragma once

#include "base/handles_win.h"

#include <windows.h>

#include <cstdint>

namespace skein {

struct Dib32 {
    unique_hbitmap bitmap;
    // width * height pixels, row by row from the top, each 0x00RRGGBB; null when the
    // bitmap could not be made.
    std::uint32_t* pixels = nullptr;
};

// `dc` gives the bitmap's colour format only (any DC, or nullptr for the screen's).
Dib32 NewDib32(HDC dc, int width, int height);

} // namespace skein
