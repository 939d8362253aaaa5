// The Options dialog without a mouse, from the start: a second start gives the meter the
// focus, the menu key opens its menu, Options opens the dialog, Tab reaches a swatch, Space
// opens the colour chooser and Escape closes the dialog, which the meter then follows. And
// "Start with windows" against the mark of Task Manager's Startup tab. Every key is pressed
// on the X display with xdotool, as a keyboard's are.
#include "tests/e2e/context_menu_win.h"
#include "tests/e2e/key_input_win.h"
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/windows_win.h"

#include <optional>
#include <string>

namespace skein::e2e {
namespace {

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

class OptionsKeyboardTest : public ReturningUserTest {
  protected:
    // Starts the meter, then again, so that it has the focus, and opens Options with the
    // menu key; the dialog, or nothing.
    std::optional<HWND> OpenOptionsByKeys() {
        meter_ = &Launch();
        window_ = WaitForMeter(*meter_);
        if (!window_)
            return std::nullopt;
        MeterProcess& again = Launch();
        if (!again.WaitForExit(10s) ||
            !WaitUntil([&] { return GetForegroundWindow() == window_; }, 3s))
            return std::nullopt;
        if (!PressOnDisplay("Menu"))
            return std::nullopt;
        const std::optional<HWND> menu = WaitForValue(
            [&]() -> std::optional<HWND> {
                if (HWND open = VisibleWindowOf(meter_->Pid(), kMenuClass))
                    return open;
                return std::nullopt;
            },
            5s);
        if (!menu)
            return std::nullopt;
        if (!PressOnDisplay("Down Down Down Down Return")) // Options
            return std::nullopt;
        const std::optional<HWND> dialog = WaitForWindow(meter_->Pid(), kOptionsClass, "Settings");
        if (!dialog || !WaitUntil([&] { return GetForegroundWindow() == *dialog; }, 3s))
            return std::nullopt;
        return dialog;
    }

    MeterProcess* meter_ = nullptr;
    HWND window_ = nullptr;
};

TEST_F(OptionsKeyboardTest, TabToASwatchSpaceOpensTheChooserEscapeClosesAndTheMeterReadsAgain) {
    const std::optional<HWND> dialog = OpenOptionsByKeys();
    ASSERT_TRUE(dialog) << "no Settings dialog from the keyboard";
    MeterProcess& meter = *meter_;
    const HWND window = window_;

    // The focus opens on "Start with windows"; Tab goes on to the first swatch, named after
    // its label.
    ASSERT_TRUE(PressOnDisplay("Tab"));
    Pause(200ms);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(*dialog, nullptr), &gui));
    EXPECT_EQ(ClassOf(gui.hwndFocus), kPictureClass);
    EXPECT_EQ(TextOf(gui.hwndFocus), "Gradient Bottom");

    ASSERT_EQ(ReadSetting("bgcolor1"), std::nullopt);
    ASSERT_TRUE(PressOnDisplay("space"));
    const std::optional<HWND> chooser = WaitForWindow(meter.Pid(), kDialogClass, "Color");
    ASSERT_TRUE(chooser) << "Space opened no colour chooser";
    ASSERT_TRUE(PressOnDisplay("Escape")); // the chooser's own Escape: a cancel
    ASSERT_TRUE(WaitUntil([&] { return !VisibleWindowOf(meter.Pid(), kDialogClass); }, 5s));
    // A cancel writes the colour the swatch shows, as a click's cancel does.
    EXPECT_TRUE(WaitUntil([] { return ReadSetting("bgcolor1").has_value(); }, 2s));
    EXPECT_TRUE(VisibleWindowOf(meter.Pid(), kOptionsClass)) << "the chooser's Escape reached on";

    // A place stored meanwhile, as by another tool: the start-up sequence that follows the
    // dialog's close takes it up.
    const RECT before = ScreenRectOf(window);
    const long newLeft = before.left - 100;
    WriteSetting("x", std::to_string(static_cast<long>(newLeft * TwipsPerPixelX())));
    // The dialog takes the foreground back from the closed chooser; under Wine on a loaded
    // machine that has taken over three seconds, so the wait is long and ends at once when
    // it does.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == *dialog; }, 10s))
        << "the Settings dialog did not take the foreground back after the chooser closed";
    ASSERT_TRUE(PressOnDisplay("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return !FindOptions(meter.Pid()); }, 5s))
        << "Escape did not close the dialog";
    EXPECT_TRUE(WaitUntil([&] { return ScreenRectOf(window).left == newLeft; }, 3s))
        << "the meter did not read its settings again";
    EXPECT_TRUE(meter.Running());
}

TEST_F(OptionsKeyboardTest, AnEntryDisabledInTaskManagerShowsUntickedAndSpaceTicksItForReal) {
    const std::string command = "\"" + MeterExePath() + "\"";
    WriteRunValue(command);
    WriteStartupMark(0x03);
    const std::optional<HWND> dialog = OpenOptionsByKeys();
    ASSERT_TRUE(dialog) << "no Settings dialog from the keyboard";
    const std::optional<OptionsView> options = FindOptions(meter_->Pid());
    ASSERT_TRUE(options);
    EXPECT_EQ(SendMessageA(options->checkBox, BM_GETCHECK, 0, 0), BST_UNCHECKED)
        << "ticked while Windows starts nothing";
    EXPECT_TRUE(ReadStartupMark()) << "opening the dialog changed the mark";

    ASSERT_TRUE(PressOnDisplay("space")); // the focus opens on the box
    EXPECT_TRUE(WaitUntil(
        [&] { return SendMessageA(options->checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 2s));
    EXPECT_TRUE(WaitUntil([] { return !ReadStartupMark(); }, 2s)) << "the disabling mark stayed";
    EXPECT_EQ(ReadRunValue(), (RegValue{REG_SZ, command}));
    ASSERT_TRUE(PressOnDisplay("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return !FindOptions(meter_->Pid()); }, 5s));
}

} // namespace
} // namespace skein::e2e
