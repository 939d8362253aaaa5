#include "forms/app_win.h"

#include "base/wide_text_win.h"
#include "forms/dpi_win.h"

#include <optional>

namespace skein::forms {

App::App(std::string title, HINSTANCE instance) : title_(std::move(title)), instance_(instance) {
    // Named before the call: nothing may run between the call and GetLastError.
    const std::wstring mutexName = Widen("Local\\" + title_ + ".Instance");
    HANDLE mark = CreateMutexW(nullptr, FALSE, mutexName.c_str());
    const DWORD error = GetLastError();
    instanceMark_.reset(mark);
    // Access denied: the mark exists but belongs to an instance started with other rights.
    // Any other failure (the name taken by another kind of object) leaves the question
    // open, and the program runs rather than refusing to start.
    prevInstance_ = mark ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
    comeForwardMessage_ = RegisterWindowMessageW(Widen(kComeForwardMessage).c_str());
}

namespace {
// The session a process runs in; nothing when it cannot be asked (another user's process).
std::optional<DWORD> SessionOf(DWORD processId) {
    DWORD session = 0;
    if (!ProcessIdToSessionId(processId, &session))
        return std::nullopt;
    return session;
}
} // namespace

bool App::AskPreviousInstanceForward(const char* className) const {
    if (comeForwardMessage_ == 0)
        return false;
    const std::wstring wideClass = Widen(className);
    const DWORD self = GetCurrentProcessId();
    const std::optional<DWORD> session = SessionOf(self);
    // Our own window of that class (made, not yet shown) is skipped.
    for (HWND window = FindWindowExW(nullptr, nullptr, wideClass.c_str(), nullptr); window;
         window = FindWindowExW(nullptr, window, wideClass.c_str(), nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == 0 || owner == self || !session || SessionOf(owner) != session)
            continue;
        // This process was just started by the user, so it may hand the foreground on;
        // the running one could not take it by itself. Not examined: without it the
        // meter still comes to the top, and the system flashes it instead.
        AllowSetForegroundWindow(owner);
        // Sent, not posted, so the permission is used while this process still lives; a
        // hung meter costs the second start at most the time limit.
        DWORD_PTR answer = 0;
        return SendMessageTimeoutW(window, comeForwardMessage_, 0, 0, SMTO_ABORTIFHUNG,
                                   kComeForwardTimeoutMs, &answer) != 0;
    }
    return false;
}

int App::DpiOf(HWND window) const {
    return dpiLookup_ ? dpiLookup_(window) : WindowDpi(window);
}

void End(UINT exitCode) {
    ExitProcess(exitCode);
}

} // namespace skein::forms
