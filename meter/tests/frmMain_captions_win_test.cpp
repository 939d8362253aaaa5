// The captions and the hover tip on the real window at today's rates: at a gigabit each way
// the three captions can be read whole at every width from the narrowest that shows them
// (104 pixels) to the designed one (181), and resting the pointer on the graph shows the
// sample in Mb/s and Gb/s, kept up to date while it shows. Screenshots of both are saved.
#include "forms/do_events_win.h"
#include "meter/tests/frmMain_fixture_win.h"
#include "testing/test_form_win.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace skein::meter_test {
namespace {

// 125 141 000 and 125 261 250 bytes a second: "D:1001128kb" and "U:1002088kb".
constexpr std::uint64_t kGigabitDown = 125'141'000;
constexpr std::uint64_t kGigabitUp = 125'261'250;

void SaveScreenshot(HWND window, const std::string& name) {
    const std::string folder = std::string("Z:") + SKEINLIGHT_SCREENSHOTS;
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "/" + name + ".bmp";
    EXPECT_TRUE(forms::test::CaptureClient(window).SaveBmp(path)) << path;
}

void SaveScreenshot(const RECT& area, const std::string& name) {
    const std::string folder = std::string("Z:") + SKEINLIGHT_SCREENSHOTS;
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "/" + name + ".bmp";
    EXPECT_TRUE(test::ScreenCapture(area).SaveBmp(path)) << path;
}

class AtAGigabit : public MeterTest {
  protected:
    AtAGigabit() {
        store->Write("x", "3000");
        store->Write("y", "3000");
    }
    void SetUp() override {
        Load();
        form->Timer2.SetEnabled(false);
        StartSampling();
        Sample(kGigabitDown, kGigabitUp);
        ASSERT_EQ(form->Label9.Caption(), "D:1001128kb");
        ASSERT_EQ(form->Label10.Caption(), "U:1002088kb");
        ASSERT_EQ(form->Label1.Caption(), "1002098kb Max");
    }

    // The label's rectangle in Picture2's client pixels.
    RECT PlaceOf(const forms::Label& label) const {
        RECT r{};
        GetWindowRect(label.hWnd(), &r);
        MapWindowPoints(nullptr, form->Picture2.hWnd(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    void ExpectReadable(const char* what, bool label1Shows = true) const {
        SCOPED_TRACE(what);
        RECT picture{};
        GetClientRect(form->Picture2.hWnd(), &picture);
        const forms::Label* labels[] = {&form->Label9, &form->Label10, &form->Label1};
        const char* names[] = {"Label9", "Label10", "Label1"};
        for (int i = 0; i < 3; ++i) {
            const bool shows = i < 2 || label1Shows;
            EXPECT_EQ(IsWindowVisible(labels[i]->hWnd()) != FALSE, shows) << names[i];
            if (!shows)
                continue;
            const RECT r = PlaceOf(*labels[i]);
            RECT inside{};
            IntersectRect(&inside, &r, &picture);
            EXPECT_TRUE(EqualRect(&inside, &r)) << names[i] << " is cut by the window's edge";
            for (int j = i + 1; j < 3; ++j) {
                if (j == 2 && !label1Shows)
                    continue;
                const RECT other = PlaceOf(*labels[j]);
                RECT common{};
                EXPECT_FALSE(IntersectRect(&common, &r, &other))
                    << names[i] << " and " << names[j] << " overlap";
            }
        }
    }
};

TEST_F(AtAGigabit, TheThreeCaptionsReadWholeAtEveryWidthFromTheNarrowestToTheDesigned) {
    for (int pixels = 104; pixels <= 181; ++pixels) {
        form->Move(3000, 3000, static_cast<float>(pixels * 15), 1365);
        ExpectReadable(("at " + std::to_string(pixels) + " pixels").c_str());
    }
    for (const int pixels : {104, 115, 130, 140, 150, 166, 181}) {
        form->Move(3000, 3000, static_cast<float>(pixels * 15), 1365);
        form->RepaintGradient(); // as the end of a corner resize does
        form->Picture2.Refresh();
        SaveScreenshot(form->hWnd(), "captions-1gbps-" + std::to_string(pixels) + "px");
    }
}

TEST_F(AtAGigabit, AtTheDesignedWidthTheDesignedPlacesStay) {
    form->Move(3000, 3000, 2715, 1365);
    EXPECT_EQ(form->Label9.Left(), 120.0f);
    EXPECT_EQ(form->Label9.Top(), 120.0f);
    EXPECT_FLOAT_EQ(form->Label10.Left() + form->Label10.Width(), 2715 - 150);
    EXPECT_EQ(form->Label10.Top(), 120.0f);
    EXPECT_EQ(form->Label1.Top(), 1365 - 350);
}

TEST_F(AtAGigabit, AtTheNarrowestWidthLabel10TakesTheLineUnderLabel9) {
    form->Move(3000, 3000, 1560, 1365);
    EXPECT_EQ(form->Label10.Top(), form->Label9.Top() + form->Label9.Height());
    EXPECT_FLOAT_EQ(form->Label10.Left() + form->Label10.Width(), 1560 - 150);
    EXPECT_EQ(form->Label1.Top(), 1365 - 350);
}

TEST_F(AtAGigabit, AtTheLowestHeightThatShowsCaptionsLabel1IsLeftOutWhole) {
    form->Move(3000, 3000, 1560, 660);
    ExpectReadable("104 x 44 pixels", false);
    form->RepaintGradient();
    form->Picture2.Refresh();
    SaveScreenshot(form->hWnd(), "captions-1gbps-104x44px");
    // A sample that makes the captions short again gives Label1 its place back.
    Sample(1'000, 1'000);
    ExpectReadable("after a quiet second");
}

TEST_F(AtAGigabit, ACornerResizeAndADragLayTheCaptionsOutAgain) {
    // From the designed size down to the narrowest by the corner: Label10 moves under.
    form->Picture2_MouseDown(1, 0, 2700, 1300);
    form->Picture2_MouseMove(1, 0, 1560, 1365 - 30);
    form->Picture2_MouseUp(1, 0, 1560, 1365 - 30);
    ASSERT_EQ(form->Width(), 1560.0f);
    ExpectReadable("after the corner resize");
    EXPECT_GT(form->Label10.Top(), form->Label9.Top());
    form->Picture2_MouseDown(1, 0, 300, 300);
    form->Picture2_MouseMove(1, 0, 330, 330);
    form->Picture2_MouseUp(1, 0, 330, 330);
    ExpectReadable("after the drag");
}

TEST_F(AtAGigabit, OnMonitorsOfHigherDpisTheCaptionsStillReadWhole) {
    form->Move(3000, 3000, 1560, 1365);
    int dpi = 96;
    for (const int newDpi : {144, 192, 96}) {
        // As Windows does when the meter's monitor has another DPI: the top-left corner
        // where it was, the size scaled from the pixels.
        RECT now{};
        GetWindowRect(form->hWnd(), &now);
        RECT suggested{now.left, now.top, now.left + MulDiv(now.right - now.left, newDpi, dpi),
                       now.top + MulDiv(now.bottom - now.top, newDpi, dpi)};
        dpi = newDpi;
        SendMessageW(form->hWnd(), WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
                     reinterpret_cast<LPARAM>(&suggested));
        ASSERT_EQ(form->Dpi(), newDpi);
        ExpectReadable(("at " + std::to_string(newDpi) + " DPI").c_str());
        form->Picture2.Refresh();
        SaveScreenshot(form->hWnd(), "captions-1gbps-1560twips-" + std::to_string(newDpi) + "dpi");
    }
}

// ---- the hover tip --------------------------------------------------------------------

// What the tip control itself holds for Picture2 (not what the window last asked for).
std::wstring TipText(const frmMain& form) {
    wchar_t text[256] = L"";
    TTTOOLINFOW info{};
    info.cbSize = offsetof(TTTOOLINFOW, lParam) + sizeof(LPARAM);
    info.hwnd = form.hWnd();
    info.uId = reinterpret_cast<UINT_PTR>(form.Picture2.hWnd());
    info.lpszText = text;
    SendMessageW(form.SampleTip.hWnd(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
    return text;
}

bool TipShows(const frmMain& form) {
    return IsWindowVisible(form.SampleTip.hWnd()) != FALSE;
}

// Runs the window's events until `done` holds or about five seconds have passed.
bool PumpUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        forms::DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

POINT MiddleOfPicture2(const frmMain& form) {
    RECT r{};
    GetWindowRect(form.Picture2.hWnd(), &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class HoverTip : public AtAGigabit {
  protected:
    void TearDown() override { SetCursorPos(0, 0); }

    // The pointer from outside the meter onto its graph, as a user's mouse moves it.
    void RestThePointerOnTheGraph() {
        SetCursorPos(0, 0);
        forms::DoEvents();
        const POINT middle = MiddleOfPicture2(*form);
        SetCursorPos(middle.x - 5, middle.y);
        forms::DoEvents();
        SetCursorPos(middle.x, middle.y);
    }
};

TEST_F(HoverTip, RestingThePointerOnTheGraphShowsTheSampleInGigabits) {
    EXPECT_FALSE(form->SampleTip) << "nothing is loaded before the pointer comes";
    EXPECT_EQ(form->SampleTip.Text(),
              "Download 1.00 Gb/s\r\nUpload 1.00 Gb/s\r\nGraph maximum 1.00 Gb/s");
    RestThePointerOnTheGraph();
    forms::DoEvents();
    ASSERT_TRUE(form->SampleTip) << "comctl32's tooltip control";
    ASSERT_TRUE(PumpUntil([&] { return TipShows(*form); })) << "no tip came up";
    EXPECT_EQ(TipText(*form), L"Download 1.00 Gb/s\r\nUpload 1.00 Gb/s\r\nGraph maximum 1.00 Gb/s");
    // Next to the pointer, over the meter or just below it.
    RECT tip{};
    GetWindowRect(form->SampleTip.hWnd(), &tip);
    RECT meter{};
    GetWindowRect(form->hWnd(), &meter);
    const POINT middle = MiddleOfPicture2(*form);
    EXPECT_LE(std::abs(tip.left - middle.x), 40) << tip.left;
    EXPECT_GE(tip.top, middle.y);
    EXPECT_LE(tip.top, meter.bottom + 40);
    forms::test::PumpFor(300);
    RECT around{meter.left - 10, meter.top - 10, std::max(meter.right, tip.right) + 10,
                std::max(meter.bottom, tip.bottom) + 10};
    SaveScreenshot(around, "meter-hover-tip-1gbps");
}

TEST_F(HoverTip, WhileItShowsEachSampleUpdatesIt) {
    RestThePointerOnTheGraph();
    ASSERT_TRUE(PumpUntil([&] { return TipShows(*form); })) << "no tip came up";
    Sample(kGigabitDown, 12'500'000); // 100 Mb/s up
    EXPECT_EQ(TipText(*form), L"Download 1.00 Gb/s\r\nUpload 100 Mb/s\r\nGraph maximum 1.00 Gb/s");
    forms::test::PumpFor(200);
    EXPECT_TRUE(TipShows(*form)) << "the tip stays while the pointer rests";
    Sample(124'937'000, 0); // 999 496 kb/s
    EXPECT_EQ(TipText(*form), L"Download 999 Mb/s\r\nUpload 0 kb/s\r\nGraph maximum 1.00 Gb/s");
}

TEST_F(HoverTip, APressHidesItAndADragBringsItNotBackUntilTheRelease) {
    RestThePointerOnTheGraph();
    ASSERT_TRUE(PumpUntil([&] { return TipShows(*form); })) << "no tip came up";
    const POINT middle = MiddleOfPicture2(*form);
    POINT client = middle;
    ScreenToClient(form->Picture2.hWnd(), &client);
    SendMessageW(form->Picture2.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    ASSERT_TRUE(form->Drag.Moving());
    EXPECT_TRUE(PumpUntil([&] { return !TipShows(*form); })) << "the tip stays over a drag";
    forms::test::PumpFor(1500); // longer than the tip takes to come up
    EXPECT_FALSE(TipShows(*form));
    SendMessageW(form->Picture2.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    EXPECT_FALSE(form->Drag.Moving());
    RestThePointerOnTheGraph();
    EXPECT_TRUE(PumpUntil([&] { return TipShows(*form); })) << "no tip after the release";
}

void SendMouse(DWORD flags, int dx = 0, int dy = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

TEST_F(HoverTip, ARealDragThatPausesNeverBringsItUpOverTheMovingMeter) {
    RestThePointerOnTheGraph();
    ASSERT_TRUE(PumpUntil([&] { return TipShows(*form); })) << "no tip came up";
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return form->Drag.Moving(); })) << "no drag started";
    bool shownMeanwhile = false;
    for (int step = 0; step < 4; ++step) {
        SendMouse(MOUSEEVENTF_MOVE, 4, 2);
        // Longer than the tip takes to come up under a resting pointer.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
        while (std::chrono::steady_clock::now() < end) {
            forms::DoEvents();
            shownMeanwhile |= TipShows(*form);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    SendMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return !form->Drag.Moving(); }));
    EXPECT_FALSE(shownMeanwhile);
    EXPECT_GT(form->Left(), 3000.0f) << "the meter moved with the pointer";
}

// What the menu's loop saw, from a timer that runs inside it, before it closes the menu.
struct MenuSight {
    const frmMain* form = nullptr;
    bool menuOpen = false;
    bool tipShown = true;
};
MenuSight* g_menuSight = nullptr;

void CALLBACK LookAndCloseTheMenu(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (!g_menuSight)
        return;
    const HWND menu = FindWindowA("#32768", nullptr);
    g_menuSight->menuOpen = menu != nullptr && IsWindowVisible(menu);
    g_menuSight->tipShown = TipShows(*g_menuSight->form);
    EndMenu();
}

TEST_F(HoverTip, ARightClickOpensTheMenuWithTheTipGone) {
    RestThePointerOnTheGraph();
    ASSERT_TRUE(PumpUntil([&] { return TipShows(*form); })) << "no tip came up";
    MenuSight sight;
    sight.form = form.get();
    g_menuSight = &sight;
    SetTimer(nullptr, 0, 1500, &LookAndCloseTheMenu); // longer than the tip takes to come up
    POINT client = MiddleOfPicture2(*form);
    ScreenToClient(form->Picture2.hWnd(), &client);
    SendMessageW(form->Picture2.hWnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(client.x, client.y));
    SendMessageW(form->Picture2.hWnd(), WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    g_menuSight = nullptr;
    EXPECT_TRUE(sight.menuOpen);
    EXPECT_FALSE(sight.tipShown) << "the tip over the open menu";
}

} // namespace
} // namespace skein::meter_test
