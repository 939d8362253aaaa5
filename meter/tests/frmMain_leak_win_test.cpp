// frmMain must leave no GDI object and no window behind: neither when it is made and
// destroyed again and again, nor over a long run of the work its graph does every second
// (paint, scroll, draw lines, write captions) and of resizing its picture.
#include "meter/frmMain_win.h"

#include "forms/do_events_win.h"
#include "forms/testing/gui_counts_win.h"

#include <gtest/gtest.h>

#include <string>

namespace skein {
namespace {

using forms::testing::GdiObjectCount;
using forms::testing::ThreadWindowCount;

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

class FrmMainAtWork : public ::testing::Test {
  protected:
    void SetUp() override {
        form.Move(3000, 3000, 2715, 1365);
        form.Show();
        OneSample(0);
        forms::DoEvents();
    }
    // What one second of the meter does to its picture, and a resize of it.
    void OneSample(int i) {
        forms::PictureBox& picture = form.Picture2;
        const HDC dc = picture.hDC();
        BitBlt(dc, 0, 0, picture.ImageWidth(), picture.ImageHeight(), dc, 1, 0, SRCCOPY);
        const float h = picture.Height();
        const float x = picture.Width() - 50;
        picture.SetForeColor(RGB(255, 0, 0));
        picture.Line(x, h, x, h - static_cast<float>(i % 1000));
        picture.SetForeColor(RGB(255, 255, 0));
        picture.Line(x, h, x, h - static_cast<float>(i % 700));
        form.Label9.SetCaption("D:" + std::to_string(i * 8) + "kb");
        form.Label10.SetCaption("U:" + std::to_string(i) + "kb");
        form.Label1.SetCaption(std::to_string(128 + i % 300) + "kb Max");
        picture.Move(0, 0, 2685 + static_cast<float>(i % 2) * 150,
                     1185 - static_cast<float>(i % 3) * 15);
        if (i % 100 == 0)
            picture.Cls();
        picture.Refresh();
    }
    forms::App app{"SkeinLightLeakTest"};
    frmMain form{app};
};

TEST_F(FrmMainAtWork, TenThousandSamplesAndResizesLeaveNothing) {
    const std::size_t gdi = GdiObjectCount();
    const std::size_t windows = ThreadWindowCount();
    for (int i = 1; i <= 10000; ++i) {
        OneSample(i);
        if (i % 25 == 0)
            forms::DoEvents();
    }
    forms::DoEvents();
    EXPECT_EQ(GdiObjectCount(), gdi);
    EXPECT_EQ(ThreadWindowCount(), windows);
    EXPECT_EQ(form.Label9.Caption(), "D:80000kb");
}

} // namespace
} // namespace skein
