// Starting SkeinLight while it runs, as a user does from the Start menu when the meter is
// covered or lost: the new process ends without a window and without writing anything, and
// the running meter comes forward with the keyboard focus, onto the screen.
#include "base/handles_win.h"
#include "tests/e2e/key_input_win.h"
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/windows_win.h"

#include <optional>

namespace skein::e2e {
namespace {

class SecondStartTest : public ReturningUserTest {
  protected:
    // The meter with "Always on top" off: at the bottom of the z-order, where any window
    // covers it.
    void StartMeter() {
        WriteSetting("ontop", "0");
        first_ = &Launch();
        meter_ = WaitForMeter(*first_, false);
        ASSERT_NE(meter_, nullptr);
        Pause(300ms); // the rest of the start-up sequence
        stored_ = SettingsSnapshot();
    }

    // Starts the program again and waits for that process to end.
    void StartAgain() {
        MeterProcess& second = Launch();
        ASSERT_TRUE(second.Started());
        const std::optional<DWORD> code = second.WaitForExit(10s);
        ASSERT_TRUE(code) << "the second start still runs";
        EXPECT_EQ(*code, 0u);
        EXPECT_TRUE(TopLevelWindows(kMeterClass, second.Pid()).empty());
    }

    std::optional<HWND> OpenMenu() const {
        return WaitForValue(
            [&]() -> std::optional<HWND> {
                if (HWND menu = VisibleWindowOf(first_->Pid(), kMenuClass))
                    return menu;
                return std::nullopt;
            },
            5s);
    }

    MeterProcess* first_ = nullptr;
    HWND meter_ = nullptr;
    RegSnapshot stored_;
};

// Another program's window over the whole meter, and the foreground its own.
class CoveringWindow {
  public:
    explicit CoveringWindow(const RECT& over)
        : hwnd_(CreateWindowExA(0, "STATIC", "covering", WS_POPUP | WS_VISIBLE, over.left - 10,
                                over.top - 10, over.right - over.left + 20,
                                over.bottom - over.top + 20, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr)) {}
    HWND get() const { return hwnd_.get(); }

  private:
    unique_hwnd hwnd_;
};

TEST_F(SecondStartTest, BringsTheCoveredMeterForwardWithTheFocusSoShiftF10OpensItsMenu) {
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    CoveringWindow cover(ScreenRectOf(meter_));
    ASSERT_NE(cover.get(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return SetForegroundWindow(cover.get()) != FALSE; }, 3s));
    ASSERT_TRUE(IsAbove(cover.get(), meter_));
    const RECT before = ScreenRectOf(meter_);

    StartAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == meter_; }, 3s))
        << "the meter is not the foreground window";
    EXPECT_TRUE(IsAbove(meter_, cover.get())) << "the meter is still covered";
    EXPECT_FALSE(IsTopmost(meter_)) << "\"Always on top\" off keeps the normal band";
    const RECT after = ScreenRectOf(meter_);
    EXPECT_TRUE(EqualRect(&before, &after)) << "a meter on the screen stays where it is";
    EXPECT_TRUE(first_->Running());
    EXPECT_EQ(SettingsSnapshot(), stored_);

    // Keys straight away, with no click first, on the X display as a keyboard's: the focus
    // is the meter's.
    ASSERT_TRUE(PressOnDisplay("shift+F10")) << "xdotool could not be started";
    const std::optional<HWND> menu = OpenMenu();
    ASSERT_TRUE(menu) << "Shift+F10 opened no menu";
    const RECT shown = ScreenRectOf(*menu);
    EXPECT_EQ(shown.left, after.left);
    EXPECT_EQ(shown.top, after.top);
    ASSERT_TRUE(PressOnDisplay("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return !VisibleWindowOf(first_->Pid(), kMenuClass); }, 3s));
    EXPECT_EQ(SettingsSnapshot(), stored_);
}

TEST_F(SecondStartTest, BringsAMeterOffEveryMonitorBackOntoTheWorkArea) {
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Moved beyond the screen's bottom-right corner, as another tool can leave it.
    ASSERT_TRUE(SetWindowPos(meter_, nullptr, screenWidth + 400, screenHeight + 300, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_TRUE(WaitUntil([&] { return ScreenRectOf(meter_).left == screenWidth + 400; }, 3s));
    const RECT off = ScreenRectOf(meter_);

    StartAgain();
    ASSERT_FALSE(HasFatalFailure());
    RECT workArea{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0));
    // The shortest way: into the work area's bottom-right corner, the size unchanged.
    EXPECT_TRUE(WaitUntil([&] { return ScreenRectOf(meter_).right == workArea.right; }, 3s));
    const RECT back = ScreenRectOf(meter_);
    EXPECT_EQ(back.right, workArea.right);
    EXPECT_EQ(back.bottom, workArea.bottom);
    EXPECT_EQ(back.right - back.left, off.right - off.left);
    EXPECT_EQ(back.bottom - back.top, off.bottom - off.top);
    EXPECT_EQ(GetForegroundWindow(), meter_);
    EXPECT_EQ(SettingsSnapshot(), stored_) << "the place on the screen is not stored";
}

} // namespace
} // namespace skein::e2e
