#include "forms/window_win.h"

#include "base/product_identity.h"
#include "base/system_error_win.h"
#include "base/wide_text_win.h"
#include "forms/fatal_error_win.h"

#include <cstddef>
#include <exception>
#include <string>

namespace skein::forms {

namespace {
// The window's object, for our own classes and for subclassed system controls alike.
constexpr const wchar_t* kObjectProperty = kWindowObjectProperty;
} // namespace

Window* Window::FromHandle(HWND hwnd) noexcept {
    return hwnd ? static_cast<Window*>(GetPropW(hwnd, kObjectProperty)) : nullptr;
}

Window::Window() = default;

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
            ThrowSystemError(
                ("the window class " + std::string(className) + " could not be registered").c_str(),
                error);
    }
}

bool Window::Create(const char* className, DWORD exStyle, DWORD style, const std::string& text,
                    HWND parent, const TwipsRect& place, HINSTANCE instance) {
    DestroyNow();
    const PixelRect p = geometry_.PixelsToCreate(place, style, parent);
    HWND created =
        CreateWindowExW(exStyle, Widen(className).c_str(), Widen(text).c_str(), style, p.left,
                        p.top, p.width, p.height, parent, nullptr, instance, this);
    if (!created)
        return false;
    if (!hwnd_) {
        // A system class: it never saw our WM_NCCREATE, so subclass it now, by swapping its
        // procedure for ours (DefaultHandling calls the system's). Not SetWindowSubclass:
        // that is comctl32's, no KnownDLL, which the program would have to load from the
        // system folder for this alone; and as nothing else subclasses these controls (the
        // tooltip subclasses only the picture box it covers, a class of our own), there is
        // no chain of subclasses to keep in order.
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
