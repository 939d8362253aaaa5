/*
 * Turns a tree of designs into a native pop-up menu plus one flat list of items, each tied to its
 * entry by parent handle and position. Append walks the tree depth first, and both lookups scan
 * the resulting list from the front. Captions and check marks are kept only in the native menu, so
 * an item is usable only while its Menu lives, and inserting or removing native entries would
 * leave positions stale.
 */
#include "forms/menu_win.h"

#include "base/system_error_win.h"
#include "base/wide_text_win.h"

#include <stdexcept>

namespace skein::forms {

MenuItem::MenuItem(std::string name, HMENU parent, UINT position, UINT id, bool separator,
                   HMENU subMenu)
    : name_(std::move(name)), parent_(parent), position_(position), id_(id), separator_(separator),
      subMenu_(subMenu) {}

std::string MenuItem::Caption() const {
    if (separator_)
        return "-";
    // Room for 255 characters and the terminator; a longer caption comes back cut.
    wchar_t text[256] = {};
    const int n = GetMenuStringW(parent_, position_, text, 256, MF_BYPOSITION);
    return Narrow(std::wstring_view(text, n > 0 ? static_cast<std::size_t>(n) : 0));
}

bool MenuItem::Checked() const {
    const UINT state = GetMenuState(parent_, position_, MF_BYPOSITION);
    // A missing entry gives -1, whose bits are all set and would otherwise read as checked.
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

void MenuItem::SetChecked(bool checked) {
    CheckMenuItem(parent_, position_, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

Menu::Menu(const MenuDesign& design)
    : name_(design.name), caption_(design.caption),
      menu_(CheckWin32(CreatePopupMenu(), "the menu could not be created")) {
    Append(menu_.get(), design.items);
}

void Menu::Append(HMENU parent, const std::vector<MenuDesign>& items) {
    // Positions restart in each submenu while ids run on: for A, "-", S holding B, then C, the
    // positions are 0, 1, 2, 0, 3 and the ids 1, 0, 0, 2, 3.
    UINT position = 0;
    for (const MenuDesign& d : items) {
        const bool separator = d.caption == "-";
        const UINT checked = d.checked ? MF_CHECKED : MF_UNCHECKED;
        if (separator) {
            AppendMenuW(parent, MF_SEPARATOR, 0, nullptr);
            items_.push_back(std::unique_ptr<MenuItem>(
                new MenuItem(d.name, parent, position, 0, true, nullptr)));
        } else if (!d.items.empty()) {
            // Until the append succeeds no parent owns the submenu, so sub holds it.
            unique_hmenu sub(CheckWin32(CreatePopupMenu(), "the menu could not be created"));
            CheckWin32(AppendMenuW(parent, MF_POPUP | MF_STRING | checked,
                                   reinterpret_cast<UINT_PTR>(sub.get()), Widen(d.caption).c_str()),
                       "the menu could not be created");
            HMENU owned = sub.release(); // now the parent's, destroyed with it
            items_.push_back(
                std::unique_ptr<MenuItem>(new MenuItem(d.name, parent, position, 0, false, owned)));
            Append(owned, d.items);
        } else {
            const UINT id = nextId_++;
            CheckWin32(AppendMenuW(parent, MF_STRING | checked, id, Widen(d.caption).c_str()),
                       "the menu could not be created");
            items_.push_back(std::unique_ptr<MenuItem>(
                new MenuItem(d.name, parent, position, id, false, nullptr)));
        }
        ++position;
    }
}

// With duplicate names, the first in depth-first order wins.
MenuItem& Menu::Item(std::string_view name) {
    for (const auto& item : items_)
        if (item->Name() == name)
            return *item;
    throw std::out_of_range("no menu item named " + std::string(name));
}

MenuItem* Menu::FindById(UINT id) noexcept {
    // Separators and submenu openers all carry 0, so a search would wrongly find one.
    if (id == 0)
        return nullptr;
    for (const auto& item : items_)
        if (item->Id() == id)
            return item.get();
    return nullptr;
}

} // namespace skein::forms
