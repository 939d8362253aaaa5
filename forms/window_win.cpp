#include "forms/window_win.h"

#include "base/product_identity.h"
#include "base/system_error_win.h"
#include "base/wide_text_win.h"
#include "forms/fatal_error_win.h"
#include "forms/screen_win.h"

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

namespace skein::forms {

namespace {
// The window's object, for our own classes and for subclassed system controls alike.
constexpr const wchar_t* kObjectProperty = kWindowObjectProperty;

float NonNegative(float v) {
    return v > 0.0f ? v : 0.0f;
} // NaN too becomes 0
} // namespace

Window* Window::FromHandle(HWND hwnd) noexcept {
    return hwnd ? static_cast<Window*>(GetPropW(hwnd, kObjectProperty)) : nullptr;
}

Window::Window() : ownFactor_(Screen::Factor()) {}

bool Window::IsChildWindow() const {
    return hWnd() && (GetWindowLongPtrW(hWnd(), GWL_STYLE) & WS_CHILD) != 0;
}

TwipsPerPixel Window::SizeFactor() const {
    if (IsChildWindow())
        if (const Window* parent = FromHandle(GetAncestor(hWnd(), GA_PARENT)))
            return parent->SizeFactor();
    return ownFactor_;
}

WindowFactors Window::Factors() const {
    if (IsChildWindow()) {
        const TwipsPerPixel f = SizeFactor();
        return {f, f};
    }
    return {Screen::Factor(), ownFactor_};
}

void Window::RegisterClassOnce(const char* className, HINSTANCE instance, HICON icon,
                               HCURSOR cursor) {
    const std::wstring name = Widen(className);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, name.c_str(), &existing))
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Window::WindowProc;
    wc.hInstance = instance;
    wc.hIcon = icon;
    wc.hIconSm = icon;
    wc.hCursor = cursor;
    wc.lpszClassName = name.c_str();
    // A class that appeared in between is what we wanted anyway; any other failure leaves
    // no window to make, which is the program's end like any other failed start-up.
    if (!RegisterClassExW(&wc)) {
        const DWORD error = GetLastError();
        if (error != ERROR_CLASS_ALREADY_EXISTS)
            throw std::runtime_error(DescribeSystemError(
                ("the window class " + std::string(className) + " could not be registered").c_str(),
                error));
    }
}

bool Window::Create(const char* className, DWORD exStyle, DWORD style, const std::string& text,
                    HWND parent, const TwipsRect& place, HINSTANCE instance) {
    DestroyNow();
    const TwipsRect asked{place.left, place.top, NonNegative(place.width),
                          NonNegative(place.height)};
    WindowFactors factor{Screen::Factor(), ownFactor_};
    if (style & WS_CHILD) {
        // A child is laid out at its form's DPI, all four sides.
        if (const Window* owner = FromHandle(parent))
            ownFactor_ = owner->SizeFactor();
        factor = {ownFactor_, ownFactor_};
    }
    placement_.Remember(asked, factor);
    const PixelRect p = WindowPixelsSaturated(asked, factor);
    HWND created =
        CreateWindowExW(exStyle, Widen(className).c_str(), Widen(text).c_str(), style, p.left,
                        p.top, p.width, p.height, parent, nullptr, instance, this);
    if (!created)
        return false;
    if (!hwnd_) {
        // A system class: it never saw our WM_NCCREATE, so subclass it now.
        hwnd_ = created;
        SetPropW(created, kObjectProperty, this);
        systemProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            created, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::WindowProc)));
    }
    return true;
}

Window::~Window() {
    DestroyNow();
}

void Window::DestroyNow() noexcept {
    // DestroyWindow ends in WM_NCDESTROY, which detaches the handle from this object;
    // should the system refuse, the object lets go of the window all the same.
    if (hwnd_)
        DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

void Window::Detach() noexcept {
    RemovePropW(hwnd_, kObjectProperty);
    hwnd_ = nullptr;
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self) {
            self->hwnd_ = hwnd;
            SetPropW(hwnd, kObjectProperty, self);
        }
    } else {
        self = FromHandle(hwnd);
    }
    if (!self)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    return Dispatch(self, msg, wParam, lParam);
}

LRESULT Window::Dispatch(Window* self, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        const LRESULT result = self->DefaultHandling(msg, wParam, lParam);
        self->Detach();
        return result;
    }
    // No exception may cross into the system's code that called us.
    try {
        return self->HandleMessage(msg, wParam, lParam);
    } catch (const std::exception& e) {
        ReportFatalError(e.what());
    } catch (...) {
        ReportFatalError("unknown error");
    }
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefaultHandling(msg, wParam, lParam);
}

LRESULT Window::DefaultHandling(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (systemProc_)
        return CallWindowProcW(systemProc_, hWnd(), msg, wParam, lParam);
    return DefWindowProcW(hWnd(), msg, wParam, lParam);
}

bool Window::HandleReflected(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

PixelRect Window::ActualPixels() const {
    RECT r{};
    GetWindowRect(hWnd(), &r);
    if (GetWindowLongPtrW(hWnd(), GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetAncestor(hWnd(), GA_PARENT), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

TwipsRect Window::Place() const {
    if (!hWnd())
        return {};
    return placement_.Resolve(ActualPixels(), Factors());
}

TwipsShift Window::PlaceShift() const {
    TwipsShift shift;
    if (!hWnd())
        return shift;
    const WindowFactors factors = Factors();
    const PixelRect pixels = ActualPixels();
    const TwipsRect twips = placement_.Resolve(pixels, factors);
    // Measured in the place's scale, given in the scale of what lies inside the window.
    shift.x = Rescaled(ShiftOf(twips.left, pixels.left, factors.place.x), factors.place.x,
                       factors.size.x);
    shift.y =
        Rescaled(ShiftOf(twips.top, pixels.top, factors.place.y), factors.place.y, factors.size.y);
    if (IsChildWindow()) {
        if (const Window* parent = FromHandle(GetAncestor(hWnd(), GA_PARENT))) {
            const TwipsShift outer = parent->PlaceShift();
            shift.x += outer.x;
            shift.y += outer.y;
        }
    }
    return shift;
}

void Window::Move(float left, float top, float width, float height) {
    if (!hWnd())
        return;
    const TwipsRect asked{left, top, NonNegative(width), NonNegative(height)};
    const WindowFactors factor = Factors();
    // Remembered before the call: the WM_SIZE it sends may run a layout that reads it.
    placement_.Remember(asked, factor);
    const PixelRect p = WindowPixelsSaturated(asked, factor);
    SetWindowPos(hWnd(), nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::SetLeft(float left) {
    TwipsRect r = Place();
    Move(left, r.top, r.width, r.height);
}

void Window::SetTop(float top) {
    TwipsRect r = Place();
    Move(r.left, top, r.width, r.height);
}

void Window::SetWidth(float width) {
    TwipsRect r = Place();
    Move(r.left, r.top, width, r.height);
}

void Window::SetHeight(float height) {
    TwipsRect r = Place();
    Move(r.left, r.top, r.width, height);
}

bool Window::Visible() const {
    return hWnd() && (GetWindowLongPtrW(hWnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void Window::SetVisible(bool visible) {
    if (hWnd())
        ShowWindow(hWnd(), visible ? SW_SHOWNA : SW_HIDE);
}

std::string Window::Text() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hWnd())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(hWnd(), text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

LRESULT Container::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
        if (Window* child = FromHandle(reinterpret_cast<HWND>(lParam)); child && child != this) {
            LRESULT result = 0;
            if (child->HandleReflected(msg, wParam, lParam, result))
                return result;
        }
        break;
    default:
        break;
    }
    return DefaultHandling(msg, wParam, lParam);
}

} // namespace skein::forms
