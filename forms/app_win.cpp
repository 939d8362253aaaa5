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

DWORD ProcessOf(HWND window) {
    DWORD owner = 0;
    if (window)
        GetWindowThreadProcessId(window, &owner);
    return owner;
}

struct ShownWindow {
    HWND window = nullptr;
    DWORD owner = 0;
};

// The first visible window of `className` that another process of this session owns. Other
// second starts' windows are never shown, so they are passed over, as is our own.
ShownWindow ShownWindowOfAnotherProcess(const std::wstring& className) {
    const DWORD self = GetCurrentProcessId();
    const std::optional<DWORD> session = SessionOf(self);
    if (!session)
        return {};
    for (HWND window = FindWindowExW(nullptr, nullptr, className.c_str(), nullptr); window;
         window = FindWindowExW(nullptr, window, className.c_str(), nullptr)) {
        const DWORD owner = ProcessOf(window);
        if (owner != 0 && owner != self && IsWindowVisible(window) && SessionOf(owner) == session)
            return {window, owner};
    }
    return {};
}

// How often the second start looks again while it waits.
constexpr DWORD kComeForwardPollMs = 20;
} // namespace

bool App::AskPreviousInstanceForward(const char* className) const {
    if (comeForwardMessage_ == 0)
        return false;
    const std::wstring wideClass = Widen(className);
    const ULONGLONG deadline = GetTickCount64() + kComeForwardWaitMs;
    const auto waitedEnough = [deadline] { return GetTickCount64() >= deadline; };
    // An instance started a moment before this one may not show its window yet.
    ShownWindow meter = ShownWindowOfAnotherProcess(wideClass);
    while (!meter.window && !waitedEnough()) {
        Sleep(kComeForwardPollMs);
        meter = ShownWindowOfAnotherProcess(wideClass);
    }
    if (!meter.window)
        return false;
    // This process was just started by the user, so it may hand the foreground on; the
    // running one could not take it by itself. The permission stays with that process
    // until the user's next input, whether or not this one still runs. Not examined:
    // without it the meter still comes to the top, and the system flashes it instead.
    AllowSetForegroundWindow(meter.owner);
    // Posted, not sent: a sent message that outlasts its time limit is withdrawn, so a
    // meter busy for longer (or stopped) would never hear of it; a posted one waits in its
    // queue until it is free. Many second starts at once post many requests, each of
    // which the meter answers the same way.
    if (!PostMessageW(meter.window, comeForwardMessage_, 0, 0))
        return false;
    // Ending at once would do; waiting for the meter to take the foreground keeps the
    // common case within the life of the process that was given the permission.
    while (ProcessOf(GetForegroundWindow()) != meter.owner && !waitedEnough())
        Sleep(kComeForwardPollMs);
    return true;
}

int App::DpiOf(HWND window) const {
    return dpiLookup_ ? dpiLookup_(window) : WindowDpi(window);
}

void End(UINT exitCode) {
    ExitProcess(exitCode);
}

} // namespace skein::forms
