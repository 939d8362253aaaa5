// The meter on monitors of other DPIs. Wine gives
// one DPI per prefix and never sends WM_DPICHANGED, so the test sends it, with the
// rectangle Windows would suggest, and hands the window its DPI through the app's lookup;
// its monitors are made up through the window's monitor lookup. (Monitors that change while
// it runs: frmMain_display_win_test.cpp.)
#include "base/rect.h"
#include "base/testing/print_fields.h"
#include "forms/do_events_win.h"
#include "meter/tests/frmMain_sampling_fixture_win.h"
#include "testing/test_form_win.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>

namespace skein::meter_test {
namespace {

RECT ScreenRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool IsLine(COLORREF c) {
    return c == kDown || c == kUp;
}

// The meter's figures at each DPI: 2715 x 1365 twips, Picture2 30 twips lower, the drawing
// column 50 twips left of its right edge, Arial 8.25 points.
struct DpiStep {
    int dpi;
    int width;         // 2715 twips in pixels
    int height;        // 1365
    int pictureHeight; // 1335
    int column;        // 2665
    LONG fontHeight;   // 8.25 points: the character height, negative
};

constexpr DpiStep kSteps[] = {
    {144, 272, 136, 134, 266, -16}, // 271.5, 136.5, 133.5, 266.5 and 16.5 to even
    {192, 362, 182, 178, 355, -22},
    {96, 181, 91, 89, 178, -11},
};

class OnMonitorsOfOtherDpis : public SamplingMeterTest {
  protected:
    OnMonitorsOfOtherDpis() {
        app.SetDpiLookup([this](HWND) { return dpi; });
        resizeStepPause = [](int) {};
        store->Write("x", "4500");
        store->Write("y", "3000");
    }

    // As Windows does when the meter's monitor has another DPI: the top-left corner where
    // it was, the size scaled from the pixels.
    void MoveToAMonitorOf(int newDpi) {
        const RECT now = ScreenRect(form->hWnd());
        RECT suggested{now.left, now.top, now.left + MulDiv(now.right - now.left, newDpi, dpi),
                       now.top + MulDiv(now.bottom - now.top, newDpi, dpi)};
        dpi = newDpi;
        SendMessageW(form->hWnd(), WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
                     reinterpret_cast<LPARAM>(&suggested));
    }

    LONG CaptionFontHeight(const forms::Label& label) const {
        LOGFONTW lf{};
        const auto font = reinterpret_cast<HFONT>(SendMessageW(label.hWnd(), WM_GETFONT, 0, 0));
        return GetObjectW(font, sizeof lf, &lf) != 0 ? lf.lfHeight : 0;
    }

    void SaveScreenshot(int step) const {
        const std::string folder = std::string("Z:") + SKEINLIGHT_SCREENSHOTS;
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string name =
            folder + "/frmMain-dpi-" + std::to_string(step) + "-" + std::to_string(dpi) + ".bmp";
        EXPECT_TRUE(forms::test::CaptureClient(form->hWnd()).SaveBmp(name)) << name;
    }

    int dpi = 96;
};

TEST_F(OnMonitorsOfOtherDpis, EachChangeLaysTheMeterOutAtTheNewDpiAndKeepsItsTwips) {
    ASSERT_EQ(CaptionFontHeight(form->Label9), -11);
    SaveScreenshot(0);
    int step = 0;
    for (const DpiStep& s : kSteps) {
        SCOPED_TRACE(std::to_string(s.dpi) + " DPI");
        const std::size_t writes = store->WriteCount();
        MoveToAMonitorOf(s.dpi);
        EXPECT_EQ(form->Dpi(), s.dpi);
        EXPECT_EQ(store->WriteCount(), writes) << "the size in twips did not change";

        // The place stays at the system DPI's twips, the size at the monitor's.
        const RECT window = ScreenRect(form->hWnd());
        EXPECT_EQ(window.left, 300);
        EXPECT_EQ(window.top, 200);
        EXPECT_EQ(window.right - window.left, s.width);
        EXPECT_EQ(window.bottom - window.top, s.height);
        EXPECT_EQ(form->Left(), 4500.0f);
        EXPECT_EQ(form->Top(), 3000.0f);
        EXPECT_EQ(form->Width(), 2715.0f);
        EXPECT_EQ(form->Height(), 1365.0f);
        EXPECT_EQ(form->Picture2.ImageWidth(), s.width);
        EXPECT_EQ(form->Picture2.ImageHeight(), s.pictureHeight);

        // Captions in the font of the new DPI, sized to it, inside the window.
        for (const forms::Label* label : {&form->Label9, &form->Label10, &form->Label1}) {
            EXPECT_EQ(CaptionFontHeight(*label), s.fontHeight) << label->Caption();
            EXPECT_TRUE(label->Visible()) << label->Caption();
            const RECT r = ScreenRect(label->hWnd());
            EXPECT_TRUE(Inside(r, window)) << label->Caption();
            EXPECT_GE(r.bottom - r.top, -s.fontHeight) << label->Caption();
        }
        EXPECT_EQ(form->Label9.Left(), 120.0f);
        EXPECT_EQ(form->Label1.Top(), 1365.0f - 350.0f);
        const RECT upload = ScreenRect(form->Label10.hWnd());
        EXPECT_NEAR(window.right - upload.right, 150.0 * s.dpi / 1440.0, 1.0);

        // Stored as a corner resize and a drag store them: the size in twips at the
        // monitor's DPI, the place in twips at the system's.
        form->Picture2_MouseDown(1, 0, 2700.0f, 1320.0f);
        form->Picture2_MouseUp(1, 0, 2700.0f, 1320.0f);
        EXPECT_EQ(store->Read("x1"), "2715");
        EXPECT_EQ(store->Read("y1"), "1365");
        form->Picture2_MouseDown(1, 0, 1000.0f, 500.0f);
        form->Picture2_MouseUp(1, 0, 1000.0f, 500.0f);
        EXPECT_EQ(store->Read("x"), "4500");
        EXPECT_EQ(store->Read("y"), "3000");

        // The graph cleared at the new size, and its columns one pixel apart.
        const int bottom = s.pictureHeight - 1;
        EXPECT_FALSE(IsLine(Pixel(s.column, bottom)));
        Sample(25'000, 12'000);
        Sample(25'000, 12'000);
        EXPECT_TRUE(IsLine(Pixel(s.column, bottom)));
        EXPECT_TRUE(IsLine(Pixel(s.column - 1, bottom)));
        EXPECT_FALSE(IsLine(Pixel(s.column - 2, bottom)));
        EXPECT_FALSE(IsLine(Pixel(s.column + 1, bottom)));
        SaveScreenshot(++step);
    }
}

// WM_DPICHANGED from some other program, here sent from inside the process so that its
// rectangle arrives as it was sent: the meter stays up and on the screen, and writes
// nothing.
struct ForeignDpiChange {
    const char* what;
    int dpi;
    bool withRectangle;
    RECT rectangle;
    bool laidOutAtTheDpi; // else the message is ignored
    POINT corner;         // where the meter is afterwards
    bool posted = false;  // through the queue, as only another program's can come
    LPARAM pointer = 0;   // in place of the rectangle's address: one that points nowhere
};
void PrintTo(const ForeignDpiChange& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what, c.dpi);
}

RECT WorkArea() {
    RECT r{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

class FromAnotherProgram : public OnMonitorsOfOtherDpis,
                           public ::testing::WithParamInterface<ForeignDpiChange> {};

TEST_P(FromAnotherProgram, LeavesTheMeterUpOnTheScreenAndWritesNothing) {
    const ForeignDpiChange& c = GetParam();
    const std::size_t writes = store->WriteCount();
    const RECT before = ScreenRect(form->hWnd());
    RECT rectangle = c.rectangle;
    dpi = c.laidOutAtTheDpi ? c.dpi : dpi;
    const LPARAM lParam = c.pointer != 0    ? c.pointer
                          : c.withRectangle ? reinterpret_cast<LPARAM>(&rectangle)
                                            : 0;
    if (c.posted) {
        PostMessageW(form->hWnd(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), lParam);
        forms::DoEvents();
    } else {
        SendMessageW(form->hWnd(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), lParam);
    }

    const RECT after = ScreenRect(form->hWnd());
    EXPECT_TRUE(IsWindowVisible(form->hWnd()));
    EXPECT_EQ(after.left, c.corner.x);
    EXPECT_EQ(after.top, c.corner.y);
    EXPECT_TRUE(Inside(after, WorkArea()));
    EXPECT_EQ(form->Dpi(), c.laidOutAtTheDpi ? c.dpi : 96);
    if (!c.laidOutAtTheDpi) {
        EXPECT_TRUE(EqualRect(&after, &before));
    }
    EXPECT_EQ(store->WriteCount(), writes);
    Sample(25'000, 12'000);
    EXPECT_EQ(form->Label9.Caption(), "D:200kb") << "sampling goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FromAnotherProgram,
    ::testing::Values(
        // The meter stands at 300, 200 pixels; the screen is Xvfb's 1280 x 1024.
        ForeignDpiChange{"NoRectangle", 144, false, {}, false, {300, 200}},
        ForeignDpiChange{"ADpiNoMonitorHas", 65535, true, {0, 0, 100, 100}, false, {300, 200}},
        // Windows offers 100 % to 500 %: 96 to 480 DPI.
        ForeignDpiChange{
            "TenTimesTheStandard", 960, true, {300, 200, 2110, 1110}, false, {300, 200}},
        ForeignDpiChange{"OneAboveTheHighest", 481, true, {300, 200, 1209, 655}, false, {300, 200}},
        ForeignDpiChange{"TheHighest", 480, true, {300, 200, 1205, 655}, true, {300, 200}},
        ForeignDpiChange{"OneBelowTheLowest", 95, true, {300, 200, 479, 290}, false, {300, 200}},
        ForeignDpiChange{"PointingNowhere", 144, true, {}, false, {300, 200}, false, 0x10},
        ForeignDpiChange{
            "PostedWithARectangle", 144, true, {300, 200, 572, 336}, false, {300, 200}, true},
        ForeignDpiChange{"PostedPointingNowhere", 120, true, {}, false, {300, 200}, true, 0x10},
        ForeignDpiChange{"AllZero", 144, true, {0, 0, 0, 0}, true, {300, 200}},
        ForeignDpiChange{"RightMinusLeftOverflowing",
                         144,
                         true,
                         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                         true,
                         {0, 0}},
        ForeignDpiChange{"FarOffEveryMonitor",
                         144,
                         true,
                         {2'000'000'000, 100, 2'000'000'272, 236},
                         true,
                         {1280 - 272, 100}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(OnMonitorsOfOtherDpis, AMeterMadeOnAMonitorOfAnotherDpiIsLaidOutAtItFromTheStart) {
    form.reset();
    dpi = 144;
    Load();
    EXPECT_EQ(form->Dpi(), 144);
    const RECT window = ScreenRect(form->hWnd());
    EXPECT_EQ(window.left, 300);
    EXPECT_EQ(window.right - window.left, 272);
    EXPECT_EQ(window.bottom - window.top, 136);
    EXPECT_EQ(CaptionFontHeight(form->Label9), -16);
    EXPECT_EQ(form->Picture2.ImageHeight(), 134);
}

} // namespace
} // namespace skein::meter_test
