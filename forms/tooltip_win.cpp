#include "forms/tooltip_win.h"

#include "base/wide_text_win.h"

#include <commctrl.h>

#include <cstddef>
#include <utility>

namespace skein::forms {

namespace {

// The size comctl32 5.82 knows, which 6 takes as well: the system folder's file is 5.82,
// while the manifest's dependency on Common Controls 6 brings 6 to a load by bare name.
constexpr UINT kToolInfoSize = offsetof(TTTOOLINFOW, lParam) + sizeof(LPARAM);
// The longest a tip may stay up while the pointer rests (the control takes a 16-bit
// signed count of milliseconds); the default, ten times the double-click time, is gone
// before five samples have shown.
constexpr int kLongestShowMs = 32767;
// Wide enough that the control breaks lines only at "\r\n", never inside one.
constexpr int kMaxTipWidth = 32767;

TTTOOLINFOW ToolInfo(HWND tool, wchar_t* text) {
    TTTOOLINFOW info{};
    info.cbSize = kToolInfoSize;
    // The whole window is the tool; the control follows its mouse messages itself.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = GetParent(tool);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text;
    return info;
}

} // namespace

ToolTip::ToolTip(const Window& tool, LibraryLoader loader)
    : tool_(tool), loader_(std::move(loader)) {}

ToolTip::~ToolTip() = default;

void ToolTip::PointerOver() {
    if (tried_)
        return;
    tried_ = true;
    Make();
    if (!window_)
        return;
    // The move that brought the pointer here came before the control existed.
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(tool_.hWnd(), &at);
    MSG move{};
    move.hwnd = tool_.hWnd();
    move.message = WM_MOUSEMOVE;
    move.lParam = MAKELPARAM(at.x, at.y);
    move.time = static_cast<DWORD>(GetMessageTime());
    move.pt = at;
    SendMessageW(window_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

void ToolTip::Make() {
    comctl32_.emplace(L"comctl32.dll", loader_);
    const auto initCommonControlsEx =
        comctl32_->Find<decltype(&::InitCommonControlsEx)>("InitCommonControlsEx");
    if (!initCommonControlsEx)
        return;
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
    if (!initCommonControlsEx(&classes))
        return;
    // Shown whether or not the meter is the active window: it seldom is.
    window_.reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr,
                                  WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr));
    if (!window_)
        return;
    std::wstring text = Widen(text_);
    TTTOOLINFOW info = ToolInfo(tool_.hWnd(), text.data());
    if (!SendMessageW(window_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) {
        window_.reset();
        return;
    }
    SendMessageW(window_.get(), TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    SendMessageW(window_.get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(kLongestShowMs, 0));
    SendMessageW(window_.get(), TTM_ACTIVATE, active_ ? TRUE : FALSE, 0);
}

void ToolTip::SetText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    if (!window_)
        return;
    // The control keeps a copy, and redraws a tip that shows.
    std::wstring wide = Widen(text);
    TTTOOLINFOW info = ToolInfo(tool_.hWnd(), wide.data());
    SendMessageW(window_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void ToolTip::SetActive(bool active) {
    active_ = active;
    if (window_)
        SendMessageW(window_.get(), TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}

} // namespace skein::forms
