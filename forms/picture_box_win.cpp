#include "forms/picture_box_win.h"

#include "base/product_identity.h"
#include "base/scope_exit.h"
#include "base/system_error_win.h"
#include "forms/drawing_color_win.h"
#include "forms/form_win.h"
#include "forms/screen_win.h"

#include <windowsx.h>

namespace skein::forms {

namespace {
// The button of a WM_*BUTTONDOWN or WM_*BUTTONUP.
MouseButton ButtonOf(UINT msg) {
    switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return MouseButton::Middle;
    default:
        return MouseButton::Left;
    }
}
} // namespace

PictureBox::PictureBox(Container& parent, const PictureBoxDesign& design)
    : form_(parent.OwnerForm()), backColor_(design.backColor), foreColor_(design.foreColor),
      image_(ToPixelsSaturated(design.place, parent.SizeFactor()).width,
             ToPixelsSaturated(design.place, parent.SizeFactor()).height, design.backColor),
      tabStop_(design.tabStop) {
    HINSTANCE instance = form_.app().hInstance();
    RegisterClassOnce(kPictureBoxClass, instance, nullptr, LoadCursor(nullptr, IDC_ARROW));
    CheckWin32(Create(kPictureBoxClass, design.border ? WS_EX_CLIENTEDGE : 0,
                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                          (design.tabStop ? WS_TABSTOP : 0),
                      design.name, parent.hWnd(), design.place, instance),
               "the picture box could not be created");
    HandleSize(); // the image follows the client area, which a border makes smaller
}

PictureBox::~PictureBox() {
    DestroyNow();
}

float PictureBox::TwipsPerPixelX() const {
    return SizeFactor().x;
}
float PictureBox::TwipsPerPixelY() const {
    return SizeFactor().y;
}

void PictureBox::Invalidate() {
    // Shown at the next paint (the end of the handler, or DoEvents); the labels on the box
    // repaint too, as their background is this image.
    if (hWnd())
        RedrawWindow(hWnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void PictureBox::Refresh() {
    if (hWnd())
        RedrawWindow(hWnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void PictureBox::Cls() {
    image_.Clear(backColor_);
    Invalidate();
}

void PictureBox::SetBackColor(COLORREF color) {
    backColor_ = color;
    Cls();
}

void PictureBox::Line(float x1, float y1, float x2, float y2) {
    const TwipsPerPixel f = SizeFactor();
    {
        // The DC's own pen in the colour of the moment: nothing to create or delete when
        // the colour changes, as it does twice for every sample of the graph.
        select_scope pen(image_.dc(), GetStockObject(DC_PEN));
        SetDCPenColor(image_.dc(), DrawingColor(foreColor_));
        MoveToEx(image_.dc(), TwipsToPixels(x1, f.x), TwipsToPixels(y1, f.y), nullptr);
        LineTo(image_.dc(), TwipsToPixels(x2, f.x), TwipsToPixels(y2, f.y));
    }
    Invalidate();
}

void PictureBox::SetMousePointer(MousePointer pointer) {
    // The hover code sets it on every move: only a change needs the cursor set now.
    if (pointer == pointer_)
        return;
    pointer_ = pointer;
    // WM_SETCURSOR comes only with the next move, and never while the mouse is captured:
    // show the new cursor now if the pointer is over the box.
    POINT at{};
    GetCursorPos(&at);
    HWND under = WindowFromPoint(at);
    if (GetCapture() == hWnd() || under == hWnd() || IsChild(hWnd(), under))
        ApplyCursor();
}

void PictureBox::ApplyCursor() const {
    ShowMousePointer(pointer_);
}

void PictureBox::PaintBackgroundUnder(HDC target, const RECT& area) const {
    BitBlt(target, 0, 0, area.right - area.left, area.bottom - area.top, image_.dc(), area.left,
           area.top, SRCCOPY);
}

LRESULT PictureBox::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND:
        return 1; // WM_PAINT covers every pixel from the image
    case WM_PAINT:
        return HandlePaint();
    case WM_SIZE:
        return HandleSize();
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        HandleFocusChange();
        break;
    case WM_GETDLGCODE:
        return HandleGetDlgCode(reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN:
        return HandleKeyDown(wParam, lParam);
    case WM_SETCURSOR:
        if (HandleSetCursor(lParam))
            return TRUE;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return HandleButtonDown(ButtonOf(msg), wParam, lParam);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: // not handed on to DefWindowProc: see the class comment
    case WM_MBUTTONUP:
        return HandleButtonUp(ButtonOf(msg), wParam, lParam);
    case WM_MOUSEMOVE:
        return HandleMouseMove(wParam, lParam);
    case WM_CAPTURECHANGED:
        return HandleCaptureChanged(reinterpret_cast<HWND>(lParam));
    default:
        break;
    }
    return Container::HandleMessage(msg, wParam, lParam);
}

void PictureBox::HandleFocusChange() {
    // The focus rectangle comes and goes with the next paint.
    InvalidateRect(hWnd(), nullptr, FALSE);
}

LRESULT PictureBox::HandlePaint() {
    paint_scope paint(hWnd());
    const RECT& area = paint.area();
    BitBlt(paint.dc(), area.left, area.top, area.right - area.left, area.bottom - area.top,
           image_.dc(), area.left, area.top, SRCCOPY);
    if (tabStop_ && GetFocus() == hWnd()) {
        // Drawn over the image's fresh pixels at every paint, so its XOR never builds up.
        RECT client{};
        GetClientRect(hWnd(), &client);
        InflateRect(&client, -1, -1);
        DrawFocusRect(paint.dc(), &client);
    }
    return 0;
}

LRESULT PictureBox::HandleGetDlgCode(const MSG* msg) const {
    // Enter would otherwise go to the dialog as its default button's; Space needs nothing,
    // as the dialog hands it on. Escape stays the dialog's, to close it. The dialog's own
    // message step asks from this thread; a pointer sent from another thread or process
    // is not read, as it may point anywhere.
    if (!tabStop_ || !msg || InSendMessage())
        return 0;
    return msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN ? DLGC_WANTMESSAGE : 0;
}

LRESULT PictureBox::HandleKeyDown(WPARAM key, LPARAM flags) {
    // Bit 30: the key was down already, a repeat of a key held: one click per press.
    const bool repeat = (flags & (LPARAM{1} << 30)) != 0;
    if (tabStop_ && !repeat && (key == VK_SPACE || key == VK_RETURN))
        Raise(OnClick);
    return 0;
}

LRESULT PictureBox::HandleSize() {
    RECT client{};
    GetClientRect(hWnd(), &client);
    image_.Resize(client.right, client.bottom, backColor_);
    return 0;
}

bool PictureBox::HandleSetCursor(LPARAM lParam) {
    if (LOWORD(lParam) != HTCLIENT)
        return false;
    ApplyCursor();
    return true;
}

std::int16_t PictureBox::ShiftStateOf(WPARAM wParam) const {
    return ShiftState(static_cast<unsigned>(wParam), GetKeyState(VK_MENU) < 0);
}

PictureBox::PointerPlace PictureBox::PointerAt(LPARAM lParam) const {
    const TwipsPerPixel f = SizeFactor();
    const TwipsShift shift = PlaceShift();
    return {PointerTwips(GET_X_LPARAM(lParam), f.x, shift.x),
            PointerTwips(GET_Y_LPARAM(lParam), f.y, shift.y)};
}

LRESULT PictureBox::HandleButtonDown(MouseButton button, WPARAM wParam, LPARAM lParam) {
    if (GetCapture() != hWnd())
        SetCapture(hWnd());
    if (button == MouseButton::Left)
        leftPressedHere_ = true;
    if (OnMouseDown) {
        const PointerPlace p = PointerAt(lParam);
        OnMouseDown(ButtonBit(button), ShiftStateOf(wParam), p.x, p.y);
    }
    return 0;
}

LRESULT PictureBox::HandleButtonUp(MouseButton button, WPARAM wParam, LPARAM lParam) {
    // Released before the handler runs: a handler that opens a pop-up menu or a dialog
    // must not find the mouse still held by the box.
    if (!KeepsCaptureAfterRelease(static_cast<unsigned>(wParam)) && GetCapture() == hWnd()) {
        releasingCapture_ = true;
        const auto released = scope_exit([this] { releasingCapture_ = false; });
        ReleaseCapture();
    }
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    if (OnMouseUp) {
        const PointerPlace p = PointerAt(lParam);
        OnMouseUp(ButtonBit(button), ShiftStateOf(wParam), p.x, p.y);
    }
    if (button == MouseButton::Left && std::exchange(leftPressedHere_, false)) {
        RECT client{};
        GetClientRect(hWnd(), &client);
        if (PtInRect(&client, POINT{x, y}))
            Raise(OnClick);
    }
    return 0;
}

LRESULT PictureBox::HandleCaptureChanged(HWND newCapture) {
    if (releasingCapture_ || newCapture == hWnd())
        return 0;
    // A release after this is no click: the press was not kept to it.
    leftPressedHere_ = false;
    Raise(OnCaptureLost);
    return 0;
}

LRESULT PictureBox::HandleMouseMove(WPARAM wParam, LPARAM lParam) {
    if (OnMouseMove) {
        const PointerPlace p = PointerAt(lParam);
        OnMouseMove(HeldButtons(static_cast<unsigned>(wParam)), ShiftStateOf(wParam), p.x, p.y);
    }
    return 0;
}

} // namespace skein::forms
