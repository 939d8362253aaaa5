// Form_Load on the real window: the first start with no settings, the stored place and
// size with their corrections, the scale and its check mark, colours and opacity, the
// first-run message, always on top; a re-run of it, also from inside a sample; and the
// one message of a system without the interface table.
#include "base/testing/print_fields.h"
#include "forms/do_events_win.h"
#include "forms/screen_win.h"
#include "meter/message_box_texts.h"
#include "meter/tests/frmMain_fixture_win.h"
#include "testing/gui_counts_win.h"
#include "testing/test_form_win.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace skein::meter_test {
namespace {

// Reads the style from the window itself, so a test can compare it with the check mark of ontop,
// which could be wrong on its own.
bool Topmost(HWND hwnd) {
    return (GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Returns the opacity byte of a layered window. If the call fails, as it does on a window without
// layered attributes, alpha stays 0 and the comparisons with 180 or 99 fail.
BYTE Alpha(HWND hwnd) {
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags);
    return alpha;
}

class FirstStart : public MeterTest {
  protected:
    // Swaps in an empty store before the test body calls Load, so every setting is absent and its
    // write count starts from nothing.
    FirstStart() { store = std::make_shared<MemorySettingsStore>(); } // no "info" either
    void SetUp() override {
        // At 96 DPI a pixel is 1440 / 96 = 15 twips, so 1280 x 1024 pixels give 19200 x 15360. A
        // failed ASSERT here keeps the test body from running, rather than letting its pixel
        // checks fail one by one on another screen.
        ASSERT_EQ(forms::Screen::TwipsPerPixelX(), 15.0f) << "the pixel values assume 96 DPI";
        ASSERT_EQ(forms::Screen::TwipsPerPixelY(), 15.0f);
        ASSERT_EQ(forms::Screen::Width(), 19200.0f) << "1280 x 1024 pixels";
        ASSERT_EQ(forms::Screen::Height(), 15360.0f);
    }
};

TEST_F(FirstStart, OpensWithEveryDefaultAndGreetsOnce) {
    {
        // Must exist before Load: the greeting comes up while Load runs, and Load cannot return
        // until the box is closed.
        MessageBoxCloser closer;
        Load();
        const std::vector<SeenBox> seen = closer.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, meter::FirstRunMessage());
        EXPECT_EQ(seen[0].title, app.Title());
        EXPECT_FALSE(seen[0].icon);
        EXPECT_TRUE(seen[0].onlyOk);
    }
    EXPECT_EQ(store->Read("info"), "1");

    // With the 19200 x 15360 screen this is 19200 - 1000 - 2715 = 15485 from the left and 15360 -
    // 3000 = 12360 from the top.
    EXPECT_EQ(form->Left(), forms::Screen::Width() - 1000 - 2715);
    EXPECT_EQ(form->Top(), forms::Screen::Height() - 3000);
    EXPECT_EQ(form->Width(), 2715.0f);
    EXPECT_EQ(form->Height(), 1365.0f);
    RECT r{};
    GetWindowRect(form->hWnd(), &r);
    // The same place and size in whole pixels: 2715 / 15 = 181 and 1365 / 15 = 91, while the left
    // edge, 15485 / 15 = 1032.33, loses its fraction.
    EXPECT_EQ(r.right - r.left, 181);
    EXPECT_EQ(r.bottom - r.top, 91);
    EXPECT_EQ(r.left, 1032) << "15485 twips";
    EXPECT_EQ(r.top, 824) << "12360 twips";

    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(Topmost(form->hWnd()));
    EXPECT_TRUE(form->ontop.Checked());
    EXPECT_EQ(form->GraphScale, -1);
    EXPECT_EQ(form->GraphMax, 128);
    EXPECT_EQ(CheckedScaleItems(), std::vector<std::string>{"KbpsAuto"});
    EXPECT_EQ(Alpha(form->hWnd()), 180);
    EXPECT_TRUE(form->Timer2.Enabled());

    // Colours are COLORREF numbers with red in the lowest byte: 255 is red, 65535 is red plus
    // green, which is yellow, and 8454143 is 0x80FFFF, yellow with its blue at 128.
    EXPECT_EQ(form->DownloadColor, 255u);
    EXPECT_EQ(form->UploadColor, 65535u);
    EXPECT_EQ(form->BackColor(), 8454143u);
    EXPECT_EQ(form->Picture2.BackColor(), 16777215u);
    EXPECT_EQ(form->ForeColor(), 0u);
    EXPECT_EQ(form->Label9.ForeColor(), 0u) << "the design's silver is replaced";
    EXPECT_EQ(Pixel(90, 0), 8454143u) << "light yellow at the top";
    EXPECT_GE(GetBValue(Pixel(90, 88)), 250) << "nearly white at the bottom";
    EXPECT_EQ(form->Label1.Caption(), "128 Kb");
    // Made() holds weak references, so lock() yields the sampler only while something still owns
    // it; at(0) throws if Load made none.
    EXPECT_EQ(form->IP, sampling.Made().at(0).lock());
    EXPECT_EQ(store->WriteCount(), 1u) << "only \"info\" is written";
}

TEST_F(FirstStart, ALaterStartDoesNotGreetAgain) {
    store->Write("info", "1");
    MessageBoxCloser closer;
    Load();
    // Load has returned by now; the extra 200 ms give a greeting that came late the chance to be
    // seen.
    forms::test::PumpFor(200);
    EXPECT_TRUE(closer.Seen().empty());
}

// One case: a single setting laid over a stored place of 3000, 3000, and the place and size
// expected after Load, all in twips.
struct StoredPlace {
    const char* key;
    std::string text;
    float left, top, width, height; // expected
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoredPlace; failures then show the fields of the case.
void PrintTo(const StoredPlace& c, std::ostream* os) {
    skein::test::PrintFields(os, c.key, c.text, c.left, c.top, c.width, c.height);
}

class StoredPlaceTest : public MeterTest, public ::testing::WithParamInterface<StoredPlace> {};

// A place that does not fit goes to 0, not to the nearest edge. Across, the right edge may touch
// 19200: 16485 + 2715 fits, 16486 + 2715 does not. Down, the limit is 95 % of the height: 14592 -
// 1365 = 13227 is the last top kept. With x1 at 20000 the left is judged against the stored width,
// so it becomes 0 even though the width is then cut to 2000.
TEST_P(StoredPlaceTest, IsCorrectedOntoTheScreen) {
    store->Write("x", "3000");
    store->Write("y", "3000");
    // Written last so that a case for x or y replaces the 3000 above.
    store->Write(GetParam().key, GetParam().text);
    ASSERT_EQ(forms::Screen::Width(), 19200.0f) << "the cases assume a 1280 x 1024 screen";
    ASSERT_EQ(forms::Screen::Height(), 15360.0f);
    Load();
    const StoredPlace& p = GetParam();
    EXPECT_EQ(form->Left(), p.left);
    EXPECT_EQ(form->Top(), p.top);
    EXPECT_EQ(form->Width(), p.width);
    EXPECT_EQ(form->Height(), p.height);
}

// The Xvfb screen is 1280 x 1024 pixels: 19200 x 15360 twips.
INSTANTIATE_TEST_SUITE_P(
    Corrections, StoredPlaceTest,
    ::testing::Values(StoredPlace{"x", "4500.5", 4500.5f, 3000, 2715, 1365},
                      StoredPlace{"x", "-500", 0, 3000, 2715, 1365},
                      StoredPlace{"x", "16486", 0, 3000, 2715, 1365},     // right edge past
                      StoredPlace{"x", "16485", 16485, 3000, 2715, 1365}, // right edge on it
                      StoredPlace{"y", "-1", 3000, 0, 2715, 1365},
                      StoredPlace{"y", "13228", 3000, 0, 2715, 1365}, // past 95 % - height
                      StoredPlace{"y", "13227", 3000, 13227, 2715, 1365},
                      StoredPlace{"x1", "20000", 0, 3000, 2000, 1365}, // left tested first
                      StoredPlace{"y1", "13825", 3000, 0, 2715, 2000},
                      StoredPlace{"x1", "300", 3000, 3000, 500, 1365},
                      StoredPlace{"x1", "wide", 3000, 3000, 2715, 1365}, // hand-edited
                      StoredPlace{"y", "1e999", 3000, 12360, 2715, 1365}));

struct StoredScale {
    std::string kbps;
    std::int32_t graphScale;
    std::vector<std::string> checked;
};
void PrintTo(const StoredScale& c, std::ostream* os) {
    skein::test::PrintFields(os, c.kbps, c.graphScale, c.checked);
}

class StoredScaleTest : public MeterTest, public ::testing::WithParamInterface<StoredScale> {};

TEST_P(StoredScaleTest, SetsGraphScaleAndMarksItsItem) {
    store->Write("kbps", GetParam().kbps);
    Load();
    EXPECT_EQ(form->GraphScale, GetParam().graphScale);
    // Comparing the whole list also catches a second item left marked.
    EXPECT_EQ(CheckedScaleItems(), GetParam().checked);
}

// Text is read up to where it stops being a whole number: "512abc" gives 512, "300.5" gives 300
// and "abc" gives 0. A value with no menu item, such as 0 or 300, is still used as the scale but
// marks nothing.
INSTANTIATE_TEST_SUITE_P(Scales, StoredScaleTest,
                         ::testing::Values(StoredScale{"-1", -1, {"KbpsAuto"}},
                                           StoredScale{"128", 128, {"Kbps128"}},
                                           StoredScale{"2048", 2048, {"Kbps2048"}},
                                           StoredScale{"512abc", 512, {"Kbps512"}},
                                           StoredScale{"0", 0, {}}, StoredScale{"abc", 0, {}},
                                           StoredScale{"300.5", 300, {}}));

TEST_F(MeterTest, StoredColoursAndOpacityAreApplied) {
    store->Write("bgcolor1", std::to_string(RGB(0, 0, 255)));
    store->Write("bgcolor2", std::to_string(RGB(255, 0, 0)));
    store->Write("bgcolor3", "-2147483393"); // 0x800000FF by hand: only the colour bytes count
    store->Write("bgcolor4", "grey");        // does not convert: the default
    store->Write("bgcolor5", std::to_string(RGB(0, 128, 0)));
    store->Write("transpa", "99.9");
    Load();
    EXPECT_EQ(form->DownloadColor, 255u);
    EXPECT_EQ(form->UploadColor, 65535u);
    EXPECT_EQ(form->BackColor(), RGB(255, 0, 0));
    EXPECT_EQ(form->Picture2.BackColor(), RGB(0, 0, 255));
    EXPECT_EQ(form->ForeColor(), RGB(0, 128, 0));
    for (forms::Label* label : {&form->Label1, &form->Label9, &form->Label10})
        EXPECT_EQ(label->ForeColor(), RGB(0, 128, 0));
    EXPECT_EQ(Pixel(90, 0), RGB(255, 0, 0)) << "gradient top: the window's colour";
    // Row 88 is close to the end of the gradient but need not have reached the pure colour, hence
    // the small allowance on both channels.
    EXPECT_GE(GetBValue(Pixel(90, 88)), 250) << "bottom: Picture2's colour";
    EXPECT_LE(GetRValue(Pixel(90, 88)), 5);
    EXPECT_EQ(Alpha(form->hWnd()), 99) << "rounded down";
}

// A stored "0" differs from a missing setting, which FirstStart shows makes the window topmost and
// marks the item.
TEST_F(MeterTest, OnTopZeroLeavesTheZOrderAndTheMarkAlone) {
    store->Write("ontop", "0");
    Load();
    EXPECT_FALSE(Topmost(form->hWnd()));
    EXPECT_FALSE(form->ontop.Checked());
}

TEST_F(MeterTest, ARerunAppliesTheSettingsAgainWithAFreshSamplerAndAClearedGraph) {
    store->Write("bgcolor3", std::to_string(RGB(192, 0, 0)));
    Load();
    form->Timer2.SetEnabled(false);
    StartSampling();
    // 63 000 / 1000 * 8 = 504, and the automatic maximum is set 10 above it.
    Sample(63'000, 63'000); // 504 up: the automatic maximum grows to 514
    ASSERT_EQ(form->GraphMax, 514);
    // Column 178 holds the newest sample, while column 10 is still bare background after one
    // sample. The ASSERT proves a line was there, so that finding the two equal later really means
    // the graph was cleared.
    const COLORREF line = Pixel(178, 88);
    ASSERT_NE(line, Pixel(10, 88));

    store->Write("bgcolor5", std::to_string(RGB(0, 0, 128)));
    store->Write("x", "6000");
    MessageBoxCloser closer;
    form->Form_Load();

    EXPECT_EQ(form->GraphMax, 128);
    EXPECT_EQ(form->Label1.Caption(), "514kb Max") << "kept until the next sample";
    EXPECT_EQ(Pixel(178, 88), Pixel(10, 88)) << "the graph is cleared";
    EXPECT_EQ(form->Label9.ForeColor(), RGB(0, 0, 128));
    EXPECT_EQ(form->Left(), 6000.0f);
    EXPECT_TRUE(form->Timer2.Enabled());
    ASSERT_EQ(sampling.Made().size(), 2u);
    EXPECT_TRUE(sampling.Made()[0].expired()) << "the old sampler ends with its release";
    EXPECT_EQ(form->IP, sampling.Made()[1].lock());
    EXPECT_TRUE(closer.Seen().empty());

    // Form_Load has switched the timer on again; a tick of its own would mix with the samples made
    // here.
    form->Timer2.SetEnabled(false);
    StartSampling(); // the new sampler starts without the old one's totals
    Sample(25'000, 12'000);
    EXPECT_EQ(form->Label1.Caption(), "210kb Max");
}

// The re-run arrives through the message queue while Sample is still on the stack. The form takes
// a new sampler at once, yet the old one has to live until its own update is finished, or it would
// be destroyed while running.
TEST_F(MeterTest, ARerunInsideASampleReplacesTheSamplerOnlyAfterItsUpdateReturned) {
    Load();
    form->Timer2.SetEnabled(false);
    StartSampling();

    bool oldAliveAfterRerun = false;
    std::string label1WhenOldEnded;
    PostedAction rerun([&] {
        form->Form_Load();
        form->Timer2.SetEnabled(false);
        // Runs inside the sample, so this records whether the old sampler is still owned just
        // after Form_Load replaced it.
        oldAliveAfterRerun = !sampling.Made().at(0).expired();
    });
    // Label1 gets its new maximum, 200 + 10 = 210, late in the sample. Reading it as the first
    // sampler ends therefore tells whether that sample was completed before the release.
    sampling.OnEnd([&](std::size_t which) {
        if (which == 0)
            label1WhenOldEnded = form->Label1.Caption();
    });
    bool posted = false;
    // Set only after StartSampling, so the first read seen is that of the sample below; the
    // exchange keeps later reads from posting another re-run.
    sampling.OnRead([&] {
        if (!std::exchange(posted, true))
            rerun.Post(); // handled by the DoEvents of the sample this read makes
    });

    Sample(25'000, 12'000);

    EXPECT_EQ(rerun.Runs(), 1);
    EXPECT_TRUE(oldAliveAfterRerun);
    EXPECT_EQ(label1WhenOldEnded, "210kb Max") << "the sample ran to its end first";
    ASSERT_EQ(sampling.Made().size(), 2u);
    EXPECT_TRUE(sampling.Made()[0].expired());
    EXPECT_EQ(form->IP, sampling.Made()[1].lock());
    EXPECT_EQ(form->Label9.Caption(), "D:200kb");

    // The new sampler is the one that reports from now on.
    StartSampling();
    Sample(1'000, 3'000);
    EXPECT_EQ(form->Label10.Caption(), "U:24kb");
    // The hooks refer to locals of this test, but the fixture and the second sampler outlive them,
    // so both are removed before returning.
    sampling.OnRead(nullptr);
    sampling.OnEnd(nullptr);
}

TEST_F(MeterTest, AnUnsupportedTableIsReportedOnceAndStopsSampling) {
    sampling.SetMode(test::FakeTable::Mode::NotSupported);
    MessageBoxCloser closer;
    Load();
    ASSERT_TRUE(form->Timer2.Enabled());
    forms::test::PumpFor(2500); // the real timer ticks once, shows the message and stops
    EXPECT_FALSE(form->Timer2.Enabled());
    // Called by hand as a tick that comes after the stop: it must not bring up another box.
    form->Timer2_Timer();
    std::vector<SeenBox> seen = closer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "IP Helper is not supported by this system.");
    EXPECT_EQ(seen[0].title, app.Title());
    EXPECT_FALSE(seen[0].icon);
    EXPECT_TRUE(seen[0].onlyOk);

    // A re-run starts the timer again; its first tick stops it without a second message.
    form->Form_Load();
    EXPECT_TRUE(form->Timer2.Enabled());
    // Form_Load has made a new sampler, yet no second box may follow, so the fact that the message
    // was shown has to outlast the sampler that caused it.
    form->Timer2_Timer();
    EXPECT_FALSE(form->Timer2.Enabled());
    forms::test::PumpFor(200);
    EXPECT_EQ(closer.Seen().size(), 1u);
}

TEST_F(MeterTest, SamplesAndRerunsLeaveNoGdiObjectOrWindowBehind) {
    Load();
    form->Timer2.SetEnabled(false);
    StartSampling();
    // One sample and one re-run before counting, so that objects made once at first use are in the
    // baseline and not taken for a leak.
    Sample(25'000, 12'000);
    form->Form_Load();
    form->Timer2.SetEnabled(false);
    forms::DoEvents();
    const std::size_t gdi = forms::test::GdiObjectCount();
    const std::size_t windows = forms::test::ThreadWindowCount();
    for (int i = 1; i <= 1000; ++i) {
        Sample(static_cast<std::uint32_t>(1'000 * (i % 300 + 1)), 2'000);
        if (i % 100 == 0) {
            // The width differs each time, from 2815 at i = 100 to 3715 at i = 1000, so the ten
            // rounds cover resizing as well as replacing the sampler.
            form->Move(3000, 3000, 2715 + static_cast<float>(i), 1365);
            form->Form_Load();
            form->Timer2.SetEnabled(false);
        }
    }
    // Handles the messages still queued before the counts are taken, as was done for the baseline.
    forms::DoEvents();
    EXPECT_EQ(forms::test::GdiObjectCount(), gdi);
    EXPECT_EQ(forms::test::ThreadWindowCount(), windows);
}

} // namespace
} // namespace skein::meter_test
