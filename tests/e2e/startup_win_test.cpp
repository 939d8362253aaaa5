// Start-up as a user meets it: the welcome message on the first run only, the default
// place and size on top of other windows, and a second start that goes away at once.
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/screenshot_win.h"
#include "tests/e2e/windows_win.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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
    if (const std::optional<DpiRow> row = DpiRowOfTestScreen()) {
        SCOPED_TRACE(std::to_string(row->dpi) + " DPI");
        EXPECT_EQ(TwipsPerPixelX(), row->twipsPerPixel);
        EXPECT_EQ(r.left, row->left);
        EXPECT_EQ(r.top, row->top);
        EXPECT_EQ(r.right - r.left, row->width);
        EXPECT_EQ(r.bottom - r.top, row->height);
    } else {
        std::printf("no hand-worked pixels for %d DPI on a %dx%d screen\n", ScreenDpi(),
                    GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    }
}

TEST_F(StartupTest, RunsAtTheDpiItWasStartedFor) {
    // A run at another DPI is started with the DPI its prefix was given, so that a prefix
    // whose setting did not take fails here instead of testing 96 DPI once more.
    const char* asked = std::getenv("SKEINLIGHT_EXPECT_DPI");
    if (!asked || !*asked)
        GTEST_SKIP() << "no DPI asked for; the screen has " << ScreenDpi();
    EXPECT_EQ(ScreenDpi(), std::atoi(asked));
    EXPECT_TRUE(DpiRowOfTestScreen().has_value())
        << "no hand-worked pixels for " << ScreenDpi() << " DPI on this screen";
}

TEST_F(StartupTest, TheThreeCaptionsLieInsideTheWindow) {
    SkipWelcome();
    MeterProcess& meterProcess = Launch();
    HWND meter = WaitForMeter(meterProcess);
    ASSERT_NE(meter, nullptr);
    const auto captions = FindCaptions(meter);
    ASSERT_TRUE(captions) << "the meter has not got its three captions";
    const auto pictures = ChildWindows(meter, kPictureClass);
    ASSERT_EQ(pictures.size(), 1u);
    // The graph area, the window less its bottom strip: what the captions are drawn over.
    const RECT graph = ScreenRectOf(pictures.front());
    const RECT window = ScreenRectOf(meter);
    EXPECT_TRUE(graph.left >= window.left && graph.top >= window.top &&
                graph.right <= window.right && graph.bottom <= window.bottom);
    for (HWND caption : {captions->download, captions->upload, captions->maximum}) {
        const RECT c = ScreenRectOf(caption);
        SCOPED_TRACE(TextOf(caption).value_or("?") + " at " + std::to_string(c.left) + "," +
                     std::to_string(c.top) + "-" + std::to_string(c.right) + "," +
                     std::to_string(c.bottom) + " in " + std::to_string(graph.left) + "," +
                     std::to_string(graph.top) + "-" + std::to_string(graph.right) + "," +
                     std::to_string(graph.bottom));
        EXPECT_TRUE(IsWindowVisible(caption));
        EXPECT_GT(c.right - c.left, 0);
        EXPECT_GT(c.bottom - c.top, 0);
        EXPECT_GE(c.left, graph.left);
        EXPECT_GE(c.top, graph.top);
        EXPECT_LE(c.right, graph.right);
        EXPECT_LE(c.bottom, graph.bottom);
    }
    // Apart from each other, too: the two rates side by side, the maximum below them.
    const RECT download = ScreenRectOf(captions->download);
    const RECT upload = ScreenRectOf(captions->upload);
    const RECT maximum = ScreenRectOf(captions->maximum);
    EXPECT_LT(download.right, upload.left);
    EXPECT_LT(download.bottom, maximum.top);
    EXPECT_LT(upload.bottom, maximum.top);
    RECT around = window;
    InflateRect(&around, 24, 24);
    SaveScreenshot("meter-at-start", &around);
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
