// The meter from the keyboard, as a user's keys reach it on the X display: after a click
// on it, the arrow keys move it by a pixel (ten with Shift), Ctrl with an arrow moves its
// bottom-right corner, each step is stored in the registry, and the next start opens
// there. While its menu is open the keys are the menu's.
#include "tests/e2e/key_input_win.h"
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/mouse_input_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/windows_win.h"

#include <optional>
#include <regex>
#include <string>

namespace skein::e2e {
namespace {

// A place or size as the settings hold it: a plain decimal.
std::optional<double> Twips(const std::optional<std::string>& text) {
    if (!text || !std::regex_match(*text, std::regex(R"(-?\d+(\.\d+)?)")))
        return std::nullopt;
    return std::stod(*text);
}

class KeysTest : public ReturningUserTest {
  protected:
    void SetUp() override {
        ReturningUserTest::SetUp();
        if (HasFatalFailure())
            return;
        process_ = &Launch();
        meter_ = WaitForMeter(*process_);
        ASSERT_NE(meter_, nullptr);
        ASSERT_TRUE(BringToForeground(meter_)) << "the meter cannot get the foreground";
        // A click mid-graph, as a user gives it the keyboard: it stores the place unmoved.
        const RECT r = ScreenRectOf(meter_);
        ASSERT_TRUE(MoveMouseTo({(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
        PressLeft();
        ReleaseLeft();
        ASSERT_TRUE(WaitUntil([] { return ReadSetting("x").has_value(); }, 5s));
    }

    // Presses the keys and waits until the meter's rectangle is `expected`.
    bool PressAndWait(const std::string& keys, const RECT& expected) {
        if (!PressOnDisplay(keys))
            return false;
        return WaitUntil(
            [&] {
                const RECT now = ScreenRectOf(meter_);
                return EqualRect(&now, &expected) != FALSE;
            },
            3s);
    }

    MeterProcess* process_ = nullptr;
    HWND meter_ = nullptr;
};

TEST_F(KeysTest, ArrowsMoveAndCtrlArrowsSizeTheMeterAndTheRegistryHoldsEachStep) {
    RECT r = ScreenRectOf(meter_);
    OffsetRect(&r, 1, 0);
    ASSERT_TRUE(PressAndWait("Right", r)) << "Right did not move the meter one pixel";
    ASSERT_TRUE(WaitUntil(
        [&] { return Twips(ReadSetting("x")) && PixelsX(*Twips(ReadSetting("x"))) == r.left; }, 3s))
        << "stored x: " << ReadSetting("x").value_or("none");

    OffsetRect(&r, 0, 10);
    ASSERT_TRUE(PressAndWait("shift+Down", r)) << "Shift+Down did not move it ten pixels";
    ASSERT_TRUE(WaitUntil(
        [&] { return Twips(ReadSetting("y")) && PixelsY(*Twips(ReadSetting("y"))) == r.top; }, 3s))
        << "stored y: " << ReadSetting("y").value_or("none");
    EXPECT_EQ(ReadSetting("x1"), std::nullopt) << "a move stores no size";

    r.right += 1;
    ASSERT_TRUE(PressAndWait("ctrl+Right", r)) << "Ctrl+Right did not widen it one pixel";
    r.bottom -= 10;
    ASSERT_TRUE(PressAndWait("ctrl+shift+Up", r)) << "Ctrl+Shift+Up did not lower its bottom";
    // The size is written just after the window has changed: wait for the last step's.
    const auto storedSize = [&] {
        const auto width = Twips(ReadSetting("x1"));
        const auto height = Twips(ReadSetting("y1"));
        return width && height && PixelsX(*width) == r.right - r.left &&
               PixelsY(*height) == r.bottom - r.top;
    };
    EXPECT_TRUE(WaitUntil(storedSize, 3s)) << "stored size: " << ReadSetting("x1").value_or("none")
                                           << ", " << ReadSetting("y1").value_or("none");

    process_->Kill();
    process_ = &Launch();
    HWND reopened = WaitForMeter(*process_);
    ASSERT_NE(reopened, nullptr);
    const RECT again = ScreenRectOf(reopened);
    EXPECT_TRUE(EqualRect(&again, &r)) << "the next start opens elsewhere";
}

TEST_F(KeysTest, WhileTheMenuIsOpenTheArrowKeysAreTheMenus) {
    ASSERT_TRUE(PressOnDisplay("shift+F10"));
    ASSERT_TRUE(
        WaitUntil([&] { return VisibleWindowOf(process_->Pid(), kMenuClass) != nullptr; }, 5s))
        << "Shift+F10 opened no menu";
    const RECT before = ScreenRectOf(meter_);
    const RegSnapshot stored = SettingsSnapshot();
    ASSERT_TRUE(PressOnDisplay("Right ctrl+Right shift+Down"));
    Pause(300ms);
    ASSERT_TRUE(PressOnDisplay("Escape Escape"));
    EXPECT_TRUE(
        WaitUntil([&] { return VisibleWindowOf(process_->Pid(), kMenuClass) == nullptr; }, 3s));
    const RECT after = ScreenRectOf(meter_);
    EXPECT_TRUE(EqualRect(&before, &after)) << "a key for the menu moved the meter";
    EXPECT_EQ(SettingsSnapshot(), stored);
}

} // namespace
} // namespace skein::e2e
