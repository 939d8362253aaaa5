// Forms: twips place and size, Form_Resize raised inside the setter, unloading with
// Form_QueryUnload, modal showing, pending events, message boxes, the screen.
#include "forms/form_win.h"

#include "forms/check_box_win.h"
#include "forms/do_events_win.h"
#include "forms/message_box_win.h"
#include "forms/screen_win.h"
#include "forms/timer_win.h"
#include "testing/test_form_win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace skein::forms {
namespace {

using test::TestForm;

// Each test gets a fresh App and a fresh form that is made but not yet loaded; tests that need the
// events of a loaded form call Load or Show themselves.
class FormTest : public ::testing::Test {
  protected:
    // 1440 twips to the inch over 96 DPI gives 15 per pixel. A fatal failure here keeps the test
    // body from running, so another DPI gives this one message and not a row of wrong pixel
    // values.
    void SetUp() override {
        ASSERT_EQ(Screen::TwipsPerPixelX(), 15.0f) << "the pixel values assume 96 DPI";
    }
    // The outer rectangle in screen pixels, frame included, asked from the system and so
    // independent of what the form remembers in twips.
    RECT PixelRect() const {
        RECT r{};
        GetWindowRect(form.hWnd(), &r);
        return r;
    }
    // The form is built on the app, so the app is declared first: members are made in this order
    // and destroyed in the reverse one.
    App app{"SkeinLightFormTest"};
    TestForm form{app};
};

TEST_F(FormTest, IsPlacedInPixelsOfItsTwipsAndReadsBackTheTwipsItWasGiven) {
    const RECT designed = PixelRect();
    EXPECT_EQ(designed.left, 300);
    EXPECT_EQ(designed.top, 300);
    EXPECT_EQ(designed.right - designed.left, 200);
    EXPECT_EQ(designed.bottom - designed.top, 150);
    // The halves show the rounding to the even neighbour: 100.5 goes down to 100, but 99.5 goes up
    // to 100 and 91.5 up to 92.
    form.Move(1507.5f, 1492.5f, 2715.0f, 1372.5f); // 100.5, 99.5, 181, 91.5 pixels
    const RECT r = PixelRect();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 181);
    EXPECT_EQ(r.bottom - r.top, 92);
    // The twips come back as given. Worked out from the pixels, the left would be 100 * 15 = 1500
    // and the height 92 * 15 = 1380.
    EXPECT_EQ(form.Left(), 1507.5f);
    EXPECT_EQ(form.Top(), 1492.5f);
    EXPECT_EQ(form.Width(), 2715.0f);
    EXPECT_EQ(form.Height(), 1372.5f);
}

TEST_F(FormTest, APlaceChangedFromOutsideReadsFromThePixels) {
    form.Move(1507.5f, 1492.5f, 2715.0f, 1372.5f);
    // Moves the window behind the form's back. The left is now 10 pixels, which no longer matches
    // the remembered twips and reads as 10 * 15 = 150. The top is set to 100, the pixel that
    // 1492.5 twips had been rounded to, so the remembered value still holds.
    SetWindowPos(form.hWnd(), nullptr, 10, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(form.Left(), 150.0f);
    EXPECT_EQ(form.Top(), 1492.5f) << "the top is still where it was put";
    EXPECT_EQ(form.Width(), 2715.0f);
}

TEST_F(FormTest, NoResizeHandlerRunsBeforeTheFormIsLoaded) {
    // The size does change here; only the event is held back, and Load does not make up for it
    // afterwards.
    form.SetWidth(3600);
    EXPECT_TRUE(form.resizes.empty());
    form.Load();
    EXPECT_EQ(form.loads, 1);
    form.SetWidth(3000);
    ASSERT_EQ(form.resizes.size(), 1u);
    EXPECT_EQ(form.resizes[0].width, 3000.0f);
}

TEST_F(FormTest, MoveChangesPlaceAndSizeInOneResize) {
    form.Load();
    // Left, top, width and height all differ from the design, yet the handler must see one event
    // with both new sizes in it, not a state with only one of them set.
    form.Move(750, 750, 4500, 3000);
    ASSERT_EQ(form.resizes.size(), 1u);
    EXPECT_EQ(form.resizes[0].width, 4500.0f);
    EXPECT_EQ(form.resizes[0].height, 3000.0f);
    EXPECT_EQ(PixelRect().left, 50);
}

TEST_F(FormTest, SettersRaiseTheResizeBeforeTheyReturnSoANestedLayoutRunsFirst) {
    form.Load();
    // The main window's layout keeps a minimum size by setting it again from its handler.
    form.alsoOnResize = [this] {
        if (form.Width() < 500)
            form.SetWidth(500);
    };
    // The outer call records 100, its handler sets 500 and the nested event records that before
    // the outer SetWidth returns. The recursion ends because Width() then reads 500 as given; the
    // 33 pixels alone would read as 495, still below the minimum.
    form.SetWidth(100);
    ASSERT_EQ(form.resizes.size(), 2u);
    EXPECT_EQ(form.resizes[0].width, 100.0f);
    EXPECT_EQ(form.resizes[1].width, 500.0f);
    EXPECT_EQ(form.Width(), 500.0f);
    EXPECT_EQ(PixelRect().right - PixelRect().left, 33);
}

TEST_F(FormTest, SettingTheSameSizeRaisesNoResize) {
    form.Load();
    // Neither call changes the size: the first sets the height it already has, the second only
    // moves the form.
    form.SetHeight(form.Height());
    form.SetLeft(600);
    EXPECT_TRUE(form.resizes.empty());
}

TEST_F(FormTest, NegativeSizeBecomesZero) {
    form.Move(0, 0, -300, -1);
    EXPECT_EQ(form.Width(), 0.0f);
    EXPECT_EQ(form.Height(), 0.0f);
}

TEST_F(FormTest, UnloadAsksFormQueryUnloadWhichMayCancel) {
    form.Load();
    // Any handler that sets cancel keeps the window, so the second Unload below starts from a form
    // that is still whole and has to ask again.
    form.alsoOnQueryUnload = [](int& cancel) { cancel = 1; };
    form.Unload();
    ASSERT_EQ(form.queryUnloads.size(), 1u);
    EXPECT_EQ(form.queryUnloads[0], UnloadMode::Code);
    EXPECT_TRUE(IsWindow(form.hWnd()));
    form.alsoOnQueryUnload = nullptr;
    form.Unload();
    EXPECT_EQ(form.queryUnloads.size(), 2u);
    EXPECT_EQ(form.hWnd(), nullptr);
    EXPECT_FALSE(form.Loaded());
}

TEST_F(FormTest, ACloseRequestFromOutsideUnloadsWithTheControlMenuReason) {
    form.Load();
    // The handle is kept aside because form.hWnd() is null once the form is unloaded.
    HWND window = form.hWnd();
    // Sent, not posted: the window procedure has run to its end, unloading included, when this
    // returns.
    SendMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(form.queryUnloads.size(), 1u);
    EXPECT_EQ(form.queryUnloads[0], UnloadMode::ControlMenu);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(FormTest, AQueryUnloadHandlerThatUnloadsTheFormItselfIsNotAskedAgain) {
    form.Load();
    // The inner Unload destroys the window while the outer one is still waiting for the answer.
    // The outer call must then find nothing left to do, and neither of them may raise the query a
    // second time.
    form.alsoOnQueryUnload = [this](int&) {
        form.Unload();
        EXPECT_EQ(form.hWnd(), nullptr) << "unloaded inside the handler";
    };
    form.Unload();
    EXPECT_EQ(form.queryUnloads.size(), 1u);
    EXPECT_EQ(form.hWnd(), nullptr);
}

TEST_F(FormTest, AFormNeverLoadedUnloadsWithoutAsking) {
    form.Unload();
    EXPECT_TRUE(form.queryUnloads.empty());
    EXPECT_EQ(form.hWnd(), nullptr);
}

TEST_F(FormTest, KeepsItsColoursCaptionAndIcon) {
    form.SetBackColor(RGB(1, 2, 3));
    form.SetForeColor(RGB(4, 5, 6));
    form.SetCaption("Settings");
    EXPECT_EQ(form.BackColor(), RGB(1, 2, 3));
    EXPECT_EQ(form.ForeColor(), RGB(4, 5, 6));
    EXPECT_EQ(form.Caption(), "Settings");
    // No icon resource in the test program: the system's application icon.
    EXPECT_EQ(form.Icon(), LoadIcon(nullptr, IDI_APPLICATION));
    // Asks the window itself, which shows that the icon was handed to it and not only kept in the
    // form.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(form.hWnd(), WM_GETICON, ICON_BIG, 0)),
              form.Icon());
}

TEST_F(FormTest, ShowModalDisablesTheOtherWindowsUntilItIsUnloaded) {
    form.Show();
    FormDesign design = test::TestFormDesign();
    design.className = "SkeinLightTestDialog";
    design.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    design.caption = "Settings";
    design.place = {0, 0, 4530, 2235};
    design.sizeIsClientArea = true;
    design.centred = true;
    TestForm dialog(app, design);
    dialog.Load();
    // ShowModal does not return while the dialog is open, so the checks and the unloading have to
    // run from a timer inside its message loop.
    Timer closer(dialog, 1, {true, 50});
    // Starts as true, so the test also fails if the tick never comes.
    bool ownerEnabledMeanwhile = true;
    closer.OnTick = [&] {
        ownerEnabledMeanwhile = IsWindowEnabled(form.hWnd()) != FALSE;
        RECT client{};
        GetClientRect(dialog.hWnd(), &client);
        // 4530 / 15 = 302 and 2235 / 15 = 149. With sizeIsClientArea these are the inside of the
        // dialog; caption and frame come on top.
        EXPECT_EQ(client.right, 302) << "a client area of 4530 x 2235 twips";
        EXPECT_EQ(client.bottom, 149);
        RECT r{};
        GetWindowRect(dialog.hWnd(), &r);
        // One pixel of tolerance for the integer halving of an odd width or screen.
        EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1) << "centred";
        dialog.Unload();
    };
    dialog.ShowModal();
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(form.hWnd()));
    EXPECT_EQ(dialog.hWnd(), nullptr);
}

TEST_F(FormTest, ShowModalLeavesAQuitToTheOuterLoop) {
    TestForm dialog(app);
    Timer quitter(dialog, 1, {true, 20});
    // The quit arrives inside the modal loop, which must end without swallowing it.
    quitter.OnTick = [] { PostQuitMessage(7); };
    dialog.ShowModal();
    EXPECT_NE(dialog.hWnd(), nullptr) << "not unloaded: the program is ending";
    MSG msg{};
    // Takes the quit out of the queue, both to prove that it was left there and so that it does
    // not end the message loop of a later test. Its wParam is the exit code given to
    // PostQuitMessage.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_TRUE(IsWindowEnabled(form.hWnd()));
}

TEST_F(FormTest, DoEventsRunsWhatIsPendingAndPostsAQuitAgain) {
    // With an interval of a minute no real tick falls into the test; the two counted below are the
    // posted ones.
    Timer timer(form, 5, {true, 60000});
    int ticks = 0;
    timer.OnTick = [&] { ++ticks; };
    PostMessageA(form.hWnd(), WM_TIMER, 5, 0);
    PostMessageA(form.hWnd(), WM_TIMER, 5, 0);
    // The system hands out WM_QUIT only when no posted message is left, so both ticks run first
    // although the quit is already pending.
    PostQuitMessage(3);
    DoEvents();
    EXPECT_EQ(ticks, 2);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

std::string DialogText(HWND dialog) {
    char text[256] = {};
    // 0xFFFF is the id of the static control that holds a message box's text. Without such a
    // control the zeroed buffer gives an empty string; a text longer than 255 characters is cut.
    GetWindowTextA(GetDlgItem(dialog, 0xFFFF), text, sizeof text);
    return text;
}

std::string TitleOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

struct SeenBox {
    std::string title;
    std::string text;
    HWND owner = nullptr;
};

// Reads the message box that is open on this thread and presses its first button.
class MessageBoxCloser {
  public:
    // Has to be made before MsgBox is called, because MsgBox returns only after the box is closed;
    // the timer ticks in the box's own message loop. The handler keeps `this`, so the object must
    // stay where it was made.
    explicit MessageBoxCloser(Form& form) : timer_(form, 9, {true, 50}) {
        timer_.OnTick = [this] {
            // #32770 is the system's window class for dialogs, message boxes among them. If none
            // is open yet, the next tick looks again.
            HWND box = FindWindowA("#32770", nullptr);
            if (!box)
                return;
            seen.title = TitleOf(box);
            seen.text = DialogText(box);
            seen.owner = GetWindow(box, GW_OWNER);
            // Stopped before the click, so a tick that comes while the box is closing cannot read
            // or press anything again.
            timer_.SetEnabled(false);
            SendMessageA(FindWindowExA(box, nullptr, "Button", nullptr), BM_CLICK, 0, 0);
        };
    }
    SeenBox seen;

  private:
    Timer timer_;
};

TEST_F(FormTest, OnlyTheKeyboardsContextMenuRequestIsRaisedAndOnlyOnceLoaded) {
    int raised = 0;
    form.OnContextMenu = [&] { ++raised; };
    // The keyboard's request carries -1 for both coordinates. A single -1 is an ordinary place,
    // one pixel left of the primary monitor, which is why (-1, 300) below must not count.
    const auto request = [&](int x, int y) {
        SendMessageW(form.hWnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form.hWnd()),
                     MAKELPARAM(x, y));
    };
    request(-1, -1);
    EXPECT_EQ(raised, 0) << "not loaded yet";
    form.Load();
    request(-1, -1);
    EXPECT_EQ(raised, 1) << "Shift+F10 or the menu key";
    request(300, 300);
    request(-1, 300);
    EXPECT_EQ(raised, 1) << "a place on the screen: the mouse's";
}

TEST_F(FormTest, ADialogsKeysMoveItsFocusAlsoInTheEventsAHandlerLetsRun) {
    FormDesign design = test::TestFormDesign();
    design.className = "SkeinLightDialogKeysTest";
    design.dialogKeys = true;
    TestForm dialog(app, design);
    CheckBox first(dialog, {"first", {150, 150, 1500, 255}});
    CheckBox second(dialog, {"second", {150, 600, 1500, 255}});
    // DialogOf is given a control's handle and finds the form around it.
    EXPECT_EQ(Form::DialogOf(second.hWnd()), &dialog);
    EXPECT_EQ(Form::DialogOf(form.hWnd()), nullptr) << "a form without dialog keys";
    dialog.Show();
    // SendInput goes to whichever window has the keyboard focus, so the dialog must be in front
    // and its activation handled before the key is pressed.
    SetForegroundWindow(dialog.hWnd());
    test::PumpFor(200);
    ASSERT_EQ(GetFocus(), first.hWnd()) << "activated: the first control that takes the focus";

    INPUT tab[2]{};
    // One press and one release of Tab. Without the release the key would stay down for the rest
    // of the run.
    tab[0].type = tab[1].type = INPUT_KEYBOARD;
    tab[0].ki.wVk = tab[1].ki.wVk = VK_TAB;
    tab[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, tab, sizeof(INPUT));
    test::PumpFor(200); // DoEvents, as inside a handler
    EXPECT_EQ(GetFocus(), second.hWnd());

    // Away and back: the focus returns to the control that had it.
    form.Show();
    // Activating another window takes the focus away from the dialog's controls; coming back must
    // restore the second box and not start again at the first.
    SetForegroundWindow(form.hWnd());
    test::PumpFor(100);
    SetForegroundWindow(dialog.hWnd());
    test::PumpFor(200);
    EXPECT_EQ(GetFocus(), second.hWnd());
}

TEST_F(FormTest, MsgBoxIsOwnedByTheFormAndTitledWithTheApplicationTitle) {
    form.Show();
    MessageBoxCloser closer(form);
    // Blocks until the closer presses the button; the IDOK returned shows that the box was closed
    // by that press.
    EXPECT_EQ(MsgBox(form, "Thanks for using."), IDOK);
    EXPECT_EQ(closer.seen.title, "SkeinLightFormTest");
    EXPECT_EQ(closer.seen.text, "Thanks for using.");
    EXPECT_EQ(closer.seen.owner, form.hWnd());
}

TEST_F(FormTest, MsgBoxTakesATitleOfItsOwn) {
    form.Show();
    MessageBoxCloser closer(form);
    EXPECT_EQ(MsgBox(form, "text", MB_OK | MB_ICONINFORMATION, std::string("Other")), IDOK);
    EXPECT_EQ(closer.seen.title, "Other");
}

TEST(Screen, SizeIsThePixelsTimesTheTwipsPerPixelFromTheDpi) {
    window_dc screen(nullptr);
    // 1440 twips make an inch: 96 DPI gives 15 twips per pixel, 120 DPI gives 12.
    const float perPixelX = 1440.0f / static_cast<float>(GetDeviceCaps(screen.get(), LOGPIXELSX));
    const float perPixelY = 1440.0f / static_cast<float>(GetDeviceCaps(screen.get(), LOGPIXELSY));
    EXPECT_EQ(Screen::TwipsPerPixelX(), perPixelX);
    EXPECT_EQ(Screen::TwipsPerPixelY(), perPixelY);
    EXPECT_EQ(Screen::Width(), static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * perPixelX);
    EXPECT_EQ(Screen::Height(), static_cast<float>(GetSystemMetrics(SM_CYSCREEN)) * perPixelY);
}

// Wine on Xvfb has one monitor, the primary at 0, 0: every place, on it, off any of its
// edges, straddling it or beyond the 32-bit pixel range, is held by or nearest to it.
TEST(Screen, TheOneMonitorHoldsOrIsNearestToEveryPlace) {
    // With a second monitor some of the places below would rightly be nearer to that one.
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const TwipsRect whole{0, 0, static_cast<float>(GetSystemMetrics(SM_CXSCREEN)) * 15.0f,
                          static_cast<float>(GetSystemMetrics(SM_CYSCREEN)) * 15.0f};
    ASSERT_EQ(Screen::TwipsPerPixelX(), 15.0f) << "the twips assume 96 DPI";
    // 3e10 twips are about 2,000,000,000 pixels, which still fits in 32 bits, but left plus width
    // is about 4,000,000,000 and does not: this row needs the 64-bit sum and the clamping in
    // MonitorRectHolding. The NaN row checks that a place that is no number still yields the
    // monitor.
    for (const TwipsRect& place :
         {TwipsRect{3000, 3000, 2715, 1365}, TwipsRect{-30000, 3000, 2715, 1365},
          TwipsRect{60000, 3000, 2715, 1365}, TwipsRect{3000, -30000, 2715, 1365},
          TwipsRect{3000, 60000, 2715, 1365}, TwipsRect{-1000, -1000, 40000, 40000},
          TwipsRect{3e10f, 3e10f, 3e10f, 3e10f}, TwipsRect{-3e10f, 0, 2715, 1365},
          TwipsRect{nan, nan, nan, nan}, TwipsRect{}}) {
        const TwipsRect monitor = Screen::MonitorHolding(place);
        EXPECT_TRUE(monitor == whole)
            << place.left << ", " << place.top << ", " << place.width << " x " << place.height
            << " gave " << monitor.left << ", " << monitor.top << ", " << monitor.width << " x "
            << monitor.height;
    }
}

TEST_F(FormTest, ASecondStartsRequestIsAnsweredOnlyOnceTheFormHasBeenShown) {
    int answers = 0;
    form.OnComeForward = [&] { ++answers; };
    // 0 is WM_NULL; with it the sends below would prove nothing.
    ASSERT_NE(app.ComeForwardMessage(), 0u);
    // Made but not loaded, then loaded but never shown: as a second start's own form is.
    SendMessageW(form.hWnd(), app.ComeForwardMessage(), 0, 0);
    // Loading alone must not be enough. A second start has such a form too, and if it answered,
    // the request would seem to be served by an instance that shows nothing.
    form.Load();
    SendMessageW(form.hWnd(), app.ComeForwardMessage(), 0, 0);
    EXPECT_FALSE(form.AnswersComeForward());
    EXPECT_EQ(answers, 0);
    form.Show();
    EXPECT_TRUE(form.AnswersComeForward());
    SendMessageW(form.hWnd(), app.ComeForwardMessage(), 0, 0);
    EXPECT_EQ(answers, 1);
    // Posted, as a second start posts it: answered when the form's thread gets to it.
    PostMessageW(form.hWnd(), app.ComeForwardMessage(), 0, 0);
    // A posted message waits in the queue, so the count rises only once the events are run.
    DoEvents();
    EXPECT_EQ(answers, 2);
}

TEST_F(FormTest, AKeyIsRaisedWithTheShiftAndCtrlHeldUnlessTheFormIsDisabled) {
    std::vector<std::pair<std::int16_t, std::int16_t>> keys;
    form.OnKeyDown = [&](std::int16_t key, std::int16_t shift) { keys.emplace_back(key, shift); };
    // Replaces the thread's whole table of key states, so keys that are not listed come up again.
    // The high bit, 0x80, marks a key as down.
    const auto hold = [](std::initializer_list<int> held) {
        BYTE state[256] = {};
        for (const int key : held)
            state[key] = 0x80;
        SetKeyboardState(state);
    };
    SendMessageW(form.hWnd(), WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_TRUE(keys.empty()) << "not before the form is loaded";
    form.Load();
    hold({});
    SendMessageW(form.hWnd(), WM_KEYDOWN, VK_LEFT, 1);
    hold({VK_SHIFT});
    SendMessageW(form.hWnd(), WM_KEYDOWN, VK_UP, 1);
    hold({VK_CONTROL});
    SendMessageW(form.hWnd(), WM_KEYDOWN, VK_RIGHT, 1);
    hold({VK_CONTROL, VK_SHIFT, VK_MENU});
    SendMessageW(form.hWnd(), WM_KEYDOWN, VK_DOWN, 1);
    hold({});
    // A message sent directly still reaches a disabled window, since the system holds back only
    // real input. The form itself therefore has to drop this key.
    EnableWindow(form.hWnd(), FALSE);
    SendMessageW(form.hWnd(), WM_KEYDOWN, VK_LEFT, 1);
    EnableWindow(form.hWnd(), TRUE);
    using Key = std::pair<std::int16_t, std::int16_t>;
    // Shift counts 1, Ctrl 2 and Alt 4, so all three held give 7. The first VK_LEFT, before
    // loading, and the last, while disabled, are both absent.
    EXPECT_EQ(keys, (std::vector<Key>{{VK_LEFT, 0}, {VK_UP, 1}, {VK_RIGHT, 2}, {VK_DOWN, 7}}));
}

} // namespace
} // namespace skein::forms
