#include "forms/check_box_win.h"

#include "base/system_error_win.h"
#include "forms/drawing_color_win.h"
#include "forms/form_win.h"

namespace skein::forms {

CheckBox::CheckBox(Container& parent, const CheckBoxDesign& design)
    : parent_(parent), value_(design.value), foreColor_(design.foreColor) {
    // BS_CHECKBOX, not BS_AUTOCHECKBOX: the mark follows value_, set in one place.
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CHECKBOX | (design.tabStop ? WS_TABSTOP : 0);
    Form& form = parent.OwnerForm();
    CheckWin32(Create("BUTTON", 0, style, design.caption, parent.hWnd(), design.place,
                      form.app().hInstance()),
               "the check box could not be created");
    SendMessageW(hWnd(), WM_SETFONT, reinterpret_cast<WPARAM>(form.LabelFont().get()), FALSE);
    SendMessageW(hWnd(), BM_SETCHECK, value_ == CheckValue::Checked ? BST_CHECKED : BST_UNCHECKED,
                 0);
}

CheckBox::~CheckBox() {
    DestroyNow();
}

void CheckBox::SetValue(CheckValue value) {
    if (value == value_)
        return;
    // Stored before the event, so a handler that reads Value() sees the new state and one that
    // sets the same value again returns at once.
    value_ = value;
    if (hWnd())
        SendMessageW(hWnd(), BM_SETCHECK,
                     value_ == CheckValue::Checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Raise(OnClick);
}

std::string CheckBox::Caption() const {
    return Text();
}

void CheckBox::SetForeColor(COLORREF color) {
    foreColor_ = color;
    InvalidateRect(hWnd(), nullptr, TRUE);
}

bool CheckBox::HandleReflected(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND:
        // A mouse click, the space bar or BM_CLICK from outside.
        if (HIWORD(wParam) != BN_CLICKED)
            return false;
        SetValue(value_ == CheckValue::Checked ? CheckValue::Unchecked : CheckValue::Checked);
        result = 0;
        return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        result = HandleColor(reinterpret_cast<HDC>(wParam));
        return true;
    default:
        return false;
    }
}

LRESULT CheckBox::HandleColor(HDC dc) {
    const COLORREF back = DrawingColor(parent_.OwnerForm().BackColor());
    // backgroundColor_ starts at 0, which is black: without the test for a missing brush, a black
    // form would get a null one.
    if (!background_ || backgroundColor_ != back) {
        background_.reset(CreateSolidBrush(back));
        backgroundColor_ = back;
    }
    SetTextColor(dc, DrawingColor(foreColor_));
    SetBkColor(dc, back);
    return reinterpret_cast<LRESULT>(background_.get());
}

} // namespace skein::forms
