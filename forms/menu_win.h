// A pop-up menu built from a description: items with captions, "-" for a separator, and
// items holding items for a submenu. Items are addressed by name, as the handlers and the
// tests know them; check marks and captions are read from the menu itself.
#pragma once

#include "base/handles_win.h"
#include "forms/event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skein::forms {

struct MenuDesign {
    std::string name;
    std::string caption; // "-" makes a separator
    std::vector<MenuDesign> items;
    bool checked = false;
};

class MenuItem {
  public:
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const noexcept { return name_; }
    std::string Caption() const;
    bool IsSeparator() const noexcept { return separator_; }
    // The submenu an item opens, or nullptr for a command or a separator.
    HMENU SubMenu() const noexcept { return subMenu_; }
    // The command id TrackPopupMenu returns for it; 0 for separators and submenus.
    UINT Id() const noexcept { return id_; }

    bool Checked() const;
    void SetChecked(bool checked);

    // Chosen from the pop-up (Form::PopupMenu).
    Event<> OnClick;

  private:
    friend class Menu;
    MenuItem(std::string name, HMENU parent, UINT position, UINT id, bool separator, HMENU subMenu);

    std::string name_;
    HMENU parent_;
    UINT position_;
    UINT id_;
    bool separator_;
    HMENU subMenu_;
};

class Menu {
  public:
    // The design's own name and caption are the menu's (a menu shown only as a pop-up
    // never shows them); its items become the pop-up's items.
    explicit Menu(const MenuDesign& design);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    HMENU hMenu() const noexcept { return menu_.get(); }
    const std::string& Name() const noexcept { return name_; }
    const std::string& Caption() const noexcept { return caption_; }

    // An item by name, at any depth. An unknown name is a mistake in the program's design,
    // reported as std::out_of_range.
    MenuItem& Item(std::string_view name);
    MenuItem* FindById(UINT id) noexcept;

  private:
    void Append(HMENU parent, const std::vector<MenuDesign>& items);

    std::string name_;
    std::string caption_;
    unique_hmenu menu_; // destroys its submenus with it
    std::vector<std::unique_ptr<MenuItem>> items_;
    UINT nextId_ = 1; // 0 is what TrackPopupMenu returns when nothing was chosen
};

} // namespace skein::forms
