// A label: a real child window whose text is its caption (so WM_GETTEXT, screen readers
// and outside test drivers read it), sized to its text, with a transparent background: it
// paints what its container shows under it, then its text, through a buffer of its own so
// it never flickers. A label with nothing wired to OnClick lets the mouse through to its
// container, so a press on a caption counts as a press on the picture under it.
#pragma once

#include "forms/event.h"
#include "forms/mouse_pointer_win.h"
#include "forms/window_win.h"

#include <string>

namespace skein::forms {

enum class Alignment { LeftJustify = 0, RightJustify = 1, Center = 2 };

struct LabelDesign {
    std::string caption;
    TwipsRect place;
    COLORREF foreColor = 0;
    Alignment alignment = Alignment::LeftJustify;
    bool autoSize = true;
    bool visible = true;
    // Shown over a label that takes clicks.
    MousePointer pointer = MousePointer::Default;
};

class Label : public Window {
  public:
    Label(Container& parent, const LabelDesign& design);
    ~Label() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    COLORREF ForeColor() const noexcept { return foreColor_; }
    void SetForeColor(COLORREF color);
    Alignment GetAlignment() const noexcept { return alignment_; }
    void SetAlignment(Alignment alignment);
    bool AutoSize() const noexcept { return autoSize_; }

    // A left press and release both over the label, with the mouse held by it in between.
    Event<> OnClick;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    // The handlers of HandleMessage's switch; each returns the message's answer, or, where
    // it returns bool, whether it answered (false leaves the message to the system).
    bool HandleSetCursor(LPARAM lParam);
    LRESULT HandlePaint();
    LRESULT HandleSetText(WPARAM wParam, LPARAM lParam);
    LRESULT HandleSetFont();
    // A click: a press, then a release over the label while it still holds the mouse.
    LRESULT HandleButtonDown();
    LRESULT HandleButtonUp(LPARAM lParam);
    LRESULT HandleCaptureChanged(HWND newCapture);
    void FitToText();
    RECT PlaceInParent() const;
    UINT TextFormat() const;

    Container& parent_;
    COLORREF foreColor_;
    Alignment alignment_;
    bool autoSize_;
    MousePointer pointer_;
    bool pressed_ = false;
};

} // namespace skein::forms
