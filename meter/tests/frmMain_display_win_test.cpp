// The meter when the monitors change while it runs (WM_DISPLAYCHANGE) and when a second start
// asks for it (the registered message). Wine has one monitor of a fixed size, so the work
// areas are made up through the window's work-area lookup; the window itself really moves.
#include "forms/screen_win.h"
#include "meter/tests/frmMain_fixture_win.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace skein {

// Printed by frmMain_monitors_win_test.cpp's, of the same test program.
std::ostream& operator<<(std::ostream& os, const TwipsRect& r);

namespace meter_test {
namespace {

RECT ScreenRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// A left monitor of 1280 x 1024 pixels ending where the primary begins, its taskbar 40
// pixels high; and the same monitor at 800 x 600 (a game's resolution), still ending there.
constexpr TwipsRect kLeftMonitor{-19200.0f, 0.0f, 19200.0f, 15360.0f};
constexpr TwipsRect kLeftWorkArea{-19200.0f, 0.0f, 19200.0f, 14760.0f};
constexpr TwipsRect kSmallLeftMonitor{-12000.0f, 0.0f, 12000.0f, 9000.0f};
constexpr TwipsRect kSmallLeftWorkArea{-12000.0f, 0.0f, 12000.0f, 8400.0f};

class MonitorsMeterTest : public MeterTest {
  protected:
    MonitorsMeterTest() {
        monitors = [this](const TwipsRect& place) {
            askedMonitor.push_back(place);
            return monitor;
        };
        workAreas = [this](const TwipsRect& place) {
            asked.push_back(place);
            return workArea;
        };
        store->Write("x", "-19000");
        store->Write("y", "3000");
        store->Write("ontop", "0");
    }
    void SetUp() override {
        ASSERT_EQ(forms::Screen::TwipsPerPixelX(), 15.0f) << "the pixel values assume 96 DPI";
        Load();
        ASSERT_EQ(form->Left(), -19000.0f);
        asked.clear();
        askedMonitor.clear();
    }
    // A lower resolution of the left monitor, or its full one.
    void SmallLeftMonitor() {
        monitor = kSmallLeftMonitor;
        workArea = kSmallLeftWorkArea;
    }
    void FullLeftMonitor() {
        monitor = kLeftMonitor;
        workArea = kLeftWorkArea;
    }
    void DisplayChanged() {
        SendMessageW(form->hWnd(), WM_DISPLAYCHANGE, 32,
                     MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    }
    TwipsRect Place() const { return {form->Left(), form->Top(), form->Width(), form->Height()}; }

    TwipsRect monitor = kLeftMonitor;
    TwipsRect workArea = kLeftWorkArea;
    std::vector<TwipsRect> asked;
    std::vector<TwipsRect> askedMonitor;
};

using WhenTheMonitorsChange = MonitorsMeterTest;

TEST_F(WhenTheMonitorsChange, ALowerResolutionAndItsReturnLeaveTheChosenPlaceAndWriteNothing) {
    const std::size_t writes = store->WriteCount();
    SmallLeftMonitor();
    DisplayChanged();
    // Pixel -1267 lies left of the small monitor: to its left edge, the shortest way.
    EXPECT_EQ(askedMonitor, (std::vector<TwipsRect>{{-19000, 3000, 2715, 1365}}));
    EXPECT_EQ(asked, (std::vector<TwipsRect>{{-19000, 3000, 2715, 1365}}));
    EXPECT_EQ(Place(), (TwipsRect{-12000, 3000, 2715, 1365}));
    EXPECT_EQ(ScreenRect(form->hWnd()).left, -800);

    FullLeftMonitor();
    DisplayChanged();
    EXPECT_EQ(Place(), (TwipsRect{-19000, 3000, 2715, 1365}));
    EXPECT_EQ(ScreenRect(form->hWnd()).left, -1267);
    EXPECT_EQ(store->WriteCount(), writes);
    EXPECT_EQ(store->Read("x"), "-19000");
}

TEST_F(WhenTheMonitorsChange, AMeterWhoseMonitorWentComesOntoTheNearestWorkAreaAndBackWithIt) {
    const std::size_t writes = store->WriteCount();
    // Unplugged: the nearest monitor is the primary, its taskbar at the bottom.
    monitor = {0.0f, 0.0f, 19200.0f, 15360.0f};
    workArea = {0.0f, 0.0f, 19200.0f, 14760.0f};
    DisplayChanged();
    EXPECT_EQ(Place(), (TwipsRect{0, 3000, 2715, 1365}));
    EXPECT_EQ(ScreenRect(form->hWnd()).left, 0);
    FullLeftMonitor();
    DisplayChanged();
    EXPECT_EQ(form->Left(), -19000.0f);
    EXPECT_EQ(store->WriteCount(), writes);
}

TEST_F(WhenTheMonitorsChange, ThePlaceAUserDragsToIsTheOneItReturnsTo) {
    SmallLeftMonitor();
    DisplayChanged();
    ASSERT_EQ(form->Left(), -12000.0f);
    form->Timer2.SetEnabled(false);
    const HWND picture = form->Picture2.hWnd();
    SendMessageA(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    SendMessageA(picture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(70, 30));
    SendMessageA(picture, WM_LBUTTONUP, 0, MAKELPARAM(70, 30));
    EXPECT_EQ(store->Read("x"), "-11250"); // 50 pixels right
    EXPECT_EQ(store->Read("y"), "3150");   // 10 pixels down

    FullLeftMonitor();
    DisplayChanged();
    EXPECT_EQ(Place(), (TwipsRect{-11250, 3150, 2715, 1365}));
}

// The primary monitor of 1280 x 1024 pixels with a taskbar 40 pixels high along its top.
class UnderATopTaskbar : public MeterTest {
  protected:
    UnderATopTaskbar() {
        monitors = [](const TwipsRect&) { return TwipsRect{0.0f, 0.0f, 19200.0f, 15360.0f}; };
        workAreas = [](const TwipsRect&) { return TwipsRect{0.0f, 600.0f, 19200.0f, 14760.0f}; };
        // 600, 10 in pixels: over the taskbar.
        store->Write("x", "9000");
        store->Write("y", "150");
        store->Write("ontop", "0");
    }
};

TEST_F(UnderATopTaskbar, AStoredPlaceOverItStaysThroughADisplayChangeThatChangesNothing) {
    ASSERT_EQ(forms::Screen::TwipsPerPixelX(), 15.0f) << "the pixel values assume 96 DPI";
    Load();
    ASSERT_EQ(ScreenRect(form->hWnd()).top, 10) << "the start-up keeps it on the monitor";
    const std::size_t writes = store->WriteCount();
    SendMessageW(form->hWnd(), WM_DISPLAYCHANGE, 32,
                 MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_EQ(form->Left(), 9000.0f);
    EXPECT_EQ(form->Top(), 150.0f);
    EXPECT_EQ(ScreenRect(form->hWnd()).left, 600);
    EXPECT_EQ(ScreenRect(form->hWnd()).top, 10);
    EXPECT_EQ(store->WriteCount(), writes);
    EXPECT_EQ(store->Read("y"), "150");
}

TEST_F(WhenTheMonitorsChange, AMeterInTheBottomFivePercentOfTheWorkAreaStays) {
    // Wholly on it, though the start-up would have taken it to the top.
    form->Move(-10000.0f, 13300.0f, 2715.0f, 1365.0f);
    form->Picture2_MouseDown(1, 0, 300, 300);
    form->Picture2_MouseUp(1, 0, 300, 300); // the user's place: stored
    const std::size_t writes = store->WriteCount();
    DisplayChanged();
    EXPECT_EQ(Place(), (TwipsRect{-10000, 13300, 2715, 1365}));
    EXPECT_EQ(store->WriteCount(), writes);
}

TEST_F(WhenTheMonitorsChange, TheStartUpCorrectionsStillRunWhenOptionsClose) {
    // A place stored by hand past the monitor's right edge: the start-up sequence takes it
    // to the monitor's left edge, and writes nothing.
    store->Write("x", "-2714");
    const std::size_t writes = store->WriteCount();
    form->Form_Load();
    EXPECT_EQ(form->Left(), -19200.0f);
    DisplayChanged();
    EXPECT_EQ(form->Left(), -19200.0f) << "the corrected place is the one to keep";
    EXPECT_EQ(store->WriteCount(), writes);
}

// The registered message a second start sends, as it sends it.
class WhenASecondStartAsks : public MonitorsMeterTest {
  protected:
    void ComeForward() {
        DWORD_PTR answer = 0;
        ASSERT_NE(SendMessageTimeoutW(form->hWnd(), app.ComeForwardMessage(), 0, 0,
                                      SMTO_ABORTIFHUNG, 5000, &answer),
                  0);
    }
};

TEST_F(WhenASecondStartAsks, TheMessageIsTheIdentitysRegisteredOne) {
    ASSERT_NE(app.ComeForwardMessage(), 0u);
    EXPECT_EQ(app.ComeForwardMessage(), RegisterWindowMessageW(L"SkeinLightMeter.ComeForward"));
}

TEST_F(WhenASecondStartAsks, AMeterOffEveryWorkAreaComesOntoTheNearestAndNothingIsWritten) {
    const std::size_t writes = store->WriteCount();
    form->Move(-30000.0f, -5000.0f, 2715.0f, 1365.0f); // as a hand-made SetWindowPos leaves it
    ComeForward();
    EXPECT_EQ(asked, (std::vector<TwipsRect>{{-30000, -5000, 2715, 1365}}));
    EXPECT_EQ(Place(), (TwipsRect{-19200, 0, 2715, 1365}));
    EXPECT_EQ(ScreenRect(form->hWnd()).left, -1280);
    EXPECT_EQ(store->WriteCount(), writes);
}

TEST_F(WhenASecondStartAsks, AMeterPartlyOffItsWorkAreaComesWhollyOntoIt) {
    form->Move(-1000.0f, 14000.0f, 2715.0f, 1365.0f); // over the primary and the taskbar
    ComeForward();
    EXPECT_EQ(Place(), (TwipsRect{-2715, 13395, 2715, 1365}));
}

TEST_F(WhenASecondStartAsks, AMeterWhollyOnItsWorkAreaStaysWhereItIs) {
    const TwipsRect before = Place();
    ComeForward();
    EXPECT_EQ(Place(), before);
}

TEST_F(WhenASecondStartAsks, TheMeterTakesTheForegroundAndTheFocusAndKeepsItsBand) {
    // A window of another program over it: the meter's band is the normal one ("ontop" 0).
    unique_hwnd other(CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
    ASSERT_TRUE(other);
    SetForegroundWindow(other.get());
    ASSERT_NE(GetForegroundWindow(), form->hWnd());
    ComeForward();
    EXPECT_EQ(GetForegroundWindow(), form->hWnd());
    EXPECT_EQ(GetFocus(), form->hWnd());
    EXPECT_FALSE(GetWindowLongPtrW(form->hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    bool otherBelow = false;
    for (HWND h = GetWindow(form->hWnd(), GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT))
        otherBelow = otherBelow || h == other.get();
    EXPECT_TRUE(otherBelow) << "the meter is not above the other window";
}

TEST_F(WhenASecondStartAsks, ATopmostMeterStaysTopmost) {
    store->Write("ontop", "1");
    form->Form_Load();
    ASSERT_TRUE(GetWindowLongPtrW(form->hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    ComeForward();
    EXPECT_TRUE(GetWindowLongPtrW(form->hWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetForegroundWindow(), form->hWnd());
}

} // namespace
} // namespace meter_test
} // namespace skein
