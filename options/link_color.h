// The colour of the dialog's links. Fixed blue is the design's, and reads well on the usual
// light face; in a high-contrast theme blue on black stands at about 2.4:1, so there the
// links take the colour the theme gives hyperlinks (COLOR_HOTLIGHT).
#pragma once

#include <cstdint>

namespace skein::options {

// 0x00BBGGRR, as COLORREF.
inline constexpr std::uint32_t kLinkBlue = 0x00FF0000;

std::uint32_t LinkColor(bool highContrast, std::uint32_t hotLight);

} // namespace skein::options
