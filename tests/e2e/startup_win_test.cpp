// Start-up as a user meets it: the welcome message on the first run only, the default
// place and size on top of other windows, and a second start that goes away at once.
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/screen_capture_win.h"
#include "tests/e2e/windows_win.h"

namespace skein::e2e {
namespace {

constexpr char kWelcomeText[] =
    "Thanks for downloading this program.\r\n"
    "This is a simple bandwidth monitor, build to monitor download and upload data volume and "
    "connection speed.\r\n"
    "It is a light program that will only take max 4 mb ram. Unless like other ratewatcher's "
    "that takes 20-30 mb ram.\r\n"
    "The main window shows a line graph, download and upload speed and graph's maximum value. "
    "You can easily drag move or resize the widnow from bottom right corner. Right clicking "
    "will show a menu with basic commands like always on top and options, Exit etc. You can all "
    "colors and transparency there. Also you can set to start with widnows.\r\n"
    "\r\n"
    "Thanks for reading, this message was built to show for the first time only.";

using StartupTest = MeterTest;

TEST_F(StartupTest, FirstRunGreetsOnceAndTheNextStartDoesNot) {
    {
        MeterProcess& first = Launch();
        auto box = WaitForValue([&] { return ReadMessageBox(first.Pid()); }, 15s);
        ASSERT_TRUE(box) << "no welcome message on the first run";
        EXPECT_EQ(box->title, "SkeinLight");
        EXPECT_EQ(box->text, kWelcomeText);
        ASSERT_EQ(box->buttons.size(), 1u) << "the welcome message has one button, OK";
        EXPECT_EQ(ReadSetting("info"), std::nullopt) << "\"info\" is written when it is closed";
        SaveScreenshot("first-run-welcome");

        Click(box->buttons.front());
        EXPECT_TRUE(WaitUntil([] { return ReadSetting("info") == "1"; }, 5s))
            << "\"info\" holds " << ReadSetting("info").value_or("(nothing)");
        EXPECT_TRUE(WaitUntil([&] { return !ReadMessageBox(first.Pid()); }, 5s));
        EXPECT_NE(WaitForMeter(first), nullptr) << "the meter goes on after the greeting";
        first.Kill();
    }

    MeterProcess& second = Launch();
    HWND meter = WaitForMeter(second);
    ASSERT_NE(meter, nullptr);
    // Start-up has made the window topmost, its last visible step: a greeting would have
    // come before it. Give it a second more all the same.
    EXPECT_FALSE(WaitUntil([&] { return ReadMessageBox(second.Pid()).has_value(); }, 1500ms))
        << "the welcome message came again";
    EXPECT_EQ(ReadSetting("info"), "1");
}

TEST_F(StartupTest, OpensAtTheDefaultPlaceAndSizeOnTop) {
    SkipWelcome();
    MeterProcess& meterProcess = Launch();
    HWND meter = WaitForMeter(meterProcess);
    ASSERT_NE(meter, nullptr) << "no topmost meter window";

    const RECT r = ScreenRectOf(meter);
    const RECT expected = DefaultMeterRect();
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.right, expected.right);
    EXPECT_EQ(r.bottom, expected.bottom);
    EXPECT_TRUE(IsTopmost(meter));
    // No title bar, no border, no taskbar button.
    const LONG style = GetWindowLongA(meter, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0);
    EXPECT_NE(GetWindowLongA(meter, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    if (TwipsPerPixelX() == 15 && GetSystemMetrics(SM_CXSCREEN) == 1280 &&
        GetSystemMetrics(SM_CYSCREEN) == 1024) {
        // The Xvfb screen of the test run, worked out by hand.
        EXPECT_EQ(r.left, 1032);
        EXPECT_EQ(r.top, 824);
        EXPECT_EQ(r.right - r.left, 181);
        EXPECT_EQ(r.bottom - r.top, 91);
    }
}

TEST_F(StartupTest, ASecondStartEndsAtOnceWithoutAWindow) {
    SkipWelcome();
    MeterProcess& first = Launch();
    HWND meter = WaitForMeter(first);
    ASSERT_NE(meter, nullptr);

    MeterProcess& second = Launch();
    const auto exitCode = second.WaitForExit(10s);
    ASSERT_TRUE(exitCode) << "the second instance is still running";
    EXPECT_EQ(*exitCode, 0u);
    EXPECT_EQ(TopLevelWindows(kMeterClass).size(), 1u);
    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(IsWindowVisible(meter));
}

} // namespace
} // namespace skein::e2e
