// Places and sizes in twips (1440 to the inch) and in whole pixels: each value is divided by
// the twips per pixel of its direction and rounded, halves to even. Beyond 32 bits a value
// saturates where it goes to the system regardless, and is no value where the caller would
// rather leave things as they are.
#pragma once

#include <cstdint>
#include <optional>

namespace skein {

struct TwipsPerPixel {
    float x = 15.0f;
    float y = 15.0f;
};

struct TwipsRect {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

struct PixelRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Nearest pixel, halves to even. Values beyond the 32-bit range saturate and NaN gives 0:
// the result goes straight to the system, which must never see an undefined conversion.
std::int32_t TwipsToPixels(double twips, double twipsPerPixel);
float PixelsToTwips(std::int32_t pixels, float twipsPerPixel);

// Every side through TwipsToPixels: always a rectangle, for calls that must be made.
PixelRect ToPixelsSaturated(const TwipsRect& twips, TwipsPerPixel factor);
// No value when a side does not fit 32 bits or a factor is not positive: for callers that
// then leave the window (or the surface) as it is.
std::optional<PixelRect> ToPixelsOrNone(const TwipsRect& twips, TwipsPerPixel factor);

TwipsRect ToTwips(const PixelRect& pixels, TwipsPerPixel factor);

// A top-level window's place belongs to no single monitor and is reckoned at the system's
// DPI; its size at its monitor's DPI, so it keeps its size in inches across monitors. A
// child window has one scale, its form's, for all four sides.
struct WindowFactors {
    TwipsPerPixel place;
    TwipsPerPixel size;
};

// As ToPixelsSaturated, ToPixelsOrNone and ToTwips, with the left and top through `place`
// and the width and height through `size`.
PixelRect WindowPixelsSaturated(const TwipsRect& twips, const WindowFactors& factors);
std::optional<PixelRect> WindowPixelsOrNone(const TwipsRect& twips, const WindowFactors& factors);
TwipsRect WindowTwips(const PixelRect& pixels, const WindowFactors& factors);

// A length in twips of one scale as twips of another: the same pixels. Worked in double,
// so that with equal scales the length comes back bit for bit.
float Rescaled(float twips, float fromTwipsPerPixel, float toTwipsPerPixel);
// A window's size in the units of its place (the system's DPI): what is compared with, or
// added to, a place on the desktop.
TwipsRect SizeInPlaceUnits(const TwipsRect& twips, const WindowFactors& factors);

} // namespace skein
