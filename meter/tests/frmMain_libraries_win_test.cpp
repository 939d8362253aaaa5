// frmMain without the system libraries it loads at run time, taken away through its
// library seam: without IP Helper (or with a library that lacks its functions) the sampler's
// "not supported" message shows once and sampling stops; without msimg32's GradientFill the
// graph is drawn on its plain background colour; without comctl32 there is no hover tip and
// the rest works as before. Nothing crashes and no setting is lost.
#include "forms/do_events_win.h"
#include "forms/screen_win.h"
#include "meter/tests/frmMain_fixture_win.h"
#include "meter/tests/frmMain_sampling_fixture_win.h"
#include "testing/test_form_win.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>
#include <string>

namespace skein::meter_test {
namespace {

enum class Missing { Library, Functions };

// Loads from the system folder, except `name`: none at all, or in its place a system
// library that exports none of the functions asked for.
LibraryLoader Without(const wchar_t* name, Missing how) {
    return [name, how](const wchar_t* fileName) {
        if (_wcsicmp(fileName, name) != 0)
            return LoadFromSystemFolder(fileName);
        return how == Missing::Library ? unique_hmodule{} : LoadFromSystemFolder(L"version.dll");
    };
}

const char* MissingName(Missing how) {
    return how == Missing::Library ? "NoLibrary" : "NoFunctions";
}

void PrintTo(Missing how, std::ostream* os) {
    *os << MissingName(how);
}

std::string CaseName(const ::testing::TestParamInfo<Missing>& info) {
    return MissingName(info.param);
}

constexpr COLORREF kTop = RGB(10, 20, 200);
constexpr COLORREF kBottom = RGB(200, 180, 10);

class WithoutIpHelper : public MeterTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(WithoutIpHelper, TheUnsupportedMessageShowsOnceAndSamplingStops) {
    store->Write("x", "1500");
    const std::size_t writes = store->WriteCount();
    MessageBoxCloser closer;
    // The real sampler of the program, on the interface table of the system, with IP
    // Helper taken away.
    form = std::make_unique<frmMain>(
        app,
        frmMainSeams{
            store, {}, monitors, resizeStepPause, Without(L"iphlpapi.dll", GetParam()), {}, {}});
    form->Load();
    ASSERT_TRUE(form->Timer2.Enabled());
    forms::test::PumpFor(2500); // the timer ticks, the message shows and sampling stops
    EXPECT_FALSE(form->Timer2.Enabled());
    form->Timer2_Timer();
    form->Form_Load();
    form->Timer2_Timer();
    EXPECT_FALSE(form->Timer2.Enabled());
    forms::test::PumpFor(200);

    const std::vector<SeenBox> seen = closer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "IP Helper is not supported by this system.");
    EXPECT_EQ(form->Label9.Caption(), "0 Kb") << "no sample was ever shown";
    EXPECT_NE(form->hWnd(), nullptr);
    EXPECT_EQ(store->WriteCount(), writes);
    EXPECT_EQ(store->Read("x"), "1500");
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutIpHelper,
                         ::testing::Values(Missing::Library, Missing::Functions), CaseName);

class GradientColours : public MeterTest {
  protected:
    GradientColours() {
        store->Write("bgcolor2", std::to_string(kTop));
        store->Write("bgcolor1", std::to_string(kBottom));
        store->Write("bgcolor3", std::to_string(kDown));
        store->Write("bgcolor4", std::to_string(kUp));
    }
};

// With msimg32 the top row is the window's colour and the bottom one near Picture2's: the
// test below does see the gradient go.
TEST_F(GradientColours, WithMsimg32TheImageIsTheGradient) {
    ASSERT_EQ(forms::Screen::TwipsPerPixelX(), 15.0f) << "the pixel values assume 96 DPI";
    Load();
    EXPECT_EQ(Pixel(10, 0), kTop);
    EXPECT_NE(Pixel(10, 88), kTop);
    EXPECT_NE(Pixel(10, 0), Pixel(10, 88));
}

class WithoutGradientFill : public GradientColours,
                            public ::testing::WithParamInterface<Missing> {};

TEST_P(WithoutGradientFill, TheGraphIsDrawnOnThePlainBackground) {
    ASSERT_EQ(forms::Screen::TwipsPerPixelX(), 15.0f) << "the pixel values assume 96 DPI";
    const std::size_t writes = store->WriteCount();
    libraries = Without(L"msimg32.dll", GetParam());
    Load();
    StartSampling();
    Sample(25'000, 12'000); // 200 kb down, 96 up against 210: see the graph strip tests

    EXPECT_EQ(form->Label9.Caption(), "D:200kb");
    EXPECT_EQ(form->Label10.Caption(), "U:96kb");
    EXPECT_EQ(Pixel(178, 88), kUp);
    EXPECT_EQ(Pixel(178, 48), kDown);
    // No gradient: the top and the bottom of the image are Picture2's own colour.
    EXPECT_EQ(Pixel(10, 0), kBottom);
    EXPECT_EQ(Pixel(10, 88), kBottom);
    EXPECT_EQ(store->WriteCount(), writes);
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutGradientFill,
                         ::testing::Values(Missing::Library, Missing::Functions), CaseName);

// The tooltip windows of this thread that are shown.
int ShownTips() {
    int shown = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM count) {
            wchar_t name[64] = L"";
            GetClassNameW(hwnd, name, 64);
            if (_wcsicmp(name, L"tooltips_class32") == 0 && IsWindowVisible(hwnd))
                ++*reinterpret_cast<int*>(count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

class WithoutComctl32 : public MeterTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(WithoutComctl32, TheMeterWorksAsBeforeWithNoTip) {
    store->Write("x", "3000");
    store->Write("y", "3000");
    const std::size_t writes = store->WriteCount();
    libraries = Without(L"comctl32.dll", GetParam());
    Load();
    form->Timer2.SetEnabled(false);
    EXPECT_FALSE(form->SampleTip);
    EXPECT_EQ(form->SampleTip.hWnd(), nullptr);
    StartSampling();
    Sample(125'141'000, 25'000);
    EXPECT_EQ(form->Label9.Caption(), "D:1001128kb");
    EXPECT_EQ(form->Label10.Caption(), "U:200kb");
    // The text it would show is kept all the same.
    EXPECT_EQ(form->SampleTip.Text(),
              "Download 1.00 Gb/s\r\nUpload 200 kb/s\r\nGraph maximum 210 kb/s");

    // The pointer rests on the graph: nothing comes up, and a drag still moves the meter.
    RECT r{};
    GetWindowRect(form->Picture2.hWnd(), &r);
    SetCursorPos((r.left + r.right) / 2 - 5, (r.top + r.bottom) / 2);
    forms::DoEvents();
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    forms::test::PumpFor(1500);
    SetCursorPos(0, 0);
    EXPECT_EQ(ShownTips(), 0);
    EXPECT_FALSE(form->SampleTip);
    form->Picture2_MouseDown(1, 0, 300, 300);
    form->Picture2_MouseMove(1, 0, 450, 600);
    form->Picture2_MouseUp(1, 0, 450, 600);
    EXPECT_EQ(form->Left(), 3150.0f);
    EXPECT_EQ(store->WriteCount(), writes + 2) << "the place, as after any drag";
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutComctl32,
                         ::testing::Values(Missing::Library, Missing::Functions), CaseName);

} // namespace
} // namespace skein::meter_test
