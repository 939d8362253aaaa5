// Starting SkeinLight while it runs, as a user does from the Start menu when the meter is
// covered or lost: the new process ends without a window and without writing anything, and
// the running meter comes forward with the keyboard focus, onto the screen. Also several
// second starts at once (a double click, Enter pressed twice), and one while the meter
// cannot answer.
#include "base/child_process_win.h"
#include "base/handles_win.h"
#include "base/wide_text_win.h"
#include "tests/e2e/key_input_win.h"
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/unix_signal_win.h"
#include "tests/e2e/windows_win.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace skein::e2e {
namespace {

class SecondStartTest : public ReturningUserTest {
  protected:
    // The meter with "Always on top" off: at the bottom of the z-order, where any window
    // covers it. Marked, so that the test can stop it from the Unix side.
    void StartMeter() {
        WriteSetting("ontop", "0");
        mark_ = NewUnixMark();
        first_ = &LaunchCommand(Narrow(QuotedProgram(Widen(MeterExePath()))) + " " + mark_);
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

    // Starts the program `count` times at once and waits for every one of those processes
    // to end.
    void StartAgainAtOnce(int count) {
        std::vector<MeterProcess*> seconds;
        for (int i = 0; i < count; ++i)
            seconds.push_back(&Launch());
        for (MeterProcess* second : seconds) {
            ASSERT_TRUE(second->Started());
            const std::optional<DWORD> code = second->WaitForExit(10s);
            ASSERT_TRUE(code) << "a second start still runs";
            EXPECT_EQ(*code, 0u);
        }
        for (MeterProcess* second : seconds)
            EXPECT_TRUE(TopLevelWindows(kMeterClass, second->Pid()).empty());
    }

    // Another program's window over the whole meter, with the foreground.
    void Cover();

    // The window with the keyboard focus in the meter's thread.
    HWND MeterFocus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(meter_, nullptr), &info))
            return nullptr;
        return info.hwndFocus;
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
    std::string mark_;
    std::unique_ptr<class CoveringWindow> cover_;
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

void SecondStartTest::Cover() {
    cover_ = std::make_unique<CoveringWindow>(ScreenRectOf(meter_));
    ASSERT_NE(cover_->get(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return SetForegroundWindow(cover_->get()) != FALSE; }, 3s));
    ASSERT_TRUE(IsAbove(cover_->get(), meter_));
    ASSERT_NE(GetForegroundWindow(), meter_);
}

// The meter stopped as by SIGSTOP until this goes, when it goes on, whatever the test's
// outcome.
class StoppedMeter {
  public:
    StoppedMeter(std::string mark, HWND meter) : mark_(std::move(mark)) {
        signalled_ = SignalMarkedProcesses(mark_, "STOP");
        // Stopped: it no longer answers even the message every window answers.
        DWORD_PTR answer = 0;
        stopped_ =
            signalled_ == 1 && WaitUntil(
                                   [&] {
                                       return SendMessageTimeoutW(meter, WM_NULL, 0, 0, SMTO_NORMAL,
                                                                  100, &answer) == 0;
                                   },
                                   5s);
    }
    ~StoppedMeter() { Resume(); }
    StoppedMeter(const StoppedMeter&) = delete;
    StoppedMeter& operator=(const StoppedMeter&) = delete;

    int Signalled() const { return signalled_; }
    bool Stopped() const { return stopped_; }
    void Resume() {
        if (signalled_ > 0)
            SignalMarkedProcesses(mark_, "CONT");
        signalled_ = 0;
    }

  private:
    std::string mark_;
    int signalled_ = 0;
    bool stopped_ = false;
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

class SecondStartsAtOnce : public SecondStartTest, public ::testing::WithParamInterface<int> {};

TEST_P(SecondStartsAtOnce, LeaveTheCoveredMeterTheForegroundWindowWithTheKeyboardFocus) {
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    Cover();
    ASSERT_FALSE(HasFatalFailure());

    StartAgainAtOnce(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == meter_; }, 3s))
        << "the meter is not the foreground window";
    EXPECT_TRUE(IsAbove(meter_, cover_->get())) << "the meter is still covered";
    EXPECT_EQ(MeterFocus(), meter_) << "the keyboard focus is not the meter's";
    EXPECT_TRUE(first_->Running());
    EXPECT_EQ(SettingsSnapshot(), stored_);

    // A key on the X display reaches it: Right moves it one pixel.
    const RECT before = ScreenRectOf(meter_);
    ASSERT_TRUE(PressOnDisplay("Right")) << "xdotool could not be started";
    EXPECT_TRUE(WaitUntil([&] { return ScreenRectOf(meter_).left == before.left + 1; }, 3s))
        << "the meter did not get the key";
}

INSTANTIATE_TEST_SUITE_P(Counts, SecondStartsAtOnce, ::testing::Values(2, 3, 5, 10),
                         [](const auto& info) { return std::to_string(info.param) + "Starts"; });

TEST_F(SecondStartTest, WhileTheMeterIsStoppedEndsWithinASecondAndTheMeterComesForwardLater) {
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    Cover();
    ASSERT_FALSE(HasFatalFailure());
    StoppedMeter stopped(mark_, meter_);
    ASSERT_EQ(stopped.Signalled(), 1) << "the meter's Unix process was not found";
    ASSERT_TRUE(stopped.Stopped()) << "the meter still answers";

    // The program waits at most one second for the meter; the rest is the start and the end
    // of a Wine process on a machine that may be busy. Three seconds in all tells a bounded
    // wait from the five seconds a wait for a hung window would take, with room to spare.
    const ULONGLONG started = GetTickCount64();
    MeterProcess& second = Launch();
    ASSERT_TRUE(second.Started());
    const std::optional<DWORD> code = second.WaitForExit(10s);
    const ULONGLONG took = GetTickCount64() - started;
    ASSERT_TRUE(code) << "the second start still runs";
    EXPECT_EQ(*code, 0u);
    EXPECT_LT(took, 3000u) << "the second start waited for the stopped meter";
    RecordProperty("second_start_ms", static_cast<int>(took));

    // Free again, it answers the request it was posted.
    stopped.Resume();
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == meter_; }, 5s))
        << "the meter did not come forward when it went on";
    EXPECT_TRUE(IsAbove(meter_, cover_->get())) << "the meter is still covered";
    EXPECT_TRUE(first_->Running());
    EXPECT_EQ(SettingsSnapshot(), stored_);
}

} // namespace
} // namespace skein::e2e
