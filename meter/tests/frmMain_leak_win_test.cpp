// frmMain must leave nothing behind: no GDI object, no window and no memory, neither when
// it is made and destroyed again and again, nor over a long run of samples taken the way
// the meter takes them (Timer2_Timer, the sampler, IP_Data, PlotSample) on a made-up
// table, with corner resizes in between.
#include "forms/do_events_win.h"
#include "meter/frmMain_win.h"
#include "meter/tests/frmMain_fixture_win.h"
#include "testing/gui_counts_win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace skein {
namespace {

using forms::test::GdiObjectCount;
using forms::test::HeapBytesInUse;
using forms::test::PrivateBytes;
using forms::test::ThreadWindowCount;

TEST(FrmMainLeaks, MadeAndDestroyedAThousandTimesLeavesNothing) {
    forms::App app("SkeinLightLeakTest");
    {
        // Window classes, the thread's IME window, the first DC's defaults: made once.
        frmMain first(app);
        first.Show();
        forms::DoEvents();
    }
    forms::DoEvents();
    const std::size_t gdi = GdiObjectCount();
    const std::size_t windows = ThreadWindowCount();
    for (int i = 0; i < 1000; ++i) {
        frmMain form(app);
        if (i % 50 == 0) { // shown and painted now and then: painting makes objects too
            form.Show();
            form.Picture2.Refresh();
            forms::DoEvents();
        }
    }
    forms::DoEvents();
    EXPECT_EQ(GdiObjectCount(), gdi);
    EXPECT_EQ(ThreadWindowCount(), windows);
}

TEST(FrmMainLeaks, MadeWithItsHoverTipAndDestroyedAgainLeavesNothing) {
    forms::App app("SkeinLightLeakTest");
    const auto madeWithTip = [&app](int samples) {
        frmMain form(app);
        form.Show();
        form.SampleTip.PointerOver(); // loads comctl32 and makes the tip
        ASSERT_TRUE(form.SampleTip);
        for (int i = 0; i < samples; ++i)
            form.SampleTip.SetText("Download " + std::to_string(i) + " kb/s");
        forms::DoEvents();
    };
    madeWithTip(1); // the library's own first-time objects
    forms::DoEvents();
    const std::size_t gdi = GdiObjectCount();
    const std::size_t windows = ThreadWindowCount();
    for (int i = 0; i < 200; ++i)
        madeWithTip(5);
    forms::DoEvents();
    EXPECT_EQ(GdiObjectCount(), gdi);
    EXPECT_EQ(ThreadWindowCount(), windows);
}

// The traffic repeats every kPeriod samples and the sizes every kSizes resizes, and
// kPeriod is a multiple of kResizeEvery * kSizes: every kPeriod samples the window comes
// back to the same size and captions, so the figures at the start and at the end are taken
// in the same state.
constexpr int kSamples = 50'000;
constexpr int kPeriod = 1'000;
constexpr int kResizeEvery = 10;
constexpr int kSizes = 4;
static_assert(kPeriod % (kResizeEvery * kSizes) == 0);
static_assert(kSamples % kPeriod == 0);
// Under Wine a sample painted on the display costs more than one taken hidden (measured 3
// to 15 ms against 1.5 to 5 ms, as loaded as the machine was), so the window is shown, and
// every sample painted, for one period in kShownEvery, the last among them.
constexpr int kShownEvery = 10;

// How far the private bytes may end above their start: see the check at the end. Eight
// pages over fifty thousand samples bound a leak a sample as closely as sixteen over a
// hundred thousand did: two thirds of a byte.
constexpr std::size_t kPrivateBytesMargin = 8 * 4096;

// Bytes received and sent in sample i: 150 000 to 1 149 000 received (1200 to 9192
// kilobits), 20 000 to 1 019 000 sent (160 to 8152), whole kilobytes in an order that
// changes both rate captions from every sample to the next and their lengths now and then.
std::uint32_t ReceivedIn(int i) {
    return 150'000 + static_cast<std::uint32_t>(i % kPeriod) * 1'000;
}
std::uint32_t SentIn(int i) {
    return 20'000 + static_cast<std::uint32_t>((i * 7) % kPeriod) * 1'000;
}

struct WindowSize {
    float width;
    float height;
};
// Each differs from the one before in width or height, or both: every resize makes the
// picture a new image. The last one is the size the window starts at.
constexpr WindowSize kSizeCycle[kSizes] = {{3015, 1365}, {3015, 1215}, {2415, 1515}, {2715, 1365}};

// What a leak would leave behind, as one set of figures.
struct Leftovers {
    std::size_t gdiObjects = GdiObjectCount();
    std::size_t windows = ThreadWindowCount();
    std::size_t privateBytes = PrivateBytes();
    std::size_t heapBytes = HeapBytesInUse();
};

class FrmMainSoak : public meter_test::MeterTest {
  protected:
    void SetUp() override {
        store->Write("x", "3000");
        store->Write("y", "3000");
        store->Write("x1", "2715");
        store->Write("y1", "1365");
        // The resize steps' pause is asked for, not waited; counted without allocating.
        resizeStepPause = [this](int milliseconds) {
            ++pauses;
            if (milliseconds != 100)
                ++wrongPauses;
        };
        Load();
        // Samples come only from the test, never from the one-second timer.
        form->Timer2.SetEnabled(false);
        StartSampling();
        forms::DoEvents();
    }

    // One period of samples, a corner resize after every kResizeEvery-th.
    void Period(int first) {
        for (int i = first; i < first + kPeriod; ++i) {
            Sample(ReceivedIn(i), SentIn(i));
            // Every sample must come through, the ones across a wrap included.
            if (form->Label9.Caption() != Expected("D:", ReceivedIn(i)) ||
                form->Label10.Caption() != Expected("U:", SentIn(i)))
                if (wrongCaptions++ == 0)
                    firstWrong = "sample " + std::to_string(i) + ": " + form->Label9.Caption() +
                                 " " + form->Label10.Caption();
            if (i % kResizeEvery == 0)
                CornerResize(kSizeCycle[(i / kResizeEvery - 1) % kSizes]);
        }
        forms::DoEvents();
    }

    static std::string Expected(const char* prefix, std::uint32_t bytes) {
        return prefix + std::to_string(bytes / 1000 * 8) + "kb";
    }

    // A drag of Picture2's bottom-right corner through the window's own mouse handlers:
    // the hover, the press in the corner, one step to the new size, the release that
    // stores it and repaints.
    void CornerResize(const WindowSize& size) {
        const float w = form->Picture2.Width();
        const float h = form->Picture2.Height();
        form->Picture2_MouseMove(0, 0, w - 20, h - 20);
        form->Picture2_MouseDown(meter::kLeftButton, 0, w - 20, h - 20);
        if (!form->Drag.Resizing())
            ++missedPresses;
        form->Picture2_MouseMove(meter::kLeftButton, 0, size.width, size.height);
        form->Picture2_MouseUp(meter::kLeftButton, 0, size.width, size.height);
    }

    void SetShown(bool shown) {
        ShowWindow(form->hWnd(), shown ? SW_SHOWNOACTIVATE : SW_HIDE);
        forms::DoEvents();
    }

    int pauses = 0;
    int wrongPauses = 0;
    int missedPresses = 0;
    int wrongCaptions = 0;
    std::string firstWrong;
};

TEST_F(FrmMainSoak, FiftyThousandSamplesAcrossCounterWrapsAndResizesLeaveNothing) {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    for (int i = 1; i <= kSamples; ++i) {
        received += ReceivedIn(i);
        sent += SentIn(i);
    }
    // The table's 32-bit counters pass 2^32 several times on the way.
    ASSERT_GT(received, 5 * (std::uint64_t{1} << 32));
    ASSERT_GT(sent, 5 * (std::uint64_t{1} << 32));

    // A period hidden and one shown first: the process makes a few GDI objects and heap
    // blocks once, at its first resizes and paints, and the heaps grow to their working
    // size.
    SetShown(false);
    Period(1);
    SetShown(true);
    Period(1);
    pauses = 0;

    const Leftovers atStart;
    const auto start = std::chrono::steady_clock::now();
    for (int period = 0; period < kSamples / kPeriod; ++period) {
        const bool shown = (period + 1) % kShownEvery == 0;
        if (shown != (IsWindowVisible(form->hWnd()) != FALSE))
            SetShown(shown);
        Period(1 + period * kPeriod);
    }
    const Leftovers atEnd; // before anything below allocates
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d samples (%d painted), %d corner resizes: %.1f s; GDI objects %zu -> %zu, "
                "windows %zu -> %zu, private bytes %zu -> %zu, heap bytes in use %zu -> %zu\n",
                kSamples, kSamples / kShownEvery, kSamples / kResizeEvery, seconds,
                atStart.gdiObjects, atEnd.gdiObjects, atStart.windows, atEnd.windows,
                atStart.privateBytes, atEnd.privateBytes, atStart.heapBytes, atEnd.heapBytes);

    EXPECT_TRUE(IsWindowVisible(form->hWnd()));
    EXPECT_EQ(wrongCaptions, 0) << firstWrong;
    EXPECT_EQ(form->Label9.Caption(), "D:1200kb");
    EXPECT_EQ(form->Label10.Caption(), "U:160kb");
    EXPECT_EQ(form->Label1.Caption(), "9194kb Max");
    EXPECT_EQ(form->Width(), 2715.0f);
    EXPECT_EQ(form->Height(), 1365.0f);
    // Each resize took one step from a press in the corner, and each step asked for its
    // pause.
    EXPECT_EQ(missedPresses, 0);
    EXPECT_EQ(pauses, kSamples / kResizeEvery);
    EXPECT_EQ(wrongPauses, 0);

    EXPECT_EQ(atEnd.gdiObjects, atStart.gdiObjects);
    EXPECT_EQ(atEnd.windows, atStart.windows);
    EXPECT_EQ(atEnd.heapBytes, atStart.heapBytes);
    // The heaps' busy bytes are exact, the private bytes whole pages that the system
    // commits for more than our heaps (under Wine a page more or less after a run whose
    // heap bytes came back to the byte). A leak outside the heaps, a bitmap's bits say,
    // of even one byte a sample would pass this margin by half as much again.
    EXPECT_LE(atEnd.privateBytes, atStart.privateBytes + kPrivateBytesMargin);
}

} // namespace
} // namespace skein
