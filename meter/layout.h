// Form_Resize's rules: the minimum size it forces, and where Picture2 and the captions go
// at the size in force. The window code applies them in Form_Resize's order: raise the
// width (which lays the window out again) and repaint, the same for the height, then read
// the size again and apply WindowLayout. All values are twips.
#pragma once

#include <optional>

namespace skein::meter {

// Neither Form_Resize nor a step of a corner resize leaves a side shorter than this.
inline constexpr float kMinimumWindowSize = 500.0f;
inline constexpr float kCaptionMinWidth = 1560.0f;
inline constexpr float kCaptionMinHeight = 660.0f;
inline constexpr float kBottomStrip = 30.0f;
inline constexpr float kLabel10RightMargin = 150.0f;
inline constexpr float kLabel1BottomOffset = 350.0f;

// The size to set instead when a width or height is below the minimum; no value when it
// may stay. A size that is not a number is raised as well.
std::optional<float> RaisedToMinimum(float size);

// Both limits are inclusive.
bool CaptionsVisible(float windowWidth, float windowHeight);

struct WindowLayout {
    // Applied to Label1, Label9 and Label10, in that order.
    bool captionsVisible = false;
    // Picture2 sits at 0, 0.
    float pictureWidth = 0.0f;
    float pictureHeight = 0.0f;
    // Label10's right edge 150 twips from the window's, at the label's current width.
    float label10Left = 0.0f;
    float label1Top = 0.0f;
};

WindowLayout LayoutFor(float windowWidth, float windowHeight, float label10Width);

} // namespace skein::meter
