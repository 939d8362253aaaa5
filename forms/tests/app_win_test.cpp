// App: title, folder and executable name, and the previous-instance test, which answers
// for the moment the process started and is asked the same way by a second process.
#include "forms/app_win.h"

#include "base/child_process_win.h"
#include "base/file_name.h"
#include "base/module_path_win.h"
#include "base/wide_text_win.h"

#include <gtest/gtest.h>

#include <string>

namespace skein::forms {
namespace {

TEST(App, KnowsItsTitleAndInstance) {
    App app("SkeinLightAppTest");
    EXPECT_EQ(app.Title(), "SkeinLightAppTest");
    EXPECT_EQ(app.hInstance(), GetModuleHandleA(nullptr));
}

TEST(App, TitleIsSkeinLightByDefault) {
    EXPECT_STREQ(kAppTitle, "SkeinLight");
}

// Two Apps with one title stand in for two instances. The first keeps its answer of false even
// after the second exists, because the answer belongs to the moment it was made.
TEST(App, AnswersTheInstanceQuestionOnceAndKeepsTheAnswer) {
    App first("SkeinLightAppTest.InProcess");
    EXPECT_FALSE(first.PrevInstance());
    EXPECT_FALSE(first.PrevInstance()) << "asking again does not find its own mark";
    App second("SkeinLightAppTest.InProcess");
    EXPECT_TRUE(second.PrevInstance());
    EXPECT_TRUE(second.PrevInstance());
    EXPECT_FALSE(first.PrevInstance());
}

// A second start asks only a window another process shows: this process's own windows of
// the class, shown or not, are passed over, and with none to ask it gives up within its
// second (three allowed here, for a busy machine).
TEST(AppAskPreviousInstanceForward, PassesOverItsOwnWindowsAndGivesUpWithinASecond) {
    App app("SkeinLightAppTest.Forward");
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SkeinLightAppTest.ForwardClass";
    RegisterClassExW(&wc);
    unique_hwnd shown(CreateWindowExW(0, wc.lpszClassName, L"shown", WS_POPUP | WS_VISIBLE, 0, 0,
                                      50, 50, nullptr, nullptr, wc.hInstance, nullptr));
    unique_hwnd hidden(CreateWindowExW(0, wc.lpszClassName, L"hidden", WS_POPUP, 0, 0, 50, 50,
                                       nullptr, nullptr, wc.hInstance, nullptr));
    ASSERT_TRUE(shown && hidden);
    const ULONGLONG started = GetTickCount64();
    EXPECT_FALSE(app.AskPreviousInstanceForward("SkeinLightAppTest.ForwardClass"));
    const ULONGLONG took = GetTickCount64() - started;
    EXPECT_GE(took, kComeForwardWaitMs) << "it did not look again for an instance still starting";
    EXPECT_LT(took, 3000u);
}

// Runs the probe; returns its exit code, or -1 when it could not be run.
class Probe {
  public:
    explicit Probe(const std::string& arguments) {
        // The probe is expected beside the test program. Its path is quoted because the folder may
        // contain spaces; the arguments are not, so a title must be a single word.
        const std::string folder = SplitFileName(Narrow(ModuleFileName())).folder;
        const std::string line = "\"" + folder + "\\forms_instance_probe.exe\" " + arguments;
        if (auto child = StartChildProcess(Widen(line)))
            child_ = std::move(*child);
    }
    bool Started() const { return static_cast<bool>(child_.process); }
    // Waits up to 30 seconds for the probe to end. A timeout also gives -1, which differs from the
    // probe's own codes: 0 to 3, 100 and 101.
    int ExitCode() {
        if (!Started() || WaitForSingleObject(child_.process.get(), 30000) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(child_.process.get(), &code);
        return static_cast<int>(code);
    }

  private:
    ChildProcess child_;
};

constexpr int kNoPrevious = 0;
// Bit 0 and bit 1 both set: 1 + 2.
constexpr int kPreviousBothTimes = 3;

TEST(AppPrevInstance, FalseInAFreshProcessTrueInASecondWhileTheFirstRuns) {
    const std::string title = "SkeinLightAppTest.Probe";
    // Both events must exist before the first probe starts, since it only opens them by name and
    // exits with 101 if it cannot.
    unique_kernel_handle ready(CreateEventA(nullptr, TRUE, FALSE, "SkeinLightAppTest.Ready"));
    unique_kernel_handle release(CreateEventA(nullptr, TRUE, FALSE, "SkeinLightAppTest.Release"));
    ASSERT_TRUE(ready && release);

    Probe first(title + " SkeinLightAppTest.Ready SkeinLightAppTest.Release");
    ASSERT_TRUE(first.Started());
    // The first probe signals after it has made its App, so the second cannot get ahead of it.
    ASSERT_EQ(WaitForSingleObject(ready.get(), 30000), WAIT_OBJECT_0);

    Probe second(title);
    EXPECT_EQ(second.ExitCode(), kPreviousBothTimes);

    // Lets the first probe end; waiting for its exit code makes sure it is gone before the third
    // one starts.
    SetEvent(release.get());
    EXPECT_EQ(first.ExitCode(), kNoPrevious);

    Probe third(title);
    EXPECT_EQ(third.ExitCode(), kNoPrevious) << "the first has ended";
}

} // namespace
} // namespace skein::forms
