// Form_Resize's rules: the minimum size it forces, where Picture2 goes at the size in force,
// and where the three captions go so that none covers another or is cut by the window's
// edge. The window code applies them in Form_Resize's order: raise the width (which lays
// the window out again) and repaint, the same for the height, then read the size again and
// apply WindowLayout and CaptionPlaces. All values are twips.
#pragma once

#include "base/rect.h"

#include <optional>

namespace skein::meter {

// Neither Form_Resize nor a step of a corner resize leaves a side shorter than this.
inline constexpr float kMinimumWindowSize = 500.0f;
inline constexpr float kCaptionMinWidth = 1560.0f;
inline constexpr float kCaptionMinHeight = 660.0f;
inline constexpr float kBottomStrip = 30.0f;
inline constexpr float kLabel10RightMargin = 150.0f;
inline constexpr float kLabel1BottomOffset = 350.0f;
// Label9's left and top edges and Label1's left edge, as designed.
inline constexpr float kCaptionInset = 120.0f;
// The least space between two captions side by side, about a space and a half of their
// font, so that "D:…kb" and "U:…kb" never read as one figure.
inline constexpr float kCaptionGap = 60.0f;

// The size to set instead when a width or height is below the minimum; no value when it
// may stay. A size that is not a number is raised as well.
std::optional<float> RaisedToMinimum(float size);

// Both limits are inclusive. Below them PlaceCaptions leaves every caption out.
bool CaptionsVisible(float windowWidth, float windowHeight);

struct WindowLayout {
    // Picture2 sits at 0, 0.
    float pictureWidth = 0.0f;
    float pictureHeight = 0.0f;
};

WindowLayout LayoutFor(float windowWidth, float windowHeight);

// A caption's size, fitted to its text by the window, which alone can measure it.
struct CaptionSize {
    float width = 0.0f;
    float height = 0.0f;
};

struct CaptionSizes {
    CaptionSize label9;  // download, top left
    CaptionSize label10; // upload, top right
    CaptionSize label1;  // graph maximum, bottom left
};

struct CaptionPlace {
    bool visible = false;
    float left = 0.0f;
    float top = 0.0f;
};

struct CaptionPlaces {
    CaptionPlace label9;
    CaptionPlace label10;
    CaptionPlace label1;
};

// Where each caption goes inside Picture2 (the window less its bottom strip), placed in
// the order Label9, Label10, Label1, each clear of those before it: side by side with at
// least kCaptionGap between them, or one wholly above the other.
// - Each keeps its designed place where that lies inside and clear: Label9 at 120, 120;
//   Label10 on the same line, its right edge 150 from the window's; Label1 at 120,
//   350 above the window's bottom edge.
// - Label10 that would come too close to Label9 takes the line under it, its right edge
//   still 150 from the window's.
// - Label1 that would overlap either goes down just below it.
// - A caption reaching past the left or right edge moves in just far enough.
// - A caption that finds no such place is left out whole (Label1 first, being placed last);
//   one that is left out keeps its designed place.
// All three are left out below the size that shows captions.
CaptionPlaces PlaceCaptions(float windowWidth, float windowHeight, const CaptionSizes& sizes);

} // namespace skein::meter
