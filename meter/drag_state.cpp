/*
 * Turns mouse presses, moves and releases into actions for the window code to carry out. A press
 * records its point and picks move or resize, each move computes a new place or size from that,
 * and a release or cancel clears the drag and names what to store.
 */
#include "meter/drag_state.h"

namespace skein::meter {

bool InCornerZone(float x, float y, float pictureWidth, float pictureHeight) {
    // For a picture 2685 wide the limit is 2585: x = 2585 is outside, 2586 inside.
    const float left = pictureWidth - kCornerZoneSide;
    const float top = pictureHeight - kCornerZoneSide;
    return x > left && y > top;
}

void DragState::MouseDown(std::int16_t button, float x, float y, float pictureWidth,
                          float pictureHeight) {
    pressX_ = x;
    pressY_ = y;
    if (button != kLeftButton)
        return;
    // Clearing both first keeps at most one flag set.
    moving_ = false;
    resizing_ = false;
    if (InCornerZone(x, y, pictureWidth, pictureHeight))
        resizing_ = true;
    else
        moving_ = true;
}

namespace {

// Form_Resize's own rule: a position that is not a number is raised as well.
float AtLeastMinimum(float v) {
    // An empty result means no raise was needed, so v stands.
    return RaisedToMinimum(v).value_or(v);
}

} // namespace

ResizeTo CornerResize(float x, float y) {
    return ResizeTo{AtLeastMinimum(x), AtLeastMinimum(y)};
}

MoveAction DragState::MouseMove(std::int16_t buttons, float x, float y, float pictureWidth,
                                float pictureHeight, float windowLeft, float windowTop,
                                const WindowFactors& factors) const {
    if (buttons != kLeftButton)
        return SetCursor{InCornerZone(x, y, pictureWidth, pictureHeight) ? Cursor::Corner
                                                                         : Cursor::Default};
    if (resizing_)
        return CornerResize(x, y);
    if (moving_) {
        // In floats, from the current edges: the pointer keeps its offset from the corner.
        const float dx = Rescaled(x - pressX_, factors.size.x, factors.place.x);
        const float dy = Rescaled(y - pressY_, factors.size.y, factors.place.y);
        // The window's move brings the pointer back to its press offset, so pressX_ and pressY_
        // stay fixed: pressed at 500, now 530, left 1000 becomes 1030 at equal factors.
        return MoveTo{windowLeft + dx, windowTop + dy};
    }
    return NoAction{};
}

ReleaseAction DragState::MouseUp(std::int16_t button) {
    ReleaseAction action;
    action.end = Cancel();
    // Independent of the drag's end: one right release can both save and open the menu.
    action.showMenu = button == kRightButton;
    return action;
}

DragEnd DragState::Cancel() {
    if (moving_) {
        // Cleared before returning, so a second call yields None and nothing is stored twice.
        moving_ = false;
        return DragEnd::SavePlace;
    }
    if (resizing_) {
        resizing_ = false;
        return DragEnd::SaveSize;
    }
    return DragEnd::None;
}

} // namespace skein::meter
