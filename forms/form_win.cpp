#include "forms/form_win.h"

#include "base/scope_exit.h"
#include "base/system_error_win.h"
#include "base/wide_text_win.h"
#include "forms/do_events_win.h"
#include "forms/dpi_change.h"
#include "forms/dpi_win.h"
#include "forms/drawing_color_win.h"
#include "forms/menu_win.h"
#include "forms/mouse_buttons.h"
#include "forms/screen_win.h"
#include "forms/timer_win.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace skein::forms {

namespace {
void FillWith(HDC dc, const RECT& area, COLORREF color) {
    const COLORREF old = SetBkColor(dc, DrawingColor(color));
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

// The rectangle a WM_DPICHANGED points to, copied without touching the pointer itself: a
// message from another program may point anywhere, and ReadProcessMemory fails where a
// plain read would fault. No value when it cannot be read.
std::optional<RECT> ReadSuggestedRect(LPARAM lParam) {
    RECT rect{};
    SIZE_T read = 0;
    if (lParam == 0 ||
        !ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(lParam), &rect,
                           sizeof rect, &read) ||
        read != sizeof rect)
        return std::nullopt;
    return rect;
}

// A visible, enabled top-level window of the thread of `disabled` (the modal window that
// disabled it), or `disabled` itself when there is none.
HWND EnabledWindowOfThread(HWND disabled) {
    struct Search {
        HWND found;
    } search{disabled};
    EnumThreadWindows(
        GetWindowThreadProcessId(disabled, nullptr),
        [](HWND hwnd, LPARAM param) -> BOOL {
            if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd))
                return TRUE;
            reinterpret_cast<Search*>(param)->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first control of `form`, in the order they were made, that Tab would stop at.
HWND FirstTabStop(HWND form) {
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED))
            return child;
    }
    return nullptr;
}
} // namespace

Form::Form(App& app, const FormDesign& design)
    : app_(app), fontDesign_(design.font), font_(design.font, SystemDpi()),
      formGeometry_(OwnGeometry(),
                    design.sizeIsClientArea ? std::optional<TwipsRect>(design.place) : std::nullopt,
                    design.style, design.exStyle),
      backColor_(design.backColor), foreColor_(design.foreColor), centred_(design.centred),
      dialogKeys_(design.dialogKeys) {
    icon_ = LoadIconW(app.hInstance(), MAKEINTRESOURCEW(design.iconResource));
    if (!icon_)
        icon_ = LoadIcon(nullptr, IDI_APPLICATION);
    RegisterClassOnce(design.className, app.hInstance(), icon_, LoadCursor(nullptr, IDC_ARROW));
    CheckWin32(Create(design.className, design.exStyle, design.style | WS_CLIPCHILDREN,
                      design.caption, nullptr, formGeometry_.OuterPlace(design.place, Dpi()),
                      app.hInstance()),
               "the window could not be created");
    // Made at the system DPI; the monitor it is made on may have another. The controls come
    // after this, each at the form's DPI from the start.
    if (const int dpi = app.DpiOf(hWnd()); dpi != Dpi()) {
        ApplyDpi(dpi);
        const TwipsRect place = formGeometry_.OuterPlace(design.place, dpi);
        Move(place.left, place.top, place.width, place.height);
    }
    SetIcon(icon_);
}

void Form::ApplyDpi(int dpi) {
    formGeometry_.SetDpi(dpi);
    font_ = Font(fontDesign_, dpi);
}

void Form::HandleDpiChanged(int dpi, const RECT& suggested) {
    // The controls still hold the old font: it goes only when they have the new one.
    const Font old = std::exchange(font_, Font(fontDesign_, dpi));
    formGeometry_.ChangeDpi(dpi, suggested, font_.get());
    if (loaded_)
        Raise(OnDpiChanged);
}

Form::~Form() {
    DestroyWithoutEvents();
}

void Form::Load() {
    loaded_ = true;
    Raise(OnLoad);
}

void Form::Show() {
    if (!hWnd())
        return;
    if (centred_) {
        centred_ = false;
        Centre();
    }
    shown_ = true;
    ShowWindow(hWnd(), SW_SHOW);
    UpdateWindow(hWnd());
}

void Form::Centre() {
    const float width = Width();
    const float height = Height();
    // The screen's size is at the system DPI, the form's at its own.
    const TwipsRect size = SizeInPlaceUnits({0, 0, width, height}, Factors());
    Move((Screen::Width() - size.width) / 2, (Screen::Height() - size.height) / 2, width, height);
}

void Form::ShowModal() {
    if (!hWnd())
        return;
    DisableOtherWindows();
    Show();
    // A WM_QUIT means the program is ending: that is for the outer loop.
    if (const std::optional<int> quit = PumpMessagesWhile([this] { return hWnd() != nullptr; }))
        PostQuitMessage(*quit);
    EnableDisabledWindows();
}

void Form::DisableOtherWindows() {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* self = reinterpret_cast<Form*>(param);
            if (hwnd != self->hWnd() && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
                EnableWindow(hwnd, FALSE);
                self->disabledByModal_.push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
}

void Form::EnableDisabledWindows() noexcept {
    for (HWND hwnd : disabledByModal_)
        if (IsWindow(hwnd))
            EnableWindow(hwnd, TRUE);
    disabledByModal_.clear();
}

void Form::Unload(UnloadMode mode) {
    if (!hWnd())
        return;
    if (loaded_ && !queryingUnload_) {
        queryingUnload_ = true;
        const auto done = scope_exit([this] { queryingUnload_ = false; });
        int cancel = 0;
        Raise(OnQueryUnload, cancel, mode);
        if (cancel != 0 || !hWnd())
            return;
    }
    DestroyWithoutEvents();
}

void Form::DestroyWithoutEvents() noexcept {
    loaded_ = false;
    // Before the window goes: the owner must be enabled again to take the activation back,
    // or the system hands it to another program.
    EnableDisabledWindows();
    DestroyNow();
}

std::string Form::Caption() const {
    return Text();
}

void Form::SetCaption(const std::string& caption) {
    SetWindowTextW(hWnd(), Widen(caption).c_str());
}

void Form::SetBackColor(COLORREF color) {
    backColor_ = color;
    if (hWnd())
        RedrawWindow(hWnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Form::SetIcon(HICON icon) {
    icon_ = icon;
    if (hWnd()) {
        SendMessageW(hWnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(hWnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
}

MenuItem* Form::PopupMenu(Menu& menu) {
    POINT at{};
    GetCursorPos(&at);
    return PopupMenuAtScreen(menu, at);
}

MenuItem* Form::PopupMenu(Menu& menu, float x, float y) {
    const TwipsPerPixel f = SizeFactor();
    POINT at{TwipsToPixels(x, f.x), TwipsToPixels(y, f.y)};
    ClientToScreen(hWnd(), &at);
    return PopupMenuAtScreen(menu, at);
}

bool Form::CanShowMenu() const {
    return hWnd() && IsWindowEnabled(hWnd()) && !menuShowing_;
}

MenuItem* Form::PopupMenuAtScreen(Menu& menu, POINT at) {
    if (!CanShowMenu())
        return nullptr;
    // Without being the foreground window the menu would stay open when the user clicks
    // elsewhere.
    SetForegroundWindow(hWnd());
    UINT chosen = 0;
    {
        menuShowing_ = true;
        const auto closed = scope_exit([this] { menuShowing_ = false; });
        chosen = static_cast<UINT>(TrackPopupMenuEx(
            menu.hMenu(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, at.x, at.y,
            hWnd(), nullptr));
    }
    // The documented companion of SetForegroundWindow + TrackPopupMenu: makes the next
    // pop-up open and close normally.
    PostMessageW(hWnd(), WM_NULL, 0, 0);
    MenuItem* item = menu.FindById(chosen);
    if (item)
        Raise(item->OnClick);
    return item;
}

void Form::TakeForeground() {
    if (!hWnd())
        return;
    // HWND_TOP keeps the band: it never makes a window topmost, nor takes that from one.
    SetWindowPos(hWnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND target = hWnd();
    if (!IsWindowEnabled(target))
        target = EnabledWindowOfThread(target);
    // Not examined: where the system refuses the foreground, it flashes the window instead,
    // and the window is at the top of its band all the same.
    SetForegroundWindow(target);
    if (target == hWnd())
        SetFocus(hWnd());
}

Form* Form::DialogOf(HWND window) noexcept {
    auto* form = dynamic_cast<Form*>(Window::FromHandle(GetAncestor(window, GA_ROOT)));
    return form && form->dialogKeys_ ? form : nullptr;
}

void Form::PaintBackgroundUnder(HDC target, const RECT& area) const {
    FillWith(target, RECT{0, 0, area.right - area.left, area.bottom - area.top}, backColor_);
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A registered message has no constant to switch on; 0 (never registered) is WM_NULL.
    if (msg == app_.ComeForwardMessage() && msg != 0)
        return HandleComeForward();
    if (dialogKeys_ && HandleDialogMessage(msg, wParam, lParam))
        return 0;
    switch (msg) {
    case WM_ERASEBKGND:
        return HandleEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_SIZE:
        return HandleSize();
    case WM_CLOSE:
        return HandleClose();
    case WM_ENDSESSION:
        return HandleEndSession(wParam);
    case WM_TIMER:
        return HandleTimer(wParam);
    case WM_DPICHANGED:
        return HandleDpiMessage(wParam, lParam);
    case WM_CONTEXTMENU:
        if (HandleContextMenu(lParam))
            return 0;
        break;
    case WM_SYSCOLORCHANGE:
        RaiseIfLoaded(OnSysColorChange);
        break;
    case WM_DISPLAYCHANGE:
        RaiseIfLoaded(OnDisplayChanged);
        break;
    case WM_KEYDOWN:
        HandleKeyDown(wParam);
        break;
    default:
        break;
    }
    return Container::HandleMessage(msg, wParam, lParam);
}

void Form::RaiseIfLoaded(const Event<>& event) {
    if (loaded_)
        Raise(event);
}

LRESULT Form::HandleComeForward() {
    if (AnswersComeForward())
        Raise(OnComeForward);
    return 0;
}

bool Form::HandleDialogMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        return HandleEscape(wParam, lParam);
    case WM_ACTIVATE:
        HandleActivate(wParam);
        return true;
    default:
        return false;
    }
}

bool Form::HandleEscape(WPARAM wParam, LPARAM lParam) {
    // Escape in a dialog: IsDialogMessage sends IDCANCEL, from no control (ours have no
    // ids). Closed as by the close box, which also sends WM_CLOSE.
    if (LOWORD(wParam) != IDCANCEL || lParam != 0)
        return false;
    PostMessageW(hWnd(), WM_CLOSE, 0, 0);
    return true;
}

bool Form::HandleContextMenu(LPARAM lParam) {
    // From the keyboard the position is -1, -1. From the mouse it follows a right-button
    // release that no control took (the strip of the form outside its controls): left
    // to the system, which shows nothing there.
    if (GET_X_LPARAM(lParam) != -1 || GET_Y_LPARAM(lParam) != -1 || !loaded_ || !OnContextMenu)
        return false;
    // Under a dialog (the form disabled) or under its own open menu, a request (which
    // any program can post) is refused: no menu opens there.
    if (CanShowMenu())
        Raise(OnContextMenu);
    return true;
}

LRESULT Form::HandleDpiMessage(WPARAM wParam, LPARAM lParam) {
    // Both halves carry the same DPI: Windows gives a monitor one for x and y. Any
    // program can send the message (a posted one the message step drops, but a loop
    // of the system's, a menu's or a message box's, hands it on): without a rectangle
    // that can be read, or with a DPI Windows never gives, there is nothing to go by.
    if (DpiWithinReason(HIWORD(wParam)))
        if (const std::optional<RECT> suggested = ReadSuggestedRect(lParam))
            HandleDpiChanged(HIWORD(wParam), *suggested);
    return 0;
}

LRESULT Form::HandleEraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(hWnd(), &client);
    FillWith(dc, client, backColor_);
    return 1;
}

LRESULT Form::HandleSize() {
    RaiseIfLoaded(OnResize);
    return 0;
}

LRESULT Form::HandleClose() {
    Unload(UnloadMode::ControlMenu);
    return 0;
}

LRESULT Form::HandleEndSession(WPARAM ending) {
    if (ending)
        Unload(UnloadMode::AppWindows);
    return 0;
}

void Form::HandleActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused && IsChild(hWnd(), focused))
            lastFocus_ = focused;
        return;
    }
    if (HIWORD(wParam) != 0)
        return; // minimised: nothing to focus
    const bool kept = lastFocus_ && IsWindow(lastFocus_) && IsChild(hWnd(), lastFocus_);
    if (HWND focus = kept ? lastFocus_ : FirstTabStop(hWnd()))
        SetFocus(focus);
}

bool Form::AnswersComeForward() const {
    return loaded_ && shown_;
}

void Form::HandleKeyDown(WPARAM key) {
    // Under a dialog or a message box (the form disabled), or under its own open menu, the
    // keys are theirs: one that still arrives here (posted by another program) does nothing.
    if (!loaded_ || !CanShowMenu())
        return;
    std::int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= kShiftMask;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= kCtrlMask;
    if (GetKeyState(VK_MENU) < 0)
        shift |= kAltMask;
    Raise(OnKeyDown, static_cast<std::int16_t>(key), shift);
}

LRESULT Form::HandleTimer(UINT_PTR id) {
    for (Timer* timer : timers_) {
        if (timer->Id() == id) {
            timer->Fire();
            break; // the handler may have changed the list
        }
    }
    return 0;
}

void Form::StopEveryTimer() noexcept {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM) -> BOOL {
            if (auto* form = dynamic_cast<Form*>(Window::FromHandle(hwnd)))
                for (Timer* timer : form->timers_)
                    timer->Stop();
            return TRUE;
        },
        0);
}

void Form::AddTimer(Timer& timer) {
    timers_.push_back(&timer);
}

void Form::RemoveTimer(Timer& timer) noexcept {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
}

} // namespace skein::forms
