/*
 * Derives the forced minimum, the caption visibility and the positions from the sizes passed in;
 * it keeps no state, so the caller must pass the size in force.
 */
#include "meter/layout.h"

namespace skein::meter {

std::optional<float> RaisedToMinimum(float size) {
    if (size >= kMinimumWindowSize)
        return std::nullopt;
    return kMinimumWindowSize;
}

bool CaptionsVisible(float windowWidth, float windowHeight) {
    return windowWidth >= kCaptionMinWidth && windowHeight >= kCaptionMinHeight;
}

WindowLayout LayoutFor(float windowWidth, float windowHeight, float label10Width) {
    WindowLayout layout;
    layout.captionsVisible = CaptionsVisible(windowWidth, windowHeight);
    layout.pictureWidth = windowWidth;
    layout.pictureHeight = windowHeight - kBottomStrip;
    // A 2715 wide window and a 600 wide label give 1965.
    layout.label10Left = windowWidth - kLabel10RightMargin - label10Width;
    layout.label1Top = windowHeight - kLabel1BottomOffset;
    return layout;
}

} // namespace skein::meter
