// A check box: the system's button control, in the form's font and on the form's
// background colour. Its value changes only through SetValue, so a click by the user and
// a value set by the program raise OnClick alike, and only when the value really changes.
#pragma once

#include "base/handles_win.h"
#include "forms/event.h"
#include "forms/window_win.h"

#include <string>

namespace skein::forms {

enum class CheckValue { Unchecked = 0, Checked = 1 };

struct CheckBoxDesign {
    std::string caption;
    TwipsRect place;
    CheckValue value = CheckValue::Unchecked;
    COLORREF foreColor = 0;
    bool tabStop = true;
};

class CheckBox : public Window {
  public:
    CheckBox(Container& parent, const CheckBoxDesign& design);
    ~CheckBox() override;

    CheckValue Value() const noexcept { return value_; }
    bool Checked() const noexcept { return value_ == CheckValue::Checked; }
    // Raises OnClick when the value differs from the one shown.
    void SetValue(CheckValue value);
    std::string Caption() const;
    COLORREF ForeColor() const noexcept { return foreColor_; }
    void SetForeColor(COLORREF color);

    Event<> OnClick;

  protected:
    bool HandleReflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    LRESULT HandleColor(HDC dc);

    Container& parent_;
    CheckValue value_;
    COLORREF foreColor_;
    unique_hbrush background_;
    COLORREF backgroundColor_ = 0;
};

} // namespace skein::forms
