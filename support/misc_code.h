// The arithmetic of the background gradient, apart from the drawing: how a colour becomes
// the 16-bit channels of a gradient vertex and how a surface measured in twips becomes
// the pixel rectangle that is filled.
#pragma once

#include "base/rect.h"

#include <cstdint>
#include <optional>

namespace skein {

// A vertex channel is the low 16 bits of the value; full intensity is 0xFF00.
std::uint16_t ColorToVertex(std::int32_t value);

struct VertexChannels {
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;

    friend bool operator==(const VertexChannels&, const VertexChannels&) = default;
};

// Each channel is the colour's 8-bit component times 256. Only the three low bytes of the
// 0x00BBGGRR colour count; a set high byte is ignored.
VertexChannels ColorChannels(std::int32_t color);

// At 0, 0, halves to even. No value when a side is not a finite number of pixels or does
// not fit 32 bits (a zero twips per pixel, a corrupt size): the caller then fills nothing
// rather than failing.
std::optional<PixelRect> GradientPixelRect(float widthTwips, float heightTwips,
                                           float twipsPerPixelX, float twipsPerPixelY);

} // namespace skein
