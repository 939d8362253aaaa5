// The arrow keys on the real window: the key messages the meter gets while it has the
// focus move it by a pixel or ten, or with Ctrl move its bottom-right corner, and each
// step is stored as the release of a drag stores it. Shift and Ctrl are set in the
// thread's keyboard state, which is what the window reads with each key.
#include "meter/tests/frmMain_fixture_win.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace skein::meter_test {
namespace {

RECT ScreenRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

class ArrowKeys : public MeterTest {
  protected:
    ArrowKeys() {
        store->Write("x", "3000");
        store->Write("y", "3000");
        store->Write("ontop", "0");
    }
    void SetUp() override {
        Load();
        form->Timer2.SetEnabled(false);
    }
    void TearDown() override { Hold({}); }

    // The modifiers held, as the thread's keyboard state says; nothing else held.
    static void Hold(std::initializer_list<int> keys) {
        BYTE state[256] = {};
        for (const int key : keys)
            state[key] = 0x80;
        SetKeyboardState(state);
    }
    void Press(WPARAM key, std::initializer_list<int> held = {}) {
        Hold(held);
        SendMessageW(form->hWnd(), WM_KEYDOWN, key, 1);
        Hold({});
    }
    TwipsRect Place() const { return {form->Left(), form->Top(), form->Width(), form->Height()}; }
};

TEST_F(ArrowKeys, AnArrowMovesTheMeterOnePixelAndStoresThePlace) {
    const RECT before = ScreenRect(form->hWnd());
    Press(VK_RIGHT);
    EXPECT_EQ(Place(), (TwipsRect{3015, 3000, 2715, 1365}));
    EXPECT_EQ(ScreenRect(form->hWnd()).left, before.left + 1);
    EXPECT_EQ(store->Read("x"), "3015");
    EXPECT_EQ(store->Read("y"), "3000");
    Press(VK_UP);
    EXPECT_EQ(ScreenRect(form->hWnd()).top, before.top - 1);
    EXPECT_EQ(store->Read("y"), "2985");
    Press(VK_LEFT);
    Press(VK_DOWN);
    EXPECT_EQ(Place(), (TwipsRect{3000, 3000, 2715, 1365}));
    EXPECT_EQ(store->Read("x"), "3000");
    EXPECT_EQ(store->Read("y"), "3000");
    EXPECT_EQ(store->Read("x1"), std::nullopt) << "a move stores no size";
}

TEST_F(ArrowKeys, ShiftMovesItTenPixels) {
    const RECT before = ScreenRect(form->hWnd());
    Press(VK_LEFT, {VK_SHIFT});
    Press(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(Place(), (TwipsRect{2850, 3150, 2715, 1365}));
    EXPECT_EQ(ScreenRect(form->hWnd()).left, before.left - 10);
    EXPECT_EQ(ScreenRect(form->hWnd()).top, before.top + 10);
    EXPECT_EQ(store->Read("x"), "2850");
    EXPECT_EQ(store->Read("y"), "3150");
}

TEST_F(ArrowKeys, CtrlMovesTheBottomRightCornerAndStoresTheSizeAsACornerDragDoes) {
    // A line of the graph at pixel 20.
    form->Picture2.SetForeColor(RGB(255, 0, 0));
    form->Picture2.Line(300, 0, 300, 1000);
    ASSERT_EQ(Pixel(20, 10), RGB(255, 0, 0));
    const RECT before = ScreenRect(form->hWnd());
    Press(VK_RIGHT, {VK_CONTROL});
    Press(VK_DOWN, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Place(), (TwipsRect{3000, 3000, 2730, 1515}));
    const RECT after = ScreenRect(form->hWnd());
    EXPECT_EQ(after.left, before.left) << "the top-left corner stays";
    EXPECT_EQ(after.right, before.right + 1);
    EXPECT_EQ(after.bottom, before.bottom + 10);
    EXPECT_EQ(store->Read("x1"), "2730");
    EXPECT_EQ(store->Read("y1"), "1515");
    // Laid out as after a drag: Picture2 fills the window, the captions follow its edges.
    EXPECT_EQ(form->Picture2.Width(), 2730.0f);
    EXPECT_EQ(form->Picture2.Height(), 1485.0f);
    EXPECT_FLOAT_EQ(form->Label10.Left() + form->Label10.Width(), 2730.0f - 150.0f);
    EXPECT_EQ(form->Label1.Top(), 1515.0f - 350.0f);
    // And the graph cleared to the bare gradient, as at the end of a corner drag.
    EXPECT_EQ(Pixel(20, 10), Pixel(40, 10));
    EXPECT_NE(Pixel(20, 10), RGB(255, 0, 0));
}

TEST_F(ArrowKeys, TheCornerStopsAtTheMinimumACornerDragHas) {
    form->Move(3000, 3000, 520, 510);
    Press(VK_LEFT, {VK_CONTROL, VK_SHIFT});
    Press(VK_UP, {VK_CONTROL});
    EXPECT_EQ(Place(), (TwipsRect{3000, 3000, 500, 500}));
    EXPECT_EQ(store->Read("x1"), "500");
    EXPECT_EQ(store->Read("y1"), "500");
    EXPECT_FALSE(form->Label9.Visible()) << "too small for the captions";
    const std::size_t writes = store->WriteCount();
    Press(VK_LEFT, {VK_CONTROL});
    Press(VK_UP, {VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Place(), (TwipsRect{3000, 3000, 500, 500}));
    EXPECT_EQ(store->WriteCount(), writes) << "a step that changes nothing stores nothing";
}

TEST_F(ArrowKeys, OtherKeysDoNothing) {
    const std::size_t writes = store->WriteCount();
    for (const WPARAM key :
         std::initializer_list<WPARAM>{VK_HOME, VK_NEXT, VK_SPACE, VK_RETURN, 'A'})
        Press(key);
    Press(VK_RIGHT, {VK_MENU});
    EXPECT_EQ(Place(), (TwipsRect{3000, 3000, 2715, 1365}));
    EXPECT_EQ(store->WriteCount(), writes);
}

TEST_F(ArrowKeys, UnderAModalWindowTheKeysDoNothing) {
    // As the Options dialog or a message box leaves the meter: disabled.
    const std::size_t writes = store->WriteCount();
    EnableWindow(form->hWnd(), FALSE);
    Press(VK_RIGHT);
    Press(VK_DOWN, {VK_CONTROL});
    EnableWindow(form->hWnd(), TRUE);
    EXPECT_EQ(Place(), (TwipsRect{3000, 3000, 2715, 1365}));
    EXPECT_EQ(store->WriteCount(), writes);
}

TEST_F(ArrowKeys, WhileTheMenuIsOpenTheKeysDoNothing) {
    const std::size_t writes = store->WriteCount();
    // Sent to the meter from inside the open menu's own loop, then the menu is closed.
    PostedAction whileOpen([&] {
        Press(VK_RIGHT);
        Press(VK_RIGHT, {VK_CONTROL});
        EndMenu();
    });
    whileOpen.Post();
    form->Form_ContextMenu();
    EXPECT_EQ(whileOpen.Runs(), 1);
    EXPECT_EQ(Place(), (TwipsRect{3000, 3000, 2715, 1365}));
    EXPECT_EQ(store->WriteCount(), writes);
}

TEST_F(ArrowKeys, DuringAMouseDragTheKeysDoNothing) {
    form->Picture2_MouseDown(1, 0, 300, 300);
    Press(VK_RIGHT);
    EXPECT_EQ(form->Left(), 3000.0f);
    form->Picture2_MouseUp(1, 0, 300, 300);
    Press(VK_RIGHT);
    EXPECT_EQ(form->Left(), 3015.0f) << "once the drag has ended";
}

TEST_F(ArrowKeys, TheMovedPlaceIsTheOneADisplayChangeReturnsTo) {
    Press(VK_RIGHT, {VK_SHIFT});
    SendMessageW(form->hWnd(), WM_DISPLAYCHANGE, 32,
                 MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_EQ(form->Left(), 3150.0f);
}

} // namespace
} // namespace skein::meter_test
