// Picture2's mouse handling as a state machine with no window: a left press moves the
// window, or resizes it from the bottom-right corner zone; any release ends the drag and
// says what to store; a right release opens the menu; a cancel (the mouse taken by another
// window, the menu opened from the keyboard) ends the drag as a release would, without the
// menu. The window code carries out the returned actions. Positions are twips relative to
// Picture2's top-left corner.
#pragma once

#include "base/rect.h"
#include "forms/mouse_buttons.h"
#include "meter/layout.h"

#include <cstdint>
#include <variant>

namespace skein::meter {

// Button bits as the mouse events give them.
using forms::kLeftButton;
using forms::kMiddleButton;
using forms::kRightButton;

inline constexpr float kCornerZoneSide = 100.0f;
// The pause after each resize step.
inline constexpr int kResizeStepPauseMs = 100;

// The 100 x 100 square at Picture2's bottom-right: strictly right of width - 100 and
// strictly below height - 100, with both limits worked out as 32-bit floats.
bool InCornerZone(float x, float y, float pictureWidth, float pictureHeight);

enum class Cursor { Default, Corner };

struct NoAction {};
// Picture2's mouse pointer (hover: no drag with the left button alone).
struct SetCursor {
    Cursor cursor = Cursor::Default;
};
// Place the window's top-left corner here; size unchanged.
struct MoveTo {
    float left = 0.0f;
    float top = 0.0f;
};
// Resize step: left and top unchanged, then refresh Picture2 from its image and pause
// kResizeStepPauseMs.
struct ResizeTo {
    float width = 0.0f;
    float height = 0.0f;
};
using MoveAction = std::variant<NoAction, SetCursor, MoveTo, ResizeTo>;

// The size a corner resize asks for with the window's bottom-right corner at (x, y) from
// its top-left: that size, each side raised to the minimum (a side that is not a number
// too). What a resize step takes, from the pointer or from the keyboard.
ResizeTo CornerResize(float x, float y);

enum class DragEnd {
    None,
    // Write the window's left and top under "x" and "y".
    SavePlace,
    // Default cursor, write width and height under "x1" and "y1", clear and repaint.
    SaveSize,
};

struct ReleaseAction {
    DragEnd end = DragEnd::None;
    // After the end above: show the menu with Timer2 stopped while it is open.
    bool showMenu = false;
};

class DragState {
  public:
    // Any button stores the press point; only the left one starts a drag, ending any
    // drag that was still on.
    void MouseDown(std::int16_t button, float x, float y, float pictureWidth, float pictureHeight);

    // buttons: every button held. Only the left button alone drags; anything else updates
    // the hover cursor and leaves the window standing. The pointer is twips at the window's
    // DPI, the edges at the system DPI (`factors`): the pointer's way is added as the pixels
    // it covers, so after a DPI change mid-drag the press point (the same spot of the meter
    // at every DPI) comes back under the pointer at the next move.
    MoveAction MouseMove(std::int16_t buttons, float x, float y, float pictureWidth,
                         float pictureHeight, float windowLeft, float windowTop,
                         const WindowFactors& factors = {}) const;

    // The release of any button ends a drag.
    ReleaseAction MouseUp(std::int16_t button);

    // Ends a drag that no release will end: what to store of it, as for a release. The
    // press point stays.
    DragEnd Cancel();

    bool Moving() const { return moving_; }
    bool Resizing() const { return resizing_; }
    float PressX() const { return pressX_; }
    float PressY() const { return pressY_; }

  private:
    bool moving_ = false;
    bool resizing_ = false;
    float pressX_ = 0.0f;
    float pressY_ = 0.0f;
};

} // namespace skein::meter
