// Where a window is, in twips: the place and size its code sets and reads, the scales they
// are kept at, and, for a form, its DPI and the relayout when that changes. The window's
// object only routes messages; it holds one of these and hands its twips on to it.
//
// A form is laid out at its monitor's DPI (its place on the desktop at the system DPI, see
// WindowFactors). On WM_DPICHANGED it takes the place the system suggests and keeps every
// size in twips, so its size in inches, and lays out its controls again.
#pragma once

#include "forms/twips.h"

#include <windows.h>

#include <optional>

namespace skein::forms {

class WindowGeometry {
  public:
    // `window` is the handle the window's object holds: null before the window is made and
    // once it has gone, when every read gives nothing and every move does nothing.
    explicit WindowGeometry(const HWND& window);
    WindowGeometry(const WindowGeometry&) = delete;
    WindowGeometry& operator=(const WindowGeometry&) = delete;

    HWND hWnd() const noexcept { return window_; }

    // Twips: left and top relative to the parent's client area (the screen for a top-level
    // window), width and height of the outer edges; their scales as in WindowFactors.
    TwipsRect Place() const;
    float Left() const { return Place().left; }
    float Top() const { return Place().top; }
    float Width() const { return Place().width; }
    float Height() const { return Place().height; }
    void SetLeft(float left);
    void SetTop(float top);
    void SetWidth(float width);
    void SetHeight(float height);
    // Place and size in one operation: the window gets one size change, not two.
    void Move(float left, float top, float width, float height);
    // How far the twips of the window's top-left corner lie from the pixel it shows at,
    // with its parents' shifts added, in twips of the window's own DPI: what turns pixels
    // inside the window into twips from that corner (see PointerTwips).
    TwipsShift PlaceShift() const;
    // The scales of the window's place and size, and the twips per pixel of its contents
    // (its form's DPI).
    WindowFactors Factors() const;
    TwipsPerPixel SizeFactor() const;

    // The pixels to create the window at, with `place` remembered as asked for.
    PixelRect PixelsToCreate(const TwipsRect& place, DWORD style, HWND parent);
    // The outer rectangle as the system has it, relative to the parent's client area.
    PixelRect ActualPixels() const;
    // A top-level window's DPI, that of its monitor: set by the form when the window is
    // made and whenever its monitor's DPI changes. Children follow their form's.
    void SetOwnFactor(TwipsPerPixel factor) noexcept { ownFactor_ = factor; }

  private:
    bool IsChildWindow() const;

    const HWND& window_;
    TwipsPlacement placement_;
    TwipsPerPixel ownFactor_;
};

// What a form adds: the DPI it is laid out at, and the outer place that keeps a client area
// designed in twips.
class FormGeometry {
  public:
    // `clientArea`: the client area the form keeps, in twips, at every DPI, when its design
    // sizes that rather than its outer edges; `style` and `exStyle` give its borders.
    FormGeometry(WindowGeometry& window, std::optional<TwipsRect> clientArea, DWORD style,
                 DWORD exStyle);

    // The DPI the form is laid out at: that of its monitor.
    int Dpi() const noexcept { return dpi_; }
    void SetDpi(int dpi);
    // `place` with the borders and the caption of `dpi` added round the designed client
    // area; `place` itself for a form designed by its outer edges.
    TwipsRect OuterPlace(const TwipsRect& place, int dpi) const;
    // WM_DPICHANGED: the form and its controls keep their twips at `dpi`, in the place
    // `suggested` (brought onto a monitor), and every control gets `font`, made for `dpi`.
    void ChangeDpi(int dpi, const RECT& suggested, HFONT font);

  private:
    WindowGeometry& window_;
    int dpi_;
    DWORD style_;
    DWORD exStyle_;
    std::optional<TwipsRect> clientArea_;
};

} // namespace skein::forms
