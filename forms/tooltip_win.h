// The system's tooltip control over one window of ours: its text shows when the pointer
// rests on the window, stays while it rests there, and follows SetText while it shows.
// Being the system's own, a screen reader announces it and it takes the high contrast
// colours. Its library, comctl32, is no KnownDLL: it comes from the system folder only
// (through the LibraryLoader seam) and is never imported. It is loaded only when the
// pointer first comes over the window, as it costs more memory than the rest of the
// program's libraries together (about 3 MiB of working set measured under Wine). Without
// it, or without its class, there is no tip and nothing else changes.
#pragma once

#include "base/handles_win.h"
#include "base/system_library_win.h"
#include "forms/window_win.h"

#include <optional>
#include <string>

namespace skein::forms {

class ToolTip {
  public:
    // `tool` must outlive this object. Nothing is loaded yet.
    explicit ToolTip(const Window& tool, LibraryLoader loader = {});
    ~ToolTip();
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    // The pointer is over the tool with no button held: the first time, the library is
    // loaded and the control made, and told of this move, so that a pointer that rests from
    // now on brings the tip up. Later moves reach the control without this.
    void PointerOver();

    // False until PointerOver has made the control, and for good when it could not: no
    // library, no class, no window.
    explicit operator bool() const noexcept { return static_cast<bool>(window_); }
    HWND hWnd() const noexcept { return window_.get(); }

    // Lines are separated by "\r\n". Kept until the control exists.
    const std::string& Text() const noexcept { return text_; }
    void SetText(const std::string& text);
    // While inactive no tip shows and one showing hides: for the length of a drag, whose
    // pauses would otherwise bring the tip up over the moving window.
    void SetActive(bool active);

  private:
    void Make();

    const Window& tool_;
    LibraryLoader loader_;
    bool tried_ = false;
    bool active_ = true;
    std::string text_;
    std::optional<SystemLibrary> comctl32_;
    // The tip has no owner window, so that it is destroyed here and nowhere else, and
    // before comctl32_ is freed: members end in the reverse order.
    unique_hwnd window_;
};

} // namespace skein::forms
