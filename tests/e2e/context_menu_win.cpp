/*
 * Works a menu and a dialog of another process: mouse input opens the menu, posted key messages
 * steer it, and polling for a visible window tells when it came or went. ChooseMenuItem runs these
 * in turn. FindOptions looks only once, so a caller that has just chosen Options has to poll it.
 */
#include "tests/e2e/context_menu_win.h"

#include "tests/e2e/mouse_input_win.h"
#include "tests/e2e/wait_win.h"
#include "tests/e2e/windows_win.h"

#include <string>

namespace skein::e2e {

HWND OpenContextMenu(DWORD pid, HWND meter, HWND picture) {
    if (!BringToForeground(meter))
        return nullptr;
    const RECT r = ScreenRectOf(picture);
    if (!MoveMouseTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2}))
        return nullptr;
    PressRight();
    ReleaseRight();
    HWND menu = nullptr;
    WaitUntil([&] { return (menu = VisibleWindowOf(pid, kMenuClass)) != nullptr; }, 5s);
    return menu;
}

void PressKeys(HWND menu, std::initializer_list<WPARAM> keys) {
    for (WPARAM key : keys) {
        PostMessageA(menu, WM_KEYDOWN, key, 1);
        // In WM_KEYUP bits 30 and 31 say that the key was down and is now released; the low 1 is
        // the repeat count.
        PostMessageA(menu, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
        // PostMessageA does not wait, so the pause gives the menu time to act on a key before the
        // next.
        Pause(60ms);
    }
}

bool MenuClosed(DWORD pid) {
    return WaitUntil([&] { return !VisibleWindowOf(pid, kMenuClass); }, 5s);
}

bool ChooseMenuItem(DWORD pid, HWND meter, HWND picture, Item item) {
    HWND menu = OpenContextMenu(pid, meter, picture);
    if (!menu)
        return false;
    // The first Down reaches AlwaysOnTop, so an item's value is its number of presses: four for
    // Options.
    for (int i = 0; i < static_cast<int>(item); ++i)
        PressKeys(menu, {VK_DOWN});
    PressKeys(menu, {VK_RETURN});
    return MenuClosed(pid);
}

std::optional<OptionsView> FindOptions(DWORD pid) {
    OptionsView view;
    view.dialog = VisibleWindowOf(pid, kOptionsClass, std::string("Settings"));
    if (!view.dialog)
        return std::nullopt;
    for (HWND child : ChildWindows(view.dialog)) {
        const std::string cls = ClassOf(child);
        const std::string text = TextOf(child).value_or("");
        if (cls == "ScrollBar")
            view.scrollBar = child;
        else if (cls == "Button" && text == "Start with windows")
            view.checkBox = child;
        else if (text.rfind("Transparency ", 0) == 0)
            view.readout = child;
    }
    // A dialog that lacks one of the parts counts as not found, so a returned view holds no null
    // handle.
    if (!view.scrollBar || !view.checkBox || !view.readout)
        return std::nullopt;
    return view;
}

} // namespace skein::e2e
