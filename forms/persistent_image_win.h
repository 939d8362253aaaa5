// The off-screen image behind a picture box: a bitmap the size of the box, selected into a
// memory DC of its own for its whole life. The original bitmap of the DC is selected back
// before the image's bitmap is deleted, so GDI never holds a deleted object.
#pragma once

#include "base/handles_win.h"

namespace skein::forms {

class PersistentImage {
  public:
    PersistentImage(int width, int height, COLORREF fill);
    PersistentImage(const PersistentImage&) = delete;
    PersistentImage& operator=(const PersistentImage&) = delete;

    HDC dc() const noexcept { return dc_.get(); }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

    void Clear(COLORREF color);
    // A new bitmap of the new size: the old content is kept at the top left and what is
    // new is filled with `fill`.
    void Resize(int width, int height, COLORREF fill);

  private:
    static unique_hbitmap NewBitmap(HDC dc, int width, int height);
    void Fill(HDC dc, const RECT& area, COLORREF color);

    int width_;
    int height_;
    // In this order: the selection ends first, giving the DC its own bitmap back, then the
    // bitmap and the DC go.
    unique_hdc dc_;
    unique_hbitmap bitmap_;
    select_scope selected_;
};

} // namespace skein::forms
