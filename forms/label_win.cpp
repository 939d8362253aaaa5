#include "forms/label_win.h"

#include "base/product_identity.h"
#include "base/system_error_win.h"
#include "base/wide_text_win.h"
#include "forms/drawing_color_win.h"
#include "forms/form_win.h"

#include <windowsx.h>

#include <utility>

namespace skein::forms {

Label::Label(Container& parent, const LabelDesign& design)
    : parent_(parent), foreColor_(design.foreColor), alignment_(design.alignment),
      autoSize_(design.autoSize), pointer_(design.pointer) {
    HINSTANCE instance = parent.OwnerForm().app().hInstance();
    RegisterClassOnce(kLabelClass, instance, nullptr, LoadCursor(nullptr, IDC_ARROW));
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (design.visible ? WS_VISIBLE : 0);
    CheckWin32(Create(kLabelClass, 0, style, design.caption, parent.hWnd(), design.place, instance),
               "the label could not be created");
    FitToText();
}

Label::~Label() {
    // The window goes while the members its message handler uses still exist.
    DestroyNow();
}

std::string Label::Caption() const {
    return Text();
}

void Label::SetCaption(const std::string& caption) {
    // WM_SETTEXT does the fitting and the repaint, for a caption set from outside too.
    SetWindowTextW(hWnd(), Widen(caption).c_str());
}

void Label::SetForeColor(COLORREF color) {
    foreColor_ = color;
    InvalidateRect(hWnd(), nullptr, FALSE);
}

void Label::SetAlignment(Alignment alignment) {
    alignment_ = alignment;
    InvalidateRect(hWnd(), nullptr, FALSE);
}

UINT Label::TextFormat() const {
    // An ampersand is shown as it is, not as an underline. Measuring and painting share these
    // flags, so the fitted size matches what is drawn.
    UINT format = DT_NOPREFIX | DT_TOP;
    switch (alignment_) {
    case Alignment::LeftJustify:
        format |= DT_LEFT;
        break;
    case Alignment::RightJustify:
        format |= DT_RIGHT;
        break;
    case Alignment::Center:
        format |= DT_CENTER;
        break;
    }
    return format;
}

void Label::FitToText() {
    if (!autoSize_ || !hWnd())
        return;
    const std::wstring text = Widen(Caption());
    RECT extent{0, 0, 0, 0};
    {
        window_dc dc(hWnd());
        select_scope font(dc.get(), parent_.OwnerForm().LabelFont().get());
        // DT_CALCRECT draws nothing and only sets extent. At 15 twips per pixel, a text of 40 by
        // 13 pixels makes the label 600 by 195 twips.
        DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent,
                  TextFormat() | DT_CALCRECT);
    }
    // The left and top edges stay where they are; only the size follows the text.
    const TwipsPerPixel f = SizeFactor();
    Move(Left(), Top(), PixelsToTwips(extent.right - extent.left, f.x),
         PixelsToTwips(extent.bottom - extent.top, f.y));
}

RECT Label::PlaceInParent() const {
    RECT r{};
    GetWindowRect(hWnd(), &r);
    MapWindowPoints(nullptr, parent_.hWnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

LRESULT Label::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCHITTEST:
        if (!OnClick)
            return HTTRANSPARENT; // the mouse goes through to the container
        break;
    case WM_SETCURSOR:
        if (HandleSetCursor(lParam))
            return TRUE;
        break;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT draws the background with the text, in one go
    case WM_PAINT:
        return HandlePaint();
    case WM_SETTEXT:
        return HandleSetText(wParam, lParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(parent_.OwnerForm().LabelFont().get());
    case WM_SETFONT:
        return HandleSetFont();
    case WM_LBUTTONDOWN:
        return HandleButtonDown();
    case WM_LBUTTONUP:
        return HandleButtonUp(lParam);
    case WM_CAPTURECHANGED:
        return HandleCaptureChanged(reinterpret_cast<HWND>(lParam));
    default:
        break;
    }
    return DefaultHandling(msg, wParam, lParam);
}

bool Label::HandleSetCursor(LPARAM lParam) {
    if (LOWORD(lParam) != HTCLIENT)
        return false;
    ShowMousePointer(pointer_);
    return true;
}

LRESULT Label::HandleSetText(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefaultHandling(WM_SETTEXT, wParam, lParam);
    FitToText();
    InvalidateRect(hWnd(), nullptr, FALSE);
    return result;
}

LRESULT Label::HandleSetFont() {
    // A label draws in its form's font, whatever it is sent: this says the form made it
    // again (at a new DPI), so the label fits itself to its text in it.
    FitToText();
    InvalidateRect(hWnd(), nullptr, FALSE);
    return 0;
}

LRESULT Label::HandleButtonDown() {
    pressed_ = true;
    SetCapture(hWnd());
    return 0;
}

LRESULT Label::HandleButtonUp(LPARAM lParam) {
    // Taken before the release: giving the mouse back is a capture change of its own.
    const bool wasPressed = std::exchange(pressed_, false);
    if (GetCapture() == hWnd())
        ReleaseCapture();
    if (wasPressed) {
        RECT client{};
        GetClientRect(hWnd(), &client);
        if (PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            Raise(OnClick);
    }
    return 0;
}

LRESULT Label::HandleCaptureChanged(HWND newCapture) {
    // Another window took the mouse (a menu, a dialog, another program): the release that
    // ends this press will not come here, and a later one starts nothing.
    if (newCapture != hWnd())
        pressed_ = false;
    return 0;
}

LRESULT Label::HandlePaint() {
    paint_scope paint(hWnd());
    RECT client{};
    GetClientRect(hWnd(), &client);
    if (client.right <= 0 || client.bottom <= 0)
        return 0;
    const std::wstring text = Widen(Caption());
    unique_hdc buffer(CreateCompatibleDC(paint.dc()));
    unique_hbitmap bitmap(CreateCompatibleBitmap(paint.dc(), client.right, client.bottom));
    if (!buffer || !bitmap)
        return 0;
    select_scope intoBuffer(buffer.get(), bitmap.get());
    parent_.PaintBackgroundUnder(buffer.get(), PlaceInParent());
    select_scope font(buffer.get(), parent_.OwnerForm().LabelFont().get());
    SetBkMode(buffer.get(), TRANSPARENT);
    SetTextColor(buffer.get(), DrawingColor(foreColor_));
    DrawTextW(buffer.get(), text.c_str(), static_cast<int>(text.size()), &client, TextFormat());
    BitBlt(paint.dc(), 0, 0, client.right, client.bottom, buffer.get(), 0, 0, SRCCOPY);
    return 0;
}

} // namespace skein::forms
