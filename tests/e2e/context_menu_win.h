// The meter's context menu and its Options dialog as a user works them from outside: a
// right-click on the graph opens the menu, keys choose an item, and the dialog's parts are
// found by their kind and text.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>

namespace skein::e2e {

inline constexpr char kOptionsClass[] = "SkeinLightOptions";

// The menu's items from the top, as the arrow keys reach them (separators are skipped):
// Always on top, Set Graph Maximum (a submenu), About, Options, Exit.
enum class Item { AlwaysOnTop = 1, SetGraphMaximum, About, Options, Exit };

// A right-click on the middle of the meter's graph `picture`; the open menu of process
// `pid`, or nullptr.
HWND OpenContextMenu(DWORD pid, HWND meter, HWND picture);

// Keys, as the menu's own window receives them from the keyboard.
void PressKeys(HWND menu, std::initializer_list<WPARAM> keys);

// True once process `pid` shows no menu.
bool MenuClosed(DWORD pid);

// Opens the menu and chooses a top-level item with the arrow keys and Enter; false when
// the menu did not open or stayed open.
bool ChooseMenuItem(DWORD pid, HWND meter, HWND picture, Item item);

// The Options dialog's parts.
struct OptionsView {
    HWND dialog = nullptr;
    HWND scrollBar = nullptr;
    HWND checkBox = nullptr; // "Start with windows"
    HWND readout = nullptr;  // "Transparency <n>"
};
std::optional<OptionsView> FindOptions(DWORD pid);

} // namespace skein::e2e
