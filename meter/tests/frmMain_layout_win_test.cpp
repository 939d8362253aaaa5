// Layout, dragging and corner resizing on the real window: the 500-twip minimum, where
// Picture2 and the captions go, a left drag that moves the window, a drag from the corner
// that resizes it, what a release writes, and the menu on a right-button release.
#include "base/testing/print_fields.h"
#include "forms/do_events_win.h"
#include "meter/tests/frmMain_fixture_win.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace skein::meter_test {
namespace {

// A loaded window at a known place, 3000 x 3000 twips, which is pixel 200 x 200 at 15 twips per
// pixel. The constructor writes the place because Load, in SetUp, has to find it in the store.
class Layout : public MeterTest {
  protected:
    Layout() {
        store->Write("x", "3000");
        store->Write("y", "3000");
    }
    void SetUp() override {
        Load();
        // Without this a real tick could take a sample in the middle of a test, whenever messages
        // are handled.
        form->Timer2.SetEnabled(false);
    }
};

struct SizeCase {
    float width;
    float height;
    bool captions;
    // Label1's own place, 350 above the window's bottom edge, would overlap Label9: it
    // goes just under it.
    bool label1UnderLabel9 = false;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.width, c.height, c.captions, c.label1UnderLabel9);
}

class LayoutAtSize : public Layout, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LayoutAtSize, FitsPicture2AndPlacesAndShowsTheCaptions) {
    const SizeCase c = GetParam();
    form->Move(3000, 3000, c.width, c.height);
    EXPECT_EQ(form->Width(), c.width);
    EXPECT_EQ(form->Height(), c.height);
    EXPECT_EQ(form->Label1.Visible(), c.captions);
    EXPECT_EQ(form->Label9.Visible(), c.captions);
    EXPECT_EQ(form->Label10.Visible(), c.captions);
    EXPECT_EQ(form->Picture2.Left(), 0.0f);
    EXPECT_EQ(form->Picture2.Top(), 0.0f);
    EXPECT_EQ(form->Picture2.Width(), c.width);
    EXPECT_EQ(form->Picture2.Height(), c.height - 30);
    EXPECT_FLOAT_EQ(form->Label10.Left() + form->Label10.Width(), c.width - 150);
    EXPECT_EQ(form->Label1.Top(),
              c.label1UnderLabel9 ? form->Label9.Top() + form->Label9.Height() : c.height - 350);
    EXPECT_EQ(form->Label9.Left(), 120.0f) << "as designed";
    EXPECT_EQ(form->Label9.Top(), 120.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutAtSize,
                         ::testing::Values(SizeCase{1560, 660, true, true},
                                           SizeCase{1560, 700, true}, SizeCase{1559, 660, false},
                                           SizeCase{1560, 659, false}, SizeCase{2715, 1365, true},
                                           SizeCase{6000, 4500, true}, SizeCase{900, 3000, false}));

TEST_F(Layout, RaisesASizeBelowTheMinimumTo500Twips) {
    // Width and height are raised separately; 499.5 is half a twip short and still becomes 500,
    // which leaves 500 - 30 = 470 for Picture2.
    form->Move(3000, 3000, 300, 499.5f);
    EXPECT_EQ(form->Width(), 500.0f);
    EXPECT_EQ(form->Height(), 500.0f);
    EXPECT_EQ(form->Picture2.Width(), 500.0f);
    EXPECT_EQ(form->Picture2.Height(), 470.0f);
    EXPECT_FALSE(form->Label9.Visible());
}

TEST_F(Layout, ALeftDragMovesTheWindowAndTheReleaseWritesThePlace) {
    form->Picture2_MouseDown(1, 0, 300, 300);
    EXPECT_TRUE(form->Drag.Moving());
    // The window moves by the distance from the press: 450 - 300 = 150 across and 600 - 300 = 300
    // down, so 3000 becomes 3150 and 3300.
    form->Picture2_MouseMove(1, 0, 450, 600);
    EXPECT_EQ(form->Left(), 3150.0f);
    EXPECT_EQ(form->Top(), 3300.0f);
    EXPECT_EQ(form->Width(), 2715.0f) << "a move keeps the size";
    EXPECT_EQ(store->Read("x"), "3000") << "nothing is written before the release";
    form->Picture2_MouseUp(1, 0, 450, 600);
    EXPECT_FALSE(form->Drag.Moving());
    EXPECT_EQ(store->Read("x"), "3150");
    EXPECT_EQ(store->Read("y"), "3300");
}

TEST_F(Layout, AClickWithoutMovementWritesTheUnchangedPlace) {
    form->Picture2_MouseDown(1, 0, 300, 300);
    form->Picture2_MouseUp(1, 0, 300, 300);
    EXPECT_EQ(store->Read("x"), "3000");
    EXPECT_EQ(store->Read("y"), "3000");
    // The width key is still absent, so a move stores the place without the size.
    EXPECT_FALSE(store->Read("x1"));
}

TEST_F(Layout, TheMouseMessagesOfPicture2ReachTheHandlers) {
    const HWND picture = form->Picture2.hWnd();
    // Real messages carry pixels, while the handlers called directly in the other tests take
    // twips.
    SendMessageA(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageA(picture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 25));
    SendMessageA(picture, WM_LBUTTONUP, 0, MAKELPARAM(30, 25));
    EXPECT_EQ(store->Read("x"), "3150"); // 10 pixels right
    EXPECT_EQ(store->Read("y"), "3075"); // 5 pixels down
    RECT r{};
    GetWindowRect(form->hWnd(), &r);
    // Screen pixels again: 3150 / 15 = 210 and 3075 / 15 = 205.
    EXPECT_EQ(r.left, 210);
    EXPECT_EQ(r.top, 205);
}

TEST_F(Layout, ADragFromTheCornerResizesNeverBelow500AndTheReleaseWritesTheSize) {
    // Picture2 is 2715 x 1335: the corner zone is right of 2615 and below 1235.
    form->Picture2_MouseDown(1, 0, 2700, 1300);
    EXPECT_TRUE(form->Drag.Resizing());
    // In a resize the pointer's position is itself the new size, not a distance from the press:
    // 400 x 300 is raised to 500 x 500, and 3000 x 2000 below is taken as it is.
    form->Picture2_MouseMove(1, 0, 400, 300);
    EXPECT_EQ(form->Width(), 500.0f);
    EXPECT_EQ(form->Height(), 500.0f);
    EXPECT_EQ(form->Left(), 3000.0f) << "the top-left corner stays";
    form->Picture2_MouseMove(1, 0, 3000, 2000);
    EXPECT_EQ(form->Width(), 3000.0f);
    EXPECT_EQ(form->Height(), 2000.0f);
    EXPECT_EQ(form->Picture2.Height(), 1970.0f);
    // One twip under the minimum just before the release, so the stored width shows that the
    // raised value is written and not the pointer's.
    form->Picture2_MouseMove(1, 0, 499, 2000);
    form->Picture2_MouseUp(1, 0, 499, 2000);
    EXPECT_FALSE(form->Drag.Resizing());
    EXPECT_EQ(store->Read("x1"), "500");
    EXPECT_EQ(store->Read("y1"), "2000");
    EXPECT_EQ(store->Read("x"), "3000") << "a resize does not write the place";
}

TEST_F(Layout, AClickInTheCornerWritesTheUnchangedSizeClearsTheGraphAndResetsTheCursor) {
    store->Write("bgcolor3", std::to_string(RGB(192, 0, 0)));
    // Runs again because the colour was written after SetUp had loaded the window. Timer2 is then
    // stopped once more, as loading may have started it.
    form->Form_Load();
    form->Timer2.SetEnabled(false);
    StartSampling();
    Sample(25'000, 12'000);
    ASSERT_EQ(Pixel(178, 20), RGB(192, 0, 0));
    // One sample has drawn at column 178 alone, so column 10 still has the bare background. The
    // comparison at the end works because the gradient has one colour along a row.
    const COLORREF gradientLeft = Pixel(10, 20);

    // The hover comes first so that there is a corner cursor for the release to reset.
    form->Picture2_MouseMove(0, 0, 2700, 1300); // hover over the corner
    ASSERT_EQ(form->Picture2.Pointer(), forms::MousePointer::SizeNWSE);
    form->Picture2_MouseDown(1, 0, 2700, 1300);
    form->Picture2_MouseUp(1, 0, 2700, 1300);
    EXPECT_EQ(form->Picture2.Pointer(), forms::MousePointer::Default);
    EXPECT_EQ(store->Read("x1"), "2715");
    EXPECT_EQ(store->Read("y1"), "1365");
    EXPECT_EQ(Pixel(178, 20), gradientLeft) << "every column shows the gradient again";
}

TEST_F(Layout, APressOnTheEdgeOfTheCornerZoneStartsAMove) {
    // The zone begins 100 twips from the right and bottom edges, 2715 - 100 = 2615 and 1335 - 100
    // = 1235, and the limits themselves lie outside it. Each press chooses between move and resize
    // anew, so no release is needed in between.
    form->Picture2_MouseDown(1, 0, 2615, 1300);
    EXPECT_TRUE(form->Drag.Moving());
    form->Picture2_MouseDown(1, 0, 2700, 1235);
    EXPECT_TRUE(form->Drag.Moving());
    form->Picture2_MouseDown(1, 0, 2616, 1236);
    EXPECT_TRUE(form->Drag.Resizing());
}

TEST_F(Layout, HoveringSetsTheCornerCursorOnlyInTheZone) {
    form->Picture2_MouseMove(0, 0, 2700, 1300);
    EXPECT_EQ(form->Picture2.Pointer(), forms::MousePointer::SizeNWSE);
    form->Picture2_MouseMove(0, 0, 100, 100);
    EXPECT_EQ(form->Picture2.Pointer(), forms::MousePointer::Default);
    // A drag with the left button alone leaves the cursor as it was at the press.
    form->Picture2_MouseMove(0, 0, 2700, 1300);
    form->Picture2_MouseDown(1, 0, 2700, 1300);
    form->Picture2_MouseMove(1, 0, 100, 100);
    EXPECT_EQ(form->Picture2.Pointer(), forms::MousePointer::SizeNWSE);
    form->Picture2_MouseUp(1, 0, 100, 100);
    EXPECT_EQ(form->Picture2.Pointer(), forms::MousePointer::Default);
    // The drag to 100 x 100 shrank the window to its minimum. It needs its old size back, or 2700
    // x 1300 would no longer be the corner tested here.
    form->Move(3000, 3000, 2715, 1365);
    // Two buttons held during a drag: the window stands still, the hover cursor follows.
    form->Picture2_MouseDown(1, 0, 300, 300);
    // The button argument is a mask: 1 is left and 2 is right. The window follows the pointer for
    // the left button alone, so 1 | 2 counts as hovering.
    form->Picture2_MouseMove(1 | 2, 0, 2700, 1300);
    EXPECT_EQ(form->Left(), 3000.0f);
    EXPECT_EQ(form->Picture2.Pointer(), forms::MousePointer::SizeNWSE);
}

// What the menu's modal loop saw, from a timer that runs inside it.
struct MenuProbe {
    // Both flags start at the opposite of what the test expects, so it fails if the timer never
    // gets to look.
    bool menuOpen = false;
    bool timer2Enabled = true;
    frmMain* form = nullptr;
};
// A timer procedure gets no pointer of the caller's, so the probe is reached through this global.
// It is null outside the one test that uses it.
MenuProbe* g_menuProbe = nullptr;

void CALLBACK LookAtTheMenu(HWND, UINT, UINT_PTR id, DWORD) {
    // SetTimer repeats until it is killed; stopping it here makes it a single look. This comes
    // before the null check so that a late tick also ends the timer.
    KillTimer(nullptr, id);
    if (!g_menuProbe)
        return;
    // "#32768" is the system's window class for menus.
    const HWND menu = FindWindowA("#32768", nullptr);
    g_menuProbe->menuOpen = menu != nullptr && IsWindowVisible(menu);
    g_menuProbe->timer2Enabled = g_menuProbe->form->Timer2.Enabled();
    // Closes the menu from inside its own loop; until then the handler that opened it does not
    // return.
    EndMenu();
}

TEST_F(Layout, ARightReleaseEndsTheDragWritesThePlaceAndOpensTheMenuWithTimer2Stopped) {
    form->Timer2.SetEnabled(true);
    MenuProbe probe;
    probe.form = form.get();
    g_menuProbe = &probe;
    // Has to be set before the release, which blocks in the menu's modal loop. That loop
    // dispatches timer messages, so the look happens while the menu is open.
    SetTimer(nullptr, 0, 300, &LookAtTheMenu);

    form->Picture2_MouseDown(1, 0, 300, 300);
    form->Picture2_MouseUp(2, 0, 300, 300); // returns when the menu has closed
    g_menuProbe = nullptr;

    EXPECT_TRUE(probe.menuOpen);
    EXPECT_FALSE(probe.timer2Enabled);
    EXPECT_TRUE(form->Timer2.Enabled()) << "sampling goes on after the menu";
    EXPECT_EQ(store->Read("x"), "3000");
    EXPECT_FALSE(form->Drag.Moving());
    // Taken after the right release has stored the place, so any further write must come from the
    // left one.
    const auto writes = store->WriteCount();
    form->Picture2_MouseUp(1, 0, 300, 300); // the left button's later release does nothing
    EXPECT_EQ(store->WriteCount(), writes);
}

// Every pop-up menu the thread opens while it lives: how many, where each opened and
// whether Timer2 was running then. Each is closed as soon as it is seen.
class MenuWatch {
  public:
    explicit MenuWatch(frmMain& form) : form_(form) {
        // The callbacks carry no pointer to the object, so they go through this static and one
        // watch can exist at a time. It is set before the hook and the timer start, and cleared
        // after both have ended.
        current_ = this;
        // The hook sees messages sent to this thread's windows, among them WM_ENTERMENULOOP, sent
        // once as each menu loop begins.
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &SeeMenuLoop, nullptr, GetCurrentThreadId());
        timer_ = SetTimer(nullptr, 0, 100, &CloseMenu);
    }
    ~MenuWatch() {
        KillTimer(nullptr, timer_);
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;

    int opened = 0;
    std::vector<POINT> corners; // of each menu seen, screen pixels
    bool timer2EnabledMeanwhile = false;
    // Runs inside each menu's loop before the menu is closed, as a message another program
    // posts to the window would.
    std::function<void()> whileOpen;

  private:
    static LRESULT CALLBACK SeeMenuLoop(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && current_ && sent->message == WM_ENTERMENULOOP)
            ++current_->opened;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
        const HWND menu = FindWindowA("#32768", nullptr);
        if (!current_ || !menu || !IsWindowVisible(menu))
            return;
        RECT r{};
        GetWindowRect(menu, &r);
        current_->corners.push_back({r.left, r.top});
        if (current_->whileOpen)
            current_->whileOpen();
        current_->timer2EnabledMeanwhile |= current_->form_.Timer2.Enabled();
        EndMenu();
    }

    static inline MenuWatch* current_ = nullptr;
    frmMain& form_;
    HHOOK hook_ = nullptr;
    UINT_PTR timer_ = 0;
};

// Sends straight to the picture's window, in its pixels, and returns after the message has been
// handled.
void SendToPicture2(frmMain& form, UINT msg, WPARAM keys, int x, int y) {
    SendMessageW(form.Picture2.hWnd(), msg, keys, MAKELPARAM(x, y));
}

TEST_F(Layout, ARightClickOpensTheMenuOnceAtThePointer) {
    form->Timer2.SetEnabled(true);
    MenuWatch watch(*form);
    SendToPicture2(*form, WM_RBUTTONDOWN, MK_RBUTTON, 20, 20);
    SendToPicture2(*form, WM_RBUTTONUP, 0, 20, 20); // returns when the menu has closed
    // DefWindowProc can turn a right-button release into WM_CONTEXTMENU, a second way to a menu.
    // Handling what is still queued before counting lets a second menu show up.
    forms::DoEvents();
    EXPECT_EQ(watch.opened, 1);
    EXPECT_EQ(watch.corners.size(), 1u);
    EXPECT_FALSE(watch.timer2EnabledMeanwhile);
    EXPECT_TRUE(form->Timer2.Enabled());
}

TEST_F(Layout, TheStripUnderPicture2OpensNoMenu) {
    MenuWatch watch(*form);
    // 1335 / 15 = 89 rows of picture, numbered 0 to 88, so row 90 is the lower of the two strip
    // rows, 89 and 90.
    const int stripY = static_cast<int>(form->Picture2.Height() / 15) + 1; // in the 2 pixels
    SendMessageW(form->hWnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, stripY));
    SendMessageW(form->hWnd(), WM_RBUTTONUP, 0, MAKELPARAM(20, stripY));
    forms::DoEvents();
    EXPECT_EQ(watch.opened, 0);
}

TEST_F(Layout, TheKeyboardsMenuOpensOnceAtTheWindowsCornerWithTimer2Stopped) {
    form->Timer2.SetEnabled(true);
    MenuWatch watch(*form);
    const auto writes = store->WriteCount();
    // What DefWindowProc makes of Shift+F10 and of the menu key.
    SendMessageW(form->hWnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form->hWnd()),
                 MAKELPARAM(-1, -1));
    forms::DoEvents();
    RECT window{};
    GetWindowRect(form->hWnd(), &window);
    EXPECT_EQ(watch.opened, 1);
    ASSERT_EQ(watch.corners.size(), 1u);
    EXPECT_EQ(watch.corners[0].x, window.left);
    EXPECT_EQ(watch.corners[0].y, window.top);
    EXPECT_FALSE(watch.timer2EnabledMeanwhile);
    EXPECT_TRUE(form->Timer2.Enabled()) << "sampling goes on after the menu";
    EXPECT_EQ(store->WriteCount(), writes) << "no drag was on: nothing to store";
}

TEST_F(Layout, TheKeyboardsMenuDuringADragEndsItAndStoresThePlaceFirst) {
    MenuWatch watch(*form);
    SendToPicture2(*form, WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    SendToPicture2(*form, WM_MOUSEMOVE, MK_LBUTTON, 30, 26); // 10 and 6 pixels on
    ASSERT_EQ(form->Left(), 3150.0f);
    // Returns after the watch has closed the menu. By then the drag must be over and its place
    // stored: 6 pixels down are 90 twips, hence 3090.
    SendMessageW(form->hWnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form->hWnd()),
                 MAKELPARAM(-1, -1));
    EXPECT_EQ(watch.opened, 1);
    EXPECT_FALSE(form->Drag.Moving());
    EXPECT_EQ(store->Read("x"), "3150");
    EXPECT_EQ(store->Read("y"), "3090");
    // The left button's release, after the menu, does nothing more.
    const auto writes = store->WriteCount();
    // The release is further on, at 40 x 40, so a drag still alive would move the window or write
    // again.
    SendToPicture2(*form, WM_LBUTTONUP, 0, 40, 40);
    EXPECT_EQ(store->WriteCount(), writes);
    EXPECT_EQ(form->Left(), 3150.0f);
}

// A menu request, from the keyboard or a right click, where a menu may not open: under the
// open menu itself, or while a dialog or a message box has the meter disabled. Timer2 is
// put back as the request found it.
struct MenuRequestCase {
    const char* what;
    bool disabled;         // the meter, as under the Options dialog or a message box
    bool requestUnderMenu; // a second request while the menu is open
    bool rightClick;       // else the keyboard's WM_CONTEXTMENU
    bool timer2Before;
    int opened;
};
void PrintTo(const MenuRequestCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what);
}

class MenuRequest : public Layout, public ::testing::WithParamInterface<MenuRequestCase> {};

TEST_P(MenuRequest, OpensAtMostOneMenuAndLeavesTimer2AsItFoundIt) {
    const MenuRequestCase& c = GetParam();
    form->Timer2.SetEnabled(c.timer2Before);
    MenuWatch watch(*form);
    const auto request = [&] {
        if (c.rightClick) {
            SendToPicture2(*form, WM_RBUTTONDOWN, MK_RBUTTON, 20, 20);
            SendToPicture2(*form, WM_RBUTTONUP, 0, 20, 20);
        } else {
            SendMessageW(form->hWnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form->hWnd()),
                         MAKELPARAM(-1, -1));
        }
    };
    if (c.requestUnderMenu)
        watch.whileOpen = request;
    EnableWindow(form->hWnd(), c.disabled ? FALSE : TRUE);
    request();
    forms::DoEvents();
    EnableWindow(form->hWnd(), TRUE);
    EXPECT_EQ(watch.opened, c.opened);
    EXPECT_FALSE(watch.timer2EnabledMeanwhile) << "no tick inside the menu";
    EXPECT_EQ(form->Timer2.Enabled(), c.timer2Before);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, MenuRequest,
    ::testing::Values(MenuRequestCase{"KeyboardOnTheFreeMeter", false, false, false, true, 1},
                      MenuRequestCase{"KeyboardUnderTheOpenMenu", false, true, false, true, 1},
                      MenuRequestCase{"RightClickUnderTheOpenMenu", false, true, true, true, 1},
                      MenuRequestCase{"KeyboardUnderADialog", true, false, false, true, 0},
                      MenuRequestCase{"RightClickUnderADialog", true, false, true, true, 0},
                      // Stopped before (the table "not supported"): the menu starts nothing.
                      MenuRequestCase{"WithTimer2Stopped", false, false, true, false, 1}),
    [](const auto& info) { return std::string(info.param.what); });

// One drag that loses the mouse: where it is pressed, and the key and value its end must leave in
// the store.
struct CaptureLossCase {
    const char* what;
    int pressX; // pixels in Picture2
    int pressY;
    const char* key; // what the end of the drag stores: the place or the width reached
    const char* stored;
};
void PrintTo(const CaptureLossCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what, c.pressX, c.pressY, c.key, c.stored);
}

class CaptureLoss : public Layout, public ::testing::WithParamInterface<CaptureLossCase> {};

TEST_P(CaptureLoss, ADragWhoseMouseAnotherWindowTakesEndsWhereItStands) {
    const CaptureLossCase& c = GetParam();
    // A second window whose one task is to take the mouse from Picture2.
    forms::Form other(app, [] {
        forms::FormDesign d;
        d.className = "SkeinLightCaptureThief";
        return d;
    }());
    SendToPicture2(*form, WM_LBUTTONDOWN, MK_LBUTTON, c.pressX, c.pressY);
    SendToPicture2(*form, WM_MOUSEMOVE, MK_LBUTTON, c.pressX + 10, c.pressY + 6);
    // Read after the move and before the capture is lost, so it is the rectangle the window must
    // keep.
    const RECT reached = [&] {
        RECT r{};
        GetWindowRect(form->hWnd(), &r);
        return r;
    }();
    // Windows sends WM_CAPTURECHANGED to the window losing the mouse before SetCapture returns, so
    // the checks can follow without handling messages.
    SetCapture(other.hWnd());
    EXPECT_FALSE(form->Drag.Moving());
    EXPECT_FALSE(form->Drag.Resizing());
    EXPECT_EQ(store->Read(c.key), c.stored) << "the end of the drag stores what it reached";
    EXPECT_EQ(form->Picture2.Pointer(), forms::MousePointer::Default);
    ReleaseCapture();
    // Moves with the left button that the box now sees only in passing change nothing.
    SendToPicture2(*form, WM_MOUSEMOVE, MK_LBUTTON, c.pressX + 40, c.pressY + 40);
    RECT after{};
    GetWindowRect(form->hWnd(), &after);
    EXPECT_TRUE(EqualRect(&after, &reached));
}

// The move ends 10 pixels on, 3000 + 150 = 3150. The resize ends at pixel 186, and 186 x 15 = 2790
// is the new width; its press at 2640 x 1290 twips is past the zone's limits, 2615 and 1235. The
// last argument names each test after its what field, so those texts must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Drags, CaptureLoss,
                         ::testing::Values(CaptureLossCase{"move", 20, 20, "x", "3150"},
                                           // In the corner zone of the 181 x 89 pixels.
                                           CaptureLossCase{"resize", 176, 86, "x1", "2790"}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace skein::meter_test
