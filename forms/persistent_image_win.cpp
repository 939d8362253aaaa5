#include "forms/persistent_image_win.h"

#include "base/dib_win.h"
#include "forms/drawing_color_win.h"

#include <algorithm>

namespace skein::forms {

unique_hbitmap PersistentImage::NewBitmap(HDC dc, int width, int height) {
    // 32 bits whatever the display's depth, so colours read back as drawn. A box of no
    // size still gets one pixel.
    return NewDib32(dc, std::max(width, 1), std::max(height, 1)).bitmap;
}

PersistentImage::PersistentImage(int width, int height, COLORREF fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), dc_(CreateCompatibleDC(nullptr)),
      bitmap_(NewBitmap(dc_.get(), width_, height_)), selected_(dc_.get(), bitmap_.get()) {
    Clear(fill);
}

void PersistentImage::Fill(HDC dc, const RECT& area, COLORREF color) {
    // ExtTextOut with ETO_OPAQUE fills a rectangle without creating a brush.
    const COLORREF oldColor = SetBkColor(dc, DrawingColor(color));
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    SetBkColor(dc, oldColor);
}

void PersistentImage::Clear(COLORREF color) {
    const RECT all{0, 0, std::max(width_, 1), std::max(height_, 1)};
    Fill(dc_.get(), all, color);
}

void PersistentImage::Resize(int width, int height, COLORREF fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    unique_hbitmap fresh = NewBitmap(dc_.get(), width, height);
    if (!fresh)
        return; // out of GDI memory: keep drawing on the old image rather than on none
    {
        unique_hdc scratch(CreateCompatibleDC(dc_.get()));
        select_scope into(scratch.get(), fresh.get());
        Fill(scratch.get(), RECT{0, 0, std::max(width, 1), std::max(height, 1)}, fill);
        BitBlt(scratch.get(), 0, 0, std::min(width, width_), std::min(height, height_), dc_.get(),
               0, 0, SRCCOPY);
    }
    // The old bitmap leaves the DC before it goes, and the DC's own comes back first, so
    // that the new scope remembers that one to put back.
    selected_.reset();
    selected_ = select_scope(dc_.get(), fresh.get());
    bitmap_ = std::move(fresh);
    width_ = width;
    height_ = height;
}

} // namespace skein::forms
