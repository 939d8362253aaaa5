// frmMain as the design gives it, before any handler runs.
#include "base/testing/print_fields.h"
#include "forms/screen_win.h"
#include "meter/frmMain_win.h"
#include "meter/tests/scale_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace skein {
namespace {

// Sends WM_GETTEXT itself, the request an outside program would use to read a label, so the text
// comes from the window and not from the label object. The count returned leaves out the
// terminating null, so at most 255 characters come back.
std::string WindowText(HWND hwnd) {
    char text[256] = {};
    const LRESULT n = SendMessageA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return std::string(text, static_cast<std::size_t>(n));
}

// A failed GetClassNameA returns 0, which gives an empty string here and so fails a comparison
// with a real class name.
std::string ClassOf(HWND hwnd) {
    char name[256] = {};
    const int n = GetClassNameA(hwnd, name, sizeof name);
    return std::string(name, static_cast<std::size_t>(n));
}

// GetWindowRect answers in screen pixels. The RECT is then mapped as two POINTs, hence the count
// of 2: with 1 only the left and top would move into the parent's client pixels.
RECT RectInParent(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Each test gets its own App and frmMain, built before SetUp runs. app must stay declared ahead of
// form, which is constructed from it and has to be destroyed first. A failed ASSERT in SetUp skips
// the test's body, so no pixel value is compared at another DPI: 1440 twips an inch over 96 pixels
// an inch gives the 15.
class FrmMainDesign : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(forms::Screen::TwipsPerPixelX(), 15.0f) << "the pixel values assume 96 DPI";
        ASSERT_EQ(forms::Screen::TwipsPerPixelY(), 15.0f);
    }
    forms::App app{"SkeinLightDesignTest"};
    frmMain form{app};
};

TEST_F(FrmMainDesign, IsABorderlessPopupWithoutTaskbarButton) {
    const LONG_PTR style = GetWindowLongPtrA(form.hWnd(), GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrA(form.hWnd(), GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so comparing with 0 demands that neither
    // bit is set.
    EXPECT_EQ(style & WS_CAPTION, 0);
    EXPECT_EQ(style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_SYSMENU), 0);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0);
    EXPECT_EQ(GetMenu(form.hWnd()), nullptr) << "mnu is never a menu bar";
    EXPECT_FALSE(form.Visible()) << "shown by the start-up, not by the design";
}

TEST_F(FrmMainDesign, HasTheClassAnOutsideDriverFindsItBy) {
    EXPECT_EQ(ClassOf(form.hWnd()), "SkeinLightMeter");
    // A null title matches any title, and the search covers the whole desktop, so this needs no
    // other window of the class to be open in front of this one.
    EXPECT_EQ(FindWindowA("SkeinLightMeter", nullptr), form.hWnd());
}

TEST_F(FrmMainDesign, HasItsTwipsSizeInPixelsAndReadsItBackInTwips) {
    RECT r{};
    GetWindowRect(form.hWnd(), &r);
    // 2715 / 15 = 181 and 1365 / 15 = 91. Both divide evenly, so the way back to twips loses
    // nothing and the floats below can be compared exactly.
    EXPECT_EQ(r.right - r.left, 181);
    EXPECT_EQ(r.bottom - r.top, 91);
    EXPECT_EQ(form.Width(), 2715.0f);
    EXPECT_EQ(form.Height(), 1365.0f);
    // Colours are 0x00BBGGRR: 8454143 is 0x80FFFF, red 255, green 255, blue 128.
    EXPECT_EQ(form.BackColor(), 8454143u);
    EXPECT_EQ(form.ForeColor(), 0u);
    EXPECT_NE(form.Icon(), nullptr);
}

TEST_F(FrmMainDesign, Picture2CoversTheWindowButTheBottomStrip) {
    EXPECT_EQ(GetParent(form.Picture2.hWnd()), form.hWnd());
    const RECT r = RectInParent(form.Picture2.hWnd());
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    // 2685 / 15 = 179 and 1185 / 15 = 79, which leaves 2 of the window's 181 columns and 12 of its
    // 91 rows uncovered.
    EXPECT_EQ(r.right, 179);
    EXPECT_EQ(r.bottom, 79);
    EXPECT_EQ(form.Picture2.Width(), 2685.0f);
    EXPECT_EQ(form.Picture2.Height(), 1185.0f);
    // A client edge would take pixels from every side, and the client area would no longer be the
    // full 179 by 79 that the image has.
    EXPECT_EQ(GetWindowLongPtrA(form.Picture2.hWnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(form.Picture2.BackColor(), 16777215u);
    EXPECT_EQ(form.Picture2.ForeColor(), 65535u);
    EXPECT_EQ(form.Picture2.ImageWidth(), 179);
    EXPECT_EQ(form.Picture2.ImageHeight(), 79);
    EXPECT_EQ(form.Picture2.ImagePixel(0, 0), RGB(255, 255, 255));
    // The last pixel of a 179 by 79 image; with (0, 0) it checks two opposite corners of the fill.
    EXPECT_EQ(form.Picture2.ImagePixel(178, 78), RGB(255, 255, 255));
}

// The label is a pointer to member because the cases are made when no form exists yet; each test
// applies it to its own form. The places are in Picture2's client pixels.
struct CaptionCase {
    forms::Label frmMain::*label;
    const char* text;
    int leftPixels;
    int topPixels;
    forms::Alignment alignment;
};
// googletest finds this by argument-dependent lookup and prints the fields in place of raw bytes.
// Label9 and Label10 share the text "0 Kb", so leftPixels is what tells them apart in a failure.
void PrintTo(const CaptionCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.text, c.leftPixels, c.topPixels, c.alignment);
}

class FrmMainCaptions : public FrmMainDesign, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(FrmMainCaptions, AreSilverChildrenOfPicture2ReadableThroughWmGetText) {
    const CaptionCase c = GetParam();
    const forms::Label& label = form.*c.label;
    EXPECT_EQ(WindowText(label.hWnd()), c.text);
    EXPECT_EQ(GetParent(label.hWnd()), form.Picture2.hWnd());
    // Only left and top are compared exactly; width and height follow the text and its font, so
    // they need only be above zero.
    const RECT r = RectInParent(label.hWnd());
    EXPECT_EQ(r.left, c.leftPixels);
    EXPECT_EQ(r.top, c.topPixels);
    EXPECT_GT(r.right - r.left, 0) << "sized to its text";
    EXPECT_GT(r.bottom - r.top, 0);
    EXPECT_EQ(label.ForeColor(), 12632256u);
    EXPECT_EQ(label.GetAlignment(), c.alignment);
    EXPECT_TRUE(label.AutoSize());
    EXPECT_TRUE(label.Visible());
}

// In twips the places are 120 (8 pixels), 2280 (152) and 840 (56).
INSTANTIATE_TEST_SUITE_P(Labels, FrmMainCaptions,
                         ::testing::Values(CaptionCase{&frmMain::Label9, "0 Kb", 8, 8,
                                                       forms::Alignment::LeftJustify},
                                           CaptionCase{&frmMain::Label10, "0 Kb", 152, 8,
                                                       forms::Alignment::RightJustify},
                                           CaptionCase{&frmMain::Label1, "128 Kb", 8, 56,
                                                       forms::Alignment::LeftJustify}));

TEST_F(FrmMainDesign, Timer2IsDisabledWithASecondInterval) {
    EXPECT_FALSE(form.Timer2.Enabled());
    EXPECT_EQ(form.Timer2.Interval(), 1000u);
}

struct MenuRow {
    HMENU menu;
    UINT position;
};

// Asks for the type first, since a separator has no text and would otherwise read as an empty
// caption. TRUE and MF_BYPOSITION make both calls take row.position as a zero-based place, not as
// an item's id.
std::string MenuText(MenuRow row) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoA(row.menu, row.position, TRUE, &info);
    if (info.fType & MFT_SEPARATOR)
        return "-";
    char text[256] = {};
    const int n = GetMenuStringA(row.menu, row.position, text, sizeof text, MF_BYPOSITION);
    return std::string(text, static_cast<std::size_t>(n));
}

TEST_F(FrmMainDesign, MenuHasTheItemsInOrderWithoutCheckMarks) {
    HMENU root = form.mnu.hMenu();
    ASSERT_EQ(GetMenuItemCount(root), 7);
    const std::vector<std::string> top = {"Always on top", "-",   "Set Graph Maximum", "-", "About",
                                          "Options",       "Exit"};
    for (UINT i = 0; i < top.size(); ++i) {
        EXPECT_EQ(MenuText({root, i}), top[i]) << i;
        // For an item that opens a submenu, GetMenuState puts the submenu's item count in the high
        // byte. MF_CHECKED lies in the low byte, so the count cannot pass for a check mark.
        EXPECT_EQ(GetMenuState(root, i, MF_BYPOSITION) & MF_CHECKED, 0u) << i;
    }
    HMENU gm = GetSubMenu(root, 2);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm, form.gm.SubMenu());
    // One item a row of the table, each known by its caption, in the submenu's order.
    ASSERT_EQ(GetMenuItemCount(gm), static_cast<int>(meter::kScaleChoices.size()));
    // Points at the table's own rows, gathered in the order the submenu shows them, for
    // InMenuOrder to judge at the end. An unknown caption fails its EXPECT and is left out, so the
    // remaining items are still checked.
    std::vector<const meter::ScaleChoice*> shown;
    for (UINT i = 0; i < meter::kScaleChoices.size(); ++i) {
        const std::string caption = MenuText({gm, i});
        const auto row =
            std::find_if(meter::kScaleChoices.begin(), meter::kScaleChoices.end(),
                         [&](const meter::ScaleChoice& c) { return c.caption == caption; });
        EXPECT_NE(row, meter::kScaleChoices.end()) << i << ": " << caption;
        if (row != meter::kScaleChoices.end())
            shown.push_back(&*row);
        EXPECT_EQ(GetMenuState(gm, i, MF_BYPOSITION) & MF_CHECKED, 0u) << i;
    }
    EXPECT_TRUE(meter_test::InMenuOrder(shown));
}

TEST_F(FrmMainDesign, MenuItemsAreAddressableByTheirNames) {
    const std::vector<std::pair<forms::MenuItem*, std::string>> named = {
        {&form.ontop, "ontop"}, {&form.l1, "l1"},   {&form.gm, "gm"},    {&form.l2, "l2"},
        {&form.abt, "abt"},     {&form.opt, "opt"}, {&form.exit, "exit"}};
    for (const auto& [item, name] : named) {
        EXPECT_EQ(item->Name(), name);
        // Compares addresses: the lookup by name must hand back the form's own member, so that a
        // change made through either is seen through both.
        EXPECT_EQ(&form.mnu.Item(name), item);
        EXPECT_FALSE(item->Checked()) << name;
    }
    // The scale items, rows of the table, each wired to the one scale handler.
    for (const meter::ScaleChoice& row : meter::kScaleChoices) {
        const forms::MenuItem& item = form.mnu.Item(row.item);
        EXPECT_EQ(item.Name(), row.item);
        EXPECT_EQ(item.Caption(), row.caption);
        EXPECT_FALSE(item.Checked()) << row.item;
        // This sees only that some handler is set, not which one.
        EXPECT_TRUE(item.OnClick) << row.item << " is wired to ChooseScale";
    }
    EXPECT_EQ(form.ontop.Caption(), "Always on top");
    EXPECT_EQ(form.mnu.Item("KbpsAuto").Caption(), "Auto");
    EXPECT_TRUE(form.l2.IsSeparator());
    // TrackPopupMenuEx returns 0 when nothing is chosen, so an item with id 0 could not be told
    // from a dismissed menu.
    EXPECT_NE(form.exit.Id(), 0u);
    EXPECT_TRUE(form.exit.OnClick) << "wired to exit_Click";
}

TEST_F(FrmMainDesign, ChoosingExitRunsExitClick) {
    // The way the pop-up hands on its choice: the item of the id TrackPopupMenuEx returns.
    forms::MenuItem* chosen = form.mnu.FindById(form.exit.Id());
    // An ASSERT, because chosen is dereferenced next and a failed lookup must end the test here.
    ASSERT_EQ(chosen, &form.exit);
    ASSERT_TRUE(chosen->OnClick);
    // The window has to exist beforehand, or the null handle at the end would prove nothing about
    // the click.
    ASSERT_TRUE(IsWindow(form.hWnd()));
    // exit_Click unloads the window. Not loaded yet, it is closed without the question
    // (Form_QueryUnload), which would end this process; the other items' handlers leave
    // the window as it is.
    chosen->OnClick();
    EXPECT_EQ(form.hWnd(), nullptr) << "Exit did not unload the window";
}

} // namespace
} // namespace skein
