// Places and sizes in twips and in whole pixels, and the ways between them. Every place in
// the program is twips (1440 to the inch); the system wants whole pixels, so each value is
// divided by the screen's twips per pixel in its direction (horizontal for left and width,
// vertical for top and height) and rounded to the nearest pixel, halves to the even
// neighbour. A value too big for the system's 32 bits has two treatments, each with its own
// function: saturated, where the value goes to the system regardless, and no value, where
// the caller would rather leave things as they are.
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

} // namespace skein
