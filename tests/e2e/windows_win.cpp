#include "tests/e2e/windows_win.h"

#include "base/wide_text_win.h"

#include <array>

namespace skein::e2e {

namespace {
// The limit is for one message: TextOf sends two, so it can take up to 6000 ms.
constexpr UINT kMessageTimeoutMs = 3000;

struct TopLevelSearch {
    std::string className;
    DWORD pid;
    bool visibleOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<TopLevelSearch*>(lParam);
    if (ClassOf(hwnd) != search->className)
        return TRUE;
    if (search->pid != 0 && ProcessOf(hwnd) != search->pid)
        return TRUE;
    if (search->visibleOnly && !IsWindowVisible(hwnd))
        return TRUE;
    search->found.push_back(hwnd);
    // TRUE keeps the enumeration going, after a match too, so that all matches are collected.
    return TRUE;
}

struct ChildSearch {
    std::string className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    if (search->className.empty() || ClassOf(hwnd) == search->className)
        search->found.push_back(hwnd);
    return TRUE;
}
} // namespace

std::string ClassOf(HWND hwnd) {
    std::array<char, 256> name{};
    const int n = GetClassNameA(hwnd, name.data(), static_cast<int>(name.size()));
    // A failed call gives n = 0 and so an empty name.
    return std::string(name.data(), n > 0 ? static_cast<size_t>(n) : 0);
}

DWORD ProcessOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

std::optional<std::string> TextOf(HWND hwnd) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                             &length))
        return std::nullopt;
    // WM_GETTEXT counts the terminator in the buffer size: for "Exit", length is 4, the buffer 5
    // and `copied` 4, so the resize drops the terminator.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied))
        return std::nullopt;
    text.resize(copied);
    return Narrow(text);
}

RECT ScreenRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

std::vector<HWND> TopLevelWindows(const std::string& className, DWORD pid, bool visibleOnly) {
    TopLevelSearch search{className, pid, visibleOnly, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> ChildWindows(HWND parent, const std::string& className) {
    ChildSearch search{className, {}};
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND VisibleWindowOf(DWORD pid, const std::string& className,
                     const std::optional<std::string>& title) {
    HWND match = nullptr;
    for (HWND hwnd : TopLevelWindows(className, pid, true)) {
        // A window whose text cannot be read gives nullopt, which never equals a given title, so
        // it is passed over.
        if (title && TextOf(hwnd) != title)
            continue;
        if (match)
            return nullptr;
        match = hwnd;
    }
    return match;
}

std::optional<MessageBoxView> ReadMessageBox(DWORD pid) {
    // With no title given, a second visible dialog of the process makes this nullptr.
    HWND box = VisibleWindowOf(pid, kDialogClass);
    if (!box)
        return std::nullopt;
    HWND textControl = GetDlgItem(box, kMessageBoxTextId);
    if (!textControl)
        return std::nullopt;
    MessageBoxView view;
    view.box = box;
    view.title = TextOf(box).value_or("");
    view.text = TextOf(textControl).value_or("");
    view.buttons = ChildWindows(box, "Button");
    return view;
}

void Click(HWND button) {
    // Returns when the time limit passes even if the handler is still busy, for instance in a
    // modal box it opened.
    SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, nullptr);
}

bool IsTopmost(HWND hwnd) {
    return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

bool IsAbove(HWND above, HWND below) {
    for (HWND h = GetWindow(above, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h == below)
            return true;
    return false;
}

} // namespace skein::e2e
