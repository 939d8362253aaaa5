// What the gradient fill needs of a drawing surface: a picture box with a persistent
// image implements it, and tests hand in a bare memory bitmap.
#pragma once

#include <windows.h>

namespace skein::forms {

class GradientTarget {
  public:
    // Erases everything drawn to the background colour; the drawing position returns to (0, 0).
    virtual void Cls() = 0;
    // Outer size in twips.
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    // The DC of the persistent image.
    virtual HDC hDC() const = 0;
    // The screen's twips per pixel, horizontal and vertical (15 at 96 DPI).
    virtual float TwipsPerPixelX() const = 0;
    virtual float TwipsPerPixelY() const = 0;

  protected:
    ~GradientTarget() = default;
};

} // namespace skein::forms
