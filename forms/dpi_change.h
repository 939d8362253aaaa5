// What a window makes of WM_DPICHANGED. Windows sends it with the new DPI and the
// rectangle it suggests for the window there; but any program can send it, with any DPI
// and any rectangle, or none, and the window must stay whole and on the screen.
#pragma once

#include "base/rect.h"

#include <cstdint>
#include <optional>

namespace skein::forms {

// A RECT's edges, as the message brings them.
struct SuggestedEdges {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The scales Windows offers a monitor, 100 % to 500 %: it never sends a DPI outside.
inline constexpr int kLowestDpi = 96;
inline constexpr int kHighestDpi = 480;
bool DpiWithinReason(int dpi);

// The sides in order, in 64 bits (right - left can overflow 32): anything else, an empty
// rectangle among them (another process's message arrives with it zeroed), suggests no
// place, and the window keeps its own.
bool HasArea(const SuggestedEdges& suggested);

// The suggestion as given when the system could have made it: every edge in the range a
// window's coordinates have (beyond it the system cuts the place, to -32768 for one) and
// some of it on `workArea`, that of the monitor nearest it. Otherwise it is moved onto the
// work area as far as it fits, no larger than the work area. No value without an area.
std::optional<PixelRect> SuggestionOnWorkArea(const SuggestedEdges& suggested,
                                              const PixelRect& workArea);

} // namespace skein::forms
