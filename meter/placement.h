// Where the window opens: the defaults of the stored place, the corrections that bring a
// stored place and size back onto the screen, and the twip-to-pixel rectangle handed to
// SetWindowPos. All places and sizes are twips unless a name says pixels.
#pragma once

#include <cstdint>
#include <optional>

namespace skein::meter {

struct WindowPlace {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct ScreenSize {
    float width = 0.0f;
    float height = 0.0f;
};

// Default of "x": the right edge 1000 twips left of the screen's right edge, measured with
// the width in force before "x1" is applied.
float DefaultLeft(float screenWidth, float currentWidth);
// Default of "y": the top edge 3000 twips above the screen's bottom edge.
float DefaultTop(float screenHeight);

// Size a corrected width or height falls back to.
inline constexpr float kFallbackSize = 2000.0f;

// The six start-up corrections, in order, each seeing the results of the ones before:
// a left or top edge before the screen, or one that lets the window reach past the far
// edge, goes to 0; a width beyond the screen or a height beyond 90 % of it becomes 2000.
// Comparisons are strict on 32-bit floats, right-hand sides rounded to float first.
// A place that is not a number fails every test the way an out-of-range one would.
WindowPlace CorrectPlace(WindowPlace place, ScreenSize screen);

struct PixelRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

// Left and width over the horizontal twips per pixel, top and height over the vertical,
// each rounded half to even. No value when a quotient does not fit 32 bits (or the
// factor is not positive): the caller then leaves the window where it is.
std::optional<PixelRect> ToPixels(WindowPlace place, float twipsPerPixelX, float twipsPerPixelY);

} // namespace skein::meter
