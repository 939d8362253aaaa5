// An open menu's item found by its caption, as a user finds it: by how the caption looks on
// the screen. Another process cannot read a menu's items under Wine, so the driver draws the
// caption itself in the menu font and looks for that drawing in the menu's window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace skein::e2e {

struct ShownCaption {
    POINT middle{};           // screen pixels
    bool highlighted = false; // its item is the one Enter would choose
};

// Where the open menu window `menu` shows `caption`; no value when it shows no such caption.
std::optional<ShownCaption> FindCaption(HWND menu, const std::string& caption);

} // namespace skein::e2e
