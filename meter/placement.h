// Where the window opens: the defaults of the stored place, and the corrections that bring
// a stored place and size back onto a monitor. All places and sizes are twips.
#pragma once

#include "base/rect.h"

namespace skein::meter {

// Default of "x": the right edge 1000 twips left of the primary screen's right edge,
// measured with the width in force before "x1" is applied.
float DefaultLeft(float screenWidth, float currentWidth);
// Default of "y": the top edge 3000 twips above the primary screen's bottom edge.
float DefaultTop(float screenHeight);

// Size a corrected width or height falls back to.
inline constexpr float kFallbackSize = 2000.0f;

// The six start-up corrections, in order, each seeing the results of the ones before,
// against `monitor`: the whole rectangle of the monitor that holds the stored place (or
// the one nearest to it), in twips on the virtual screen. Relative to the monitor's
// origin: a left or top edge before the monitor, or one that lets the window reach past
// its far edge, goes to the monitor's edge; a width beyond the monitor or a height beyond
// 90 % of it becomes 2000. Comparisons are strict on 32-bit floats, right-hand sides
// rounded to float first; on a monitor at 0, 0 the limits are the monitor's size alone.
// A place that is not a number fails every test the way an out-of-range one would.
//
// The place (left, top) and the monitor are twips at the system DPI, the size (width,
// height, and the 2000 it may become) twips at the window's own DPI, as `factors` say; the
// size is compared in the place's scale, the same pixels. With both scales equal (every
// monitor at the system DPI) the size is compared exactly as it is.
TwipsRect CorrectPlace(TwipsRect place, const TwipsRect& monitor,
                       const WindowFactors& factors = {});

// The one test of "on the screen", at start-up and after a display change alike: whether
// the start-up corrections above leave the place and size as they are on `monitor`, the
// whole monitor that holds the place (not its work area: a place over a taskbar is on the
// screen). A place or size that is not a number is not.
bool OnTheScreen(const TwipsRect& place, const TwipsRect& monitor,
                 const WindowFactors& factors = {});

// Whether the window lies wholly on the monitor (or its work area), edges included (scales
// as above).
bool WhollyOn(const TwipsRect& place, const TwipsRect& monitor, const WindowFactors& factors = {});

// The place nearest `place` where the window lies wholly on `workArea`: each edge moved no
// further than it must, the size unchanged. A window wider (or taller) than the work area
// keeps its left (top) edge on the area's. A place that is not a number goes to the area's
// corner. Not one of the start-up corrections: what a second start and a display change
// use, and neither writes the place it gives.
TwipsRect OntoWorkArea(const TwipsRect& place, const TwipsRect& workArea,
                       const WindowFactors& factors = {});

// Where a display change takes the window: to the place the user chose (`chosen`, with the
// window's size) while it is on the screen (OnTheScreen, on `monitor`, the monitor that
// holds it or the nearest one), else the shortest way onto that monitor's work area
// (`workArea`). So a display change that changes nothing moves nothing, and a resolution
// that comes and goes, or a monitor that sleeps or is unplugged for a while, never moves
// the place the user chose for good.
TwipsRect PlaceAfterDisplayChange(const TwipsRect& chosen, const TwipsRect& monitor,
                                  const TwipsRect& workArea, const WindowFactors& factors = {});

} // namespace skein::meter
