#include "forms/form_win.h"

#include "base/wide_text_win.h"
#include "forms/menu_win.h"
#include "forms/screen_win.h"
#include "forms/timer_win.h"

#include <algorithm>
#include <stdexcept>

namespace skein::forms {

namespace {
void FillWith(HDC dc, const RECT& area, COLORREF color) {
    const COLORREF old = SetBkColor(dc, DrawingColor(color));
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

TwipsRect OuterPlace(const FormDesign& d) {
    if (!d.sizeIsClientArea)
        return d.place;
    const TwipsPerPixel f = Screen::Factor();
    const PixelRect client = ToPixelsSaturated(d.place, f);
    RECT outer{0, 0, client.width, client.height};
    AdjustWindowRectEx(&outer, d.style, FALSE, d.exStyle);
    TwipsRect place = d.place;
    place.width += PixelsToTwips((outer.right - outer.left) - client.width, f.x);
    place.height += PixelsToTwips((outer.bottom - outer.top) - client.height, f.y);
    return place;
}
} // namespace

Form::Form(App& app, const FormDesign& design)
    : app_(app), font_(design.font), backColor_(design.backColor), foreColor_(design.foreColor),
      centred_(design.centred) {
    icon_ = LoadIconW(app.hInstance(), MAKEINTRESOURCEW(design.iconResource));
    if (!icon_)
        icon_ = LoadIcon(nullptr, IDI_APPLICATION);
    RegisterClassOnce(design.className, app.hInstance(), icon_, LoadCursor(nullptr, IDC_ARROW));
    if (!Create(design.className, design.exStyle, design.style | WS_CLIPCHILDREN, design.caption,
                nullptr, OuterPlace(design), app.hInstance()))
        throw std::runtime_error("the window could not be created");
    SetIcon(icon_);
}

Form::~Form() {
    Close();
}

void Form::Load() {
    loaded_ = true;
    Form_Load();
}

void Form::Show() {
    if (!hWnd())
        return;
    if (centred_) {
        centred_ = false;
        Centre();
    }
    ShowWindow(hWnd(), SW_SHOW);
    UpdateWindow(hWnd());
}

void Form::Centre() {
    const float width = Width();
    const float height = Height();
    Move((Screen::Width() - width) / 2, (Screen::Height() - height) / 2, width, height);
}

void Form::ShowModal() {
    if (!hWnd())
        return;
    DisableOtherWindows();
    Show();
    MSG msg{};
    while (hWnd()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The program is ending: leave that to the outer loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1)
            break;
        if (!IsDialogMessageW(hWnd(), &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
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
        struct Running {
            bool& flag;
            ~Running() { flag = false; }
        } running{queryingUnload_};
        int cancel = 0;
        Form_QueryUnload(cancel, mode);
        if (cancel != 0 || !hWnd())
            return;
    }
    Close();
}

void Form::Close() noexcept {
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
    if (!hWnd())
        return nullptr;
    POINT at{};
    GetCursorPos(&at);
    // Without being the foreground window the menu would stay open when the user clicks
    // elsewhere.
    SetForegroundWindow(hWnd());
    const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
        menu.hMenu(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, at.x, at.y,
        hWnd(), nullptr));
    // The documented companion of SetForegroundWindow + TrackPopupMenu: makes the next
    // pop-up open and close normally.
    PostMessageW(hWnd(), WM_NULL, 0, 0);
    MenuItem* item = menu.FindById(chosen);
    if (item && item->Click)
        item->Click();
    return item;
}

void Form::PaintBackgroundUnder(HDC target, const RECT& area) const {
    FillWith(target, RECT{0, 0, area.right - area.left, area.bottom - area.top}, backColor_);
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ERASEBKGND:
        return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_CLOSE:
        Unload(UnloadMode::ControlMenu);
        return 0;
    case WM_ENDSESSION:
        if (wParam)
            Unload(UnloadMode::AppWindows);
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    default:
        return Container::HandleMessage(msg, wParam, lParam);
    }
}

LRESULT Form::OnEraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(hWnd(), &client);
    FillWith(dc, client, backColor_);
    return 1;
}

void Form::OnSize() {
    if (loaded_)
        Form_Resize();
}

void Form::OnTimer(UINT_PTR id) {
    for (Timer* timer : timers_) {
        if (timer->Id() == id) {
            timer->Fire();
            return; // the handler may have changed the list
        }
    }
}

void Form::AddTimer(Timer& timer) {
    timers_.push_back(&timer);
}

void Form::RemoveTimer(Timer& timer) noexcept {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
}

} // namespace skein::forms
