// The Options dialog without a mouse, from the start: a second start gives the meter the
// focus, the menu key opens its menu, Options opens the dialog, Tab reaches a swatch, Space
// opens the colour chooser and Escape closes the dialog, which the meter then follows.
#include "tests/e2e/context_menu_win.h"
#include "tests/e2e/key_input_win.h"
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/windows_win.h"

#include <optional>
#include <string>

namespace skein::e2e {
namespace {

class OptionsKeyboardTest : public ReturningUserTest {};

// The process's visible window of `className` titled `title`, within the time limit.
std::optional<HWND> WaitForWindow(DWORD pid, const char* className, const char* title) {
    return WaitForValue(
        [&]() -> std::optional<HWND> {
            if (HWND found = VisibleWindowOf(pid, className, std::string(title)))
                return found;
            return std::nullopt;
        },
        5s);
}

TEST_F(OptionsKeyboardTest, TabToASwatchSpaceOpensTheChooserEscapeClosesAndTheMeterReadsAgain) {
    MeterProcess& meter = Launch();
    HWND window = WaitForMeter(meter);
    ASSERT_NE(window, nullptr);
    MeterProcess& again = Launch();
    ASSERT_TRUE(again.WaitForExit(10s));
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 3s));

    PressChord({VK_APPS});
    const std::optional<HWND> menu = WaitForValue(
        [&]() -> std::optional<HWND> {
            if (HWND open = VisibleWindowOf(meter.Pid(), kMenuClass))
                return open;
            return std::nullopt;
        },
        5s);
    ASSERT_TRUE(menu) << "the menu key opened no menu";
    PressKeys(*menu, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}); // Options
    const std::optional<HWND> dialog = WaitForWindow(meter.Pid(), kOptionsClass, "Settings");
    ASSERT_TRUE(dialog) << "no Settings dialog";
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == *dialog; }, 3s));

    // The focus opens on "Start with windows"; Tab goes on to the first swatch, named after
    // its label.
    PressChord({VK_TAB});
    Pause(200ms);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(*dialog, nullptr), &gui));
    EXPECT_EQ(ClassOf(gui.hwndFocus), kPictureClass);
    EXPECT_EQ(TextOf(gui.hwndFocus), "Gradient Bottom");

    ASSERT_EQ(ReadSetting("bgcolor1"), std::nullopt);
    PressChord({VK_SPACE});
    const std::optional<HWND> chooser = WaitForWindow(meter.Pid(), kDialogClass, "Color");
    ASSERT_TRUE(chooser) << "Space opened no colour chooser";
    PressChord({VK_ESCAPE}); // the chooser's own Escape: a cancel
    ASSERT_TRUE(WaitUntil([&] { return !VisibleWindowOf(meter.Pid(), kDialogClass); }, 5s));
    // A cancel writes the colour the swatch shows, as a click's cancel does.
    EXPECT_TRUE(WaitUntil([] { return ReadSetting("bgcolor1").has_value(); }, 2s));
    EXPECT_TRUE(VisibleWindowOf(meter.Pid(), kOptionsClass)) << "the chooser's Escape reached on";

    // A place stored meanwhile, as by another tool: the start-up sequence that follows the
    // dialog's close takes it up.
    const RECT before = ScreenRectOf(window);
    const long newLeft = before.left - 100;
    WriteSetting("x", std::to_string(static_cast<long>(newLeft * TwipsPerPixelX())));
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == *dialog; }, 3s));
    PressChord({VK_ESCAPE});
    EXPECT_TRUE(WaitUntil([&] { return !FindOptions(meter.Pid()); }, 5s))
        << "Escape did not close the dialog";
    EXPECT_TRUE(WaitUntil([&] { return ScreenRectOf(window).left == newLeft; }, 3s))
        << "the meter did not read its settings again";
    EXPECT_TRUE(meter.Running());
}

} // namespace
} // namespace skein::e2e
