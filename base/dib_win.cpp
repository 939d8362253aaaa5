/*
 * Asks GDI for an uncompressed 32-bit bitmap whose pixel memory the program can reach directly.
 */
#include "base/dib_win.h"

namespace skein {

Dib32 NewDib32(HDC dc, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Dib32 dib;
    dib.bitmap.reset(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // The pixels belong to the bitmap: the pointer is good only while that handle is held.
    if (dib.bitmap)
        dib.pixels = static_cast<std::uint32_t*>(bits);
    return dib;
}

} // namespace skein
