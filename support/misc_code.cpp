/*
 * Pure arithmetic for gradients: splits a packed colour into 16-bit channels and turns a twips
 * size into pixels.
 */
#include "support/misc_code.h"

namespace skein {

std::uint16_t ColorToVertex(std::int32_t value) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

VertexChannels ColorChannels(std::int32_t color) {
    const auto c = static_cast<std::uint32_t>(color);
    // 0x00FF8040 gives red 0x4000, green 0x8000 and blue 0xFF00; the green byte already sits in
    // the high half of its channel.
    return VertexChannels{
        ColorToVertex(static_cast<std::int32_t>((c & 0xFFu) << 8)),
        ColorToVertex(static_cast<std::int32_t>(c & 0xFF00u)),
        ColorToVertex(static_cast<std::int32_t>(((c & 0xFF0000u) >> 16) << 8)),
    };
}

std::optional<PixelRect> GradientPixelRect(float widthTwips, float heightTwips,
                                           float twipsPerPixelX, float twipsPerPixelY) {
    return ToPixelsOrNone({0.0f, 0.0f, widthTwips, heightTwips}, {twipsPerPixelX, twipsPerPixelY});
}

} // namespace skein
