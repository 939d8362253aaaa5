// Form_Load and the drag on a monitor left of the primary. Wine has one monitor, so the
// second one is made up through the window's monitor lookup; the window itself really goes
// to negative screen coordinates.
#include "forms/screen_win.h"
#include "meter/tests/frmMain_fixture_win.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace skein {

std::ostream& operator<<(std::ostream& os, const TwipsRect& r) {
    return os << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}

namespace meter_test {
namespace {

// 1280 x 1024 pixels at 15 twips per pixel, ending where the primary begins.
constexpr TwipsRect kLeftMonitor{-19200.0f, 0.0f, 19200.0f, 15360.0f};

class OnALeftMonitor : public MeterTest {
  protected:
    OnALeftMonitor() {
        monitors = [this](const TwipsRect& place) {
            asked.push_back(place);
            return kLeftMonitor;
        };
        store->Write("y", "3000");
    }
    void SetUp() override {
        ASSERT_EQ(forms::Screen::TwipsPerPixelX(), 15.0f) << "the pixel values assume 96 DPI";
        ASSERT_EQ(forms::Screen::TwipsPerPixelY(), 15.0f);
    }
    RECT WindowRect() const {
        RECT r{};
        GetWindowRect(form->hWnd(), &r);
        return r;
    }

    std::vector<TwipsRect> asked;
};

TEST_F(OnALeftMonitor, APlaceOnItIsKeptAtStartAndWhenOptionsClose) {
    store->Write("x", "-10000");
    Load();
    EXPECT_EQ(asked, (std::vector<TwipsRect>{{-10000, 3000, 2715, 1365}}));
    EXPECT_EQ(form->Left(), -10000.0f);
    EXPECT_EQ(form->Top(), 3000.0f);
    // After the always-on-top call too, which takes the place in pixels.
    EXPECT_EQ(WindowRect().left, -667);
    EXPECT_EQ(WindowRect().top, 200);

    form->Form_Load();
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(form->Left(), -10000.0f);
    EXPECT_EQ(WindowRect().left, -667);
}

TEST_F(OnALeftMonitor, ARightEdgePastItsRightEdgeGoesToItsLeftEdge) {
    store->Write("x", "-2714"); // 1 twip past: the primary's left edge is at 0
    Load();
    EXPECT_EQ(form->Left(), -19200.0f);
    EXPECT_EQ(WindowRect().left, -1280);
}

TEST_F(OnALeftMonitor, TheMonitorIsLookedUpWithTheStoredSizeBeforeItIsCorrected) {
    store->Write("x", "-19000");
    store->Write("x1", "25000");
    Load();
    EXPECT_EQ(asked, (std::vector<TwipsRect>{{-19000, 3000, 25000, 1365}}));
    EXPECT_EQ(form->Left(), -19200.0f) << "tested against the stored width";
    EXPECT_EQ(form->Width(), 2000.0f);
}

TEST_F(OnALeftMonitor, ADragBeyondTheWindowsLeftAndTopEdgesFollowsThePointer) {
    store->Write("x", "-10000");
    Load();
    form->Timer2.SetEnabled(false);
    // Client coordinates left of and above Picture2 are negative: the pointer is held by
    // the box and has left it.
    const HWND picture = form->Picture2.hWnd();
    SendMessageA(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageA(picture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-30, -10));
    SendMessageA(picture, WM_LBUTTONUP, 0, MAKELPARAM(-30, -10));
    EXPECT_EQ(store->Read("x"), "-10750"); // 50 pixels left
    EXPECT_EQ(store->Read("y"), "2550");   // 30 pixels up
    EXPECT_EQ(WindowRect().left, -717);
    EXPECT_EQ(WindowRect().top, 170);
}

} // namespace
} // namespace meter_test
} // namespace skein
