// The application: its title and module handle, and whether another instance was already
// running when this one started. (Its folder and file name: base/module_path_win.h.)
#pragma once

#include "base/handles_win.h"
#include "base/product_identity.h"

#include <windows.h>

#include <functional>
#include <string>

namespace skein::forms {

using skein::kAppTitle;

// The longest a second start waits, all told: for the running instance's window to show
// (it may be starting too), then for it to take the foreground.
inline constexpr UINT kComeForwardWaitMs = 1000;

class App {
  public:
    // The instance test is made here, once: a later question gets the answer of the moment
    // the program started instead of finding our own mark (a mutex in Local\ named after
    // the title, held while this object lives).
    explicit App(std::string title = kAppTitle, HINSTANCE instance = GetModuleHandleW(nullptr));
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const std::string& Title() const { return title_; }
    HINSTANCE hInstance() const { return instance_; }
    bool PrevInstance() const { return prevInstance_; }

    // The registered message (the identity's kComeForwardMessage) by which a second start
    // asks the running instance to come forward; 0 when the system could not register it.
    UINT ComeForwardMessage() const { return comeForwardMessage_; }
    // Finds the visible window of `className` that another process of this session shows,
    // lets that process take the foreground and posts the window the request to come
    // forward, then waits until that process has the foreground; never longer than
    // kComeForwardWaitMs in all. A busy or stopped instance comes forward when it is free.
    // False when there is no such window or the request could not be posted.
    bool AskPreviousInstanceForward(const char* className) const;

    // The system's answer (forms/dpi_win.h) unless a test hands in its own, to lay forms out
    // as on a monitor of another DPI.
    using DpiLookup = std::function<int(HWND window)>;
    void SetDpiLookup(DpiLookup lookup) { dpiLookup_ = std::move(lookup); }
    int DpiOf(HWND window) const;

  private:
    std::string title_;
    HINSTANCE instance_;
    unique_kernel_handle instanceMark_;
    bool prevInstance_ = false;
    UINT comeForwardMessage_ = 0;
    DpiLookup dpiLookup_;
};

// Ends the process at once: no window is closed and nothing more is written.
[[noreturn]] void End(UINT exitCode = 0);

} // namespace skein::forms
