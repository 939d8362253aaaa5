// The system's tooltip control over one window of ours: its text shows when the pointer
// rests on the window, stays while it rests there, and follows SetText while it shows.
// Being the system's own, a screen reader announces it and it takes the high contrast
// colours. Its library, comctl32, is no KnownDLL: it comes from the system folder only
// (through the LibraryLoader seam) and is never imported. Without it, or without its
// class, there is no tip and nothing else changes.
#pragma once

#include "base/handles_win.h"
#include "base/system_library_win.h"
#include "forms/window_win.h"

#include <string>

namespace skein::forms {

class ToolTip {
  public:
    // `tool` must outlive this object. The tip has no owner window, so that it is destroyed
    // here and nowhere else.
    explicit ToolTip(const Window& tool, const LibraryLoader& loader = {});
    ~ToolTip();
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    // False when the control could not be had: no library, no class, no window.
    explicit operator bool() const noexcept { return static_cast<bool>(window_); }
    HWND hWnd() const noexcept { return window_.get(); }

    // Lines are separated by "\r\n".
    const std::string& Text() const noexcept { return text_; }
    void SetText(const std::string& text);
    // While inactive no tip shows and one showing hides: for the length of a drag, whose
    // pauses would otherwise bring the tip up over the moving window.
    void SetActive(bool active);

  private:
    SystemLibrary comctl32_;
    HWND tool_;
    // Destroyed before comctl32_ is freed: members end in the reverse order.
    unique_hwnd window_;
    std::string text_;
};

} // namespace skein::forms
