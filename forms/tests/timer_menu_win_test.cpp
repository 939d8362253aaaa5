// Timers tick only while enabled; a pop-up menu runs the chosen item's Click before
// PopupMenu returns; check marks are read from and written to the menu itself.
#include "base/testing/print_fields.h"
#include "forms/do_events_win.h"
#include "forms/menu_win.h"
#include "forms/timer_win.h"
#include "testing/test_form_win.h"
#include "testing/window_driver_win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace skein::forms {
namespace {

using test::PumpFor;
using test::TestForm;

constexpr UINT_PTR kTimerId = 4;

// The timer starts disabled with an interval of 20 ms, so a test can change the handler or the
// interval before anything ticks.
class TimerTest : public ::testing::Test {
  protected:
    App app{"SkeinLightTimerTest"};
    TestForm form{app};
    Timer timer{form, kTimerId, {false, 20}};
    int ticks = 0;
    void SetUp() override {
        timer.OnTick = [this] { ++ticks; };
    }
};

TEST_F(TimerTest, TicksWhileEnabled) {
    timer.SetEnabled(true);
    PumpFor(400);
    // 400 ms hold about twenty intervals, but WM_TIMER is a low-priority message and the machine
    // may be busy, so only a few ticks are asked for.
    EXPECT_GE(ticks, 3);
    EXPECT_TRUE(timer.Enabled());
}

TEST_F(TimerTest, NeverTicksWhileDisabledNotEvenFromAQueuedMessage) {
    PumpFor(200);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    timer.SetEnabled(false);
    // Stopping a timer does not take back a WM_TIMER already in the queue. The handler has to
    // check the enabled state when the message arrives, or this one would tick.
    PostMessageA(form.hWnd(), WM_TIMER, kTimerId, 0); // as if it had fired just before
    PumpFor(200);
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, DisabledFromItsOwnTickTicksNoMore) {
    timer.OnTick = [this] {
        ++ticks;
        // Disabling from inside the handler must hold although the timer's own code is still
        // running and goes on after the handler returns.
        timer.SetEnabled(false);
    };
    timer.SetEnabled(true);
    PumpFor(300);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, IntervalZeroNeverTicks) {
    timer.SetInterval(0);
    timer.SetEnabled(true);
    PumpFor(200);
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, ATickThatLetsEventsRunIsNotEnteredAgainByItsOwnTimer) {
    int depth = 0;
    int deepest = 0;
    timer.OnTick = [&] {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        // Puts a due tick in the queue for DoEvents to dispatch while this handler is still
        // running. If it were let in, depth would reach 2.
        PostMessageA(form.hWnd(), WM_TIMER, kTimerId, 0);
        DoEvents();
        --depth;
    };
    timer.SetEnabled(true);
    PumpFor(200);
    // At least two ticks show that the guard against re-entry is lifted again when a tick ends.
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(deepest, 1);
}

TEST_F(TimerTest, TimersOfOneFormAreToldApartByTheirIds) {
    // An interval of 60 seconds cannot run out during the test, so the posted message is the only
    // source of its tick and the count can be exact.
    Timer other(form, kTimerId + 1, {true, 60000});
    int otherTicks = 0;
    other.OnTick = [&] { ++otherTicks; };
    timer.SetEnabled(true);
    PostMessageA(form.hWnd(), WM_TIMER, kTimerId + 1, 0);
    PumpFor(100);
    EXPECT_EQ(otherTicks, 1);
    EXPECT_GE(ticks, 1);
}

// A tick that throws is a fatal error: every timer stops before its box, and a second error
// while the box is open ends the program at once, without a second box. Run in a process of
// its own (a death test), which the box's OK or the second error ends.
struct FatalErrorCase {
    const char* what;
    bool secondError; // a handler the box's own loop runs throws too
};
void PrintTo(const FatalErrorCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what);
}

// Exit codes of the two ways to fail, kept apart from the 1 that the test expects so that a
// failure tells which it was.
constexpr int kTickedUnderTheBox = 3;
constexpr int kStillRunning = 4;

// In the death test's process: exit code 1 only if no tick ran while the box was open and
// the box (or the second error) ended the program.
void FailATickAndWatchTheBox(bool secondError) {
    App app{"SkeinLightFatalTest"};
    TestForm form{app};
    form.Load();
    // Atomic because the driver's callback shares them with the handlers, which are meant to run
    // while it sleeps.
    std::atomic<bool> boxOpen{false};
    std::atomic<bool> throwOnResize{false};
    std::atomic<int> ticksUnderTheBox{0};
    Timer failing{form, kTimerId, {true, 10}};
    Timer other{form, kTimerId + 1, {true, 10}};
    failing.OnTick = [] { throw std::runtime_error("the tick failed"); };
    // Counts only once the box has been seen; ticks before that are no fault.
    other.OnTick = [&] { ticksUnderTheBox += boxOpen ? 1 : 0; };
    form.alsoOnResize = [&] {
        if (throwOnResize)
            throw std::runtime_error("and so did the resize");
    };
    ::skein::test::WindowDriver driver(::skein::test::IsOwnMessageBox, [&](HWND box) {
        // Set before the sleep, so that the whole wait counts as time under the box.
        boxOpen = true;
        Sleep(300); // some thirty intervals of both timers
        if (ticksUnderTheBox > 0)
            ExitProcess(kTickedUnderTheBox);
        if (!secondError) {
            ::skein::test::PressButton(box, IDOK);
            return;
        }
        throwOnResize = true;
        // Posted, so that the box's own message loop dispatches it and the throw happens inside
        // that loop. The flag is set first, or the resize could run without throwing.
        PostMessageW(form.hWnd(), WM_SIZE, 0, 0);
        Sleep(3000);
        // Reached only if the second error did not end the process within three seconds.
        ExitProcess(kStillRunning);
    });
    // The timers are enabled from their construction, but their messages are dispatched only from
    // here on, when the handlers are already in place.
    RunMessageLoop();
}

class FatalError : public ::testing::TestWithParam<FatalErrorCase> {};

TEST_P(FatalError, StopsEveryTimerShowsOneBoxAndEnds) {
    // The statement runs in a child process, so ending the program does not end the test run.
    // Codes 3 and 4 fail the test, and so does returning from the function.
    EXPECT_EXIT(FailATickAndWatchTheBox(GetParam().secondError), ::testing::ExitedWithCode(1), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FatalError,
                         ::testing::Values(FatalErrorCase{"EndsWhenTheBoxIsClosed", false},
                                           FatalErrorCase{"EndsAtOnceOnASecondError", true}),
                         [](const auto& info) { return std::string(info.param.what); });

MenuDesign TestMenu() {
    return {"mnu",
            "mnu",
            {
                {"first", "First", {}},
                {"sep", "-", {}},
                {"sub", "Sub", {{"inner", "Inner", {}, true}}},
                {"second", "Second", {}},
            }};
}

// PopupMenu blocks in the menu's own loop until the menu closes, so a test cannot send keys after
// calling it. The driver timer does it instead: its ticks still arrive in that loop. DriveWith
// therefore has to come before PopupMenu.
class PopupMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.Show();
        DoEvents();
        // The names are string literals, so the pointer each handler copies stays valid after the
        // loop.
        for (const char* name : {"first", "second", "inner"})
            menu.Item(name).OnClick = [this, name] {
                // "#32768" is the window class of system menus. If the menu were still there at
                // the click, the entry would get the extra text and the expected log would not
                // match.
                log.push_back(std::string("click ") + name +
                              (FindWindowA("#32768", nullptr) ? " (menu window exists)" : ""));
            };
    }
    // Once the menu window is open, posts the keys to it, as a user's keyboard would.
    void DriveWith(std::vector<WPARAM> keys) {
        driver.OnTick = [this, keys] {
            HWND popup = FindWindowA("#32768", nullptr);
            // The menu is not up yet; the timer stays enabled and looks again 50 ms later.
            if (!popup || !IsWindowVisible(popup))
                return;
            // Disabled before posting, so that the keys go out once and a later tick does not
            // repeat them.
            driver.SetEnabled(false);
            for (WPARAM key : keys) {
                PostMessageA(popup, WM_KEYDOWN, key, 0);
                PostMessageA(popup, WM_KEYUP, key, 0xC0000000);
            }
        };
        driver.SetEnabled(true);
    }
    App app{"SkeinLightMenuTest"};
    TestForm form{app};
    Menu menu{TestMenu()};
    Timer driver{form, 7, {false, 50}};
    std::vector<std::string> log;
};

TEST_F(PopupMenuTest, RunsTheChosenItemsClickBeforePopupMenuReturns) {
    DriveWith({VK_DOWN, VK_RETURN});
    MenuItem* chosen = form.PopupMenu(menu);
    // Put in the log by the test itself, so its place after the click entry proves the order.
    log.push_back("returned");
    EXPECT_EQ(chosen, &menu.Item("first"));
    const std::vector<std::string> expected = {"click first", "returned"};
    EXPECT_EQ(log, expected);
}

TEST_F(PopupMenuTest, KeyboardSkipsTheSeparator) {
    DriveWith({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}); // First, Sub, Second
    EXPECT_EQ(form.PopupMenu(menu), &menu.Item("second"));
    const std::vector<std::string> expected = {"click second"};
    EXPECT_EQ(log, expected);
}

TEST_F(PopupMenuTest, DismissedMenuRunsNothing) {
    DriveWith({VK_ESCAPE});
    EXPECT_EQ(form.PopupMenu(menu), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(PopupMenuTest, MakesTheFormTheForegroundWindow) {
    DriveWith({VK_ESCAPE});
    form.PopupMenu(menu);
    EXPECT_EQ(GetForegroundWindow(), form.hWnd());
}

TEST(Menu, CheckMarksAreTheMenusOwn) {
    Menu menu(TestMenu());
    MenuItem& first = menu.Item("first");
    MenuItem& inner = menu.Item("inner");
    EXPECT_FALSE(first.Checked());
    EXPECT_TRUE(inner.Checked()) << "checked in the design";
    first.SetChecked(true);
    inner.SetChecked(false);
    EXPECT_TRUE(first.Checked());
    EXPECT_FALSE(inner.Checked());
    // Asks the system's menu directly, so a check mark kept only in the MenuItem would not pass.
    EXPECT_EQ(GetMenuState(menu.hMenu(), first.Id(), MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(menu.hMenu(), inner.Id(), MF_BYCOMMAND) & MF_CHECKED, 0u);
    first.SetChecked(false);
    EXPECT_FALSE(first.Checked());
}

// The menu as the system holds it: each item's caption ("-" for a separator) by position,
// a submenu's items right after it.
std::vector<std::string> ShownItems(HMENU menu) {
    std::vector<std::string> shown;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = {};
        // Made anew for each item, because the call overwrites cch with the length of the caption;
        // reused, it would give the next item too small a buffer. If the call fails, hSubMenu is
        // still null and nothing is entered below.
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = sizeof text;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info))
            shown.push_back("(unreadable)");
        else
            shown.push_back((info.fType & MFT_SEPARATOR) ? "-" : text);
        // Calls itself for a submenu and appends the result, which puts "Inner" right after "Sub"
        // and before "Second".
        if (info.hSubMenu)
            for (std::string& inner : ShownItems(info.hSubMenu))
                shown.push_back(std::move(inner));
    }
    return shown;
}

TEST(Menu, ItemsKeepTheDesignsOrderAndCaptions) {
    Menu menu(TestMenu());
    std::vector<std::string> names;
    for (const char* name : {"first", "sep", "sub", "inner", "second"})
        names.push_back(std::string(name) + "=" + menu.Item(name).Caption());
    const std::vector<std::string> expected = {"first=First", "sep=-", "sub=Sub", "inner=Inner",
                                               "second=Second"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(ShownItems(menu.hMenu()),
              (std::vector<std::string>{"First", "-", "Sub", "Inner", "Second"}));
    EXPECT_EQ(menu.Name(), "mnu");
    // A submenu counts as one item of its parent, so "Inner" is not among the four.
    EXPECT_EQ(GetMenuItemCount(menu.hMenu()), 4);
    EXPECT_EQ(GetMenuItemCount(menu.Item("sub").SubMenu()), 1);
    EXPECT_EQ(menu.FindById(0), nullptr);
    EXPECT_EQ(menu.FindById(menu.Item("second").Id()), &menu.Item("second"));
}

TEST(Menu, AnUnknownNameIsADesignError) {
    Menu menu(TestMenu());
    // A wrong name throws, while an id that no item has gives null from FindById.
    EXPECT_THROW(menu.Item("nothing"), std::out_of_range);
}

} // namespace
} // namespace skein::forms
