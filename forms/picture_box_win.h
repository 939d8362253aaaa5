// A picture box with a persistent image: every drawing goes to an off-screen bitmap the
// size of the box (its hDC), and the screen is painted from that bitmap. Labels placed on
// it paint the image under their text. Mouse events carry button bits and twips, and the
// box keeps the mouse from a press to the release of the last held button, or until
// another window takes it (OnCaptureLost).
//
// The right button is the box's own: its release is OnMouseUp and nothing more. It is not
// handed on to the system, which would turn it into a WM_CONTEXTMENU for the form, so a
// handler that opens a menu on the release never sees a second one.
//
// A box that takes the focus (tabStop) works as a button from the keyboard: with the focus
// it shows the system's focus rectangle, and Space or Enter raises OnClick as a click does.
// Its name is its window text, never drawn: what a screen reader says for it.
#pragma once

#include "forms/event.h"
#include "forms/gradient_target_win.h"
#include "forms/mouse_buttons.h"
#include "forms/mouse_pointer_win.h"
#include "forms/persistent_image_win.h"
#include "forms/window_win.h"

#include <cstdint>
#include <string>

namespace skein::forms {

struct PictureBoxDesign {
    TwipsRect place;
    COLORREF backColor = 0x00FFFFFF;
    COLORREF foreColor = 0;
    bool border = false;  // the system's sunken border (BorderStyle 1)
    bool tabStop = false; // takes the focus with Tab, as a dialog's controls do
    std::string name{};   // the accessible name (window text)
};

// (Button, Shift, X, Y): the pressed or released button, or all held buttons for a move;
// the Shift/Ctrl/Alt bits; the pointer in twips from the box's top left corner.
using MouseEvent = Event<std::int16_t, std::int16_t, float, float>;

class PictureBox : public Container, public GradientTarget {
  public:
    PictureBox(Container& parent, const PictureBoxDesign& design);
    ~PictureBox() override;

    MouseEvent OnMouseDown;
    MouseEvent OnMouseMove;
    MouseEvent OnMouseUp;
    // A left press and release both over the box, with the mouse kept by it in between; on
    // a box that takes the focus, also Space or Enter.
    Event<> OnClick;
    // Another window took the mouse while the box held it (a menu, a dialog, another
    // program): no release will come for the buttons pressed on the box.
    Event<> OnCaptureLost;

    // GradientTarget. Width and Height are the outer size in twips.
    void Cls() override;
    float Width() const override { return Window::Width(); }
    float Height() const override { return Window::Height(); }
    HDC hDC() const override { return image_.dc(); }
    float TwipsPerPixelX() const override;
    float TwipsPerPixelY() const override;

    // A one-pixel solid line in ForeColor, in twips. The end point is not drawn (as GDI's
    // LineTo does).
    void Line(float x1, float y1, float x2, float y2);
    // Repaints the box and the labels on it from the image now.
    void Refresh();
    // Shows the image, with what was drawn on it through hDC, at the next paint.
    void Invalidate();

    COLORREF BackColor() const noexcept { return backColor_; }
    // As with the forms runtime it stands in for, a new background colour clears the image.
    void SetBackColor(COLORREF color);
    COLORREF ForeColor() const noexcept { return foreColor_; }
    void SetForeColor(COLORREF color) noexcept { foreColor_ = color; }
    MousePointer Pointer() const noexcept { return pointer_; }
    void SetMousePointer(MousePointer pointer);

    // The image's colour at a pixel, or CLR_INVALID outside it.
    COLORREF ImagePixel(int x, int y) const { return GetPixel(image_.dc(), x, y); }
    int ImageWidth() const noexcept { return image_.width(); }
    int ImageHeight() const noexcept { return image_.height(); }

    Form& OwnerForm() override { return form_; }
    void PaintBackgroundUnder(HDC target, const RECT& area) const override;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    // The handlers of HandleMessage's switch; each returns the message's answer, or, where
    // it returns bool, whether it answered (false leaves the message to the system).
    LRESULT HandlePaint();
    void HandleFocusChange();
    LRESULT HandleGetDlgCode(const MSG* msg) const;
    LRESULT HandleKeyDown(WPARAM key, LPARAM flags);
    LRESULT HandleSize();
    LRESULT HandleButtonDown(MouseButton button, WPARAM wParam, LPARAM lParam);
    LRESULT HandleButtonUp(MouseButton button, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT HandleCaptureChanged(HWND newCapture);
    bool HandleSetCursor(LPARAM lParam);
    void ApplyCursor() const;
    // The Shift/Ctrl/Alt bits of a mouse message.
    std::int16_t ShiftStateOf(WPARAM wParam) const;
    struct PointerPlace {
        float x;
        float y;
    };
    // A mouse message's pointer in twips from the twips the box's corner is kept at.
    PointerPlace PointerAt(LPARAM lParam) const;

    Form& form_;
    COLORREF backColor_;
    COLORREF foreColor_;
    PersistentImage image_;
    MousePointer pointer_ = MousePointer::Default;
    bool tabStop_;
    bool leftPressedHere_ = false;
    // The box lets go of the mouse itself: that is no loss of it.
    bool releasingCapture_ = false;
};

} // namespace skein::forms
