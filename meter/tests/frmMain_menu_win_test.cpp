// The context menu's commands on the real window: the graph maxima with their check marks,
// always on top, About and Options. (Exit and the close request end the process:
// frmMain_exit_win_test.cpp runs them in a probe.)
#include "base/testing/print_fields.h"
#include "meter/tests/frmMain_sampling_fixture_win.h"
#include "meter/tests/scale_rows.h"
#include "options/frmOptions_win.h"
#include "testing/test_form_win.h"
#include "testing/window_driver_win.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace skein::meter_test {
namespace {

// Asks the window itself, not the menu, since the command has to change both and the tests compare
// them separately.
bool Topmost(HWND hwnd) {
    return (GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

class MenuCommands : public SamplingMeterTest {
  protected:
    // Lines of either colour anywhere in the graph.
    bool GraphHasLines() const {
        // Compares exact colours and stops at the first hit: one leftover line pixel is enough for
        // true. The background must therefore not contain kDown or kUp itself.
        for (int x = 0; x < form->Picture2.ImageWidth(); ++x)
            for (int y = 0; y < form->Picture2.ImageHeight(); ++y)
                if (Pixel(x, y) == kDown || Pixel(x, y) == kUp)
                    return true;
        return false;
    }
};

class ScaleCommand : public MenuCommands, public ::testing::WithParamInterface<ScaleRow> {};

TEST_P(ScaleCommand, ChecksExactlyItsItemWritesKbpsAndClearsTheGraph) {
    const meter::ScaleChoice& row = *GetParam().choice;
    const std::string item(row.item);
    Sample(25'000, 12'000); // the automatic maximum grows to 210
    ASSERT_EQ(form->GraphMax, 210);
    ASSERT_TRUE(GraphHasLines());
    // Auto is already in force (the empty store's default): it runs all the same.
    ChooseFromMenu(item);
    EXPECT_EQ(CheckedScaleItems(), std::vector<std::string>{item});
    EXPECT_EQ(form->GraphScale, row.graphScale);
    EXPECT_EQ(store->Read("kbps"), std::to_string(row.graphScale)) << "its value in decimal";
    EXPECT_FALSE(GraphHasLines()) << "lines scaled to the old maximum are gone";
    if (row.graphScale == -1) {
        EXPECT_EQ(form->GraphMax, 128) << "an automatic maximum starts over at once";
    } else {
        EXPECT_EQ(form->GraphMax, 210) << "a fixed maximum is taken at the next sample";
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ScaleCommand, ::testing::ValuesIn(ScaleRows()), ScaleRowName);

TEST_F(MenuCommands, ChoosingTheCheckedItemAgainWritesAgainAndClearsTheGraph) {
    ChooseFromMenu("Kbps512");
    Sample(25'000, 12'000);
    ASSERT_TRUE(GraphHasLines());
    const std::size_t writes = store->WriteCount();
    ChooseFromMenu("Kbps512");
    EXPECT_EQ(store->WriteCount(), writes + 1);
    EXPECT_EQ(store->Read("kbps"), "512");
    EXPECT_EQ(CheckedScaleItems(), std::vector<std::string>{"Kbps512"});
    EXPECT_FALSE(GraphHasLines());
}

TEST_F(MenuCommands, AFixedMaximumReachesTheCaptionAtTheNextSample) {
    Sample(25'000, 12'000);
    ASSERT_EQ(form->Label1.Caption(), "210kb Max");
    ChooseFromMenu("Kbps1024");
    EXPECT_EQ(form->Label1.Caption(), "210kb Max");
    Sample(25'000, 12'000);
    EXPECT_EQ(form->GraphMax, 1024);
    EXPECT_EQ(form->Label1.Caption(), "1024kb Max");
}

TEST_F(MenuCommands, AlwaysOnTopOffSendsTheWindowBehindAllOthersAndOnBringsItBack) {
    ASSERT_TRUE(Topmost(form->hWnd())) << "an empty store starts on top";
    ASSERT_TRUE(form->ontop.Checked());
    // Another program's window, for the window to go behind.
    forms::FormDesign otherDesign;
    otherDesign.className = "SkeinLightMenuTestOther";
    otherDesign.style = WS_POPUP;
    otherDesign.place = {300, 300, 1500, 1500};
    forms::Form other(app, otherDesign);
    other.Show();
    // Taken before the first click and compared at the end, since changing the z-order must
    // neither move nor resize the window.
    RECT before{};
    GetWindowRect(form->hWnd(), &before);

    form->ontop_Click();
    EXPECT_FALSE(Topmost(form->hWnd()));
    EXPECT_FALSE(form->ontop.Checked());
    EXPECT_EQ(store->Read("ontop"), "0");
    // GW_HWNDLAST gives the lowest window in the z-order, so getting the form itself back means
    // that nothing lies beneath it.
    EXPECT_EQ(GetWindow(form->hWnd(), GW_HWNDLAST), form->hWnd()) << "at the bottom";
    bool otherIsAbove = false;
    // Walks upwards from the form. Meeting the other window on the way proves that it now lies
    // above.
    for (HWND h = GetWindow(form->hWnd(), GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV))
        otherIsAbove = otherIsAbove || h == other.hWnd();
    EXPECT_TRUE(otherIsAbove);
    EXPECT_TRUE(form->Timer2.Enabled());

    form->ontop_Click();
    EXPECT_TRUE(Topmost(form->hWnd()));
    EXPECT_TRUE(form->ontop.Checked());
    EXPECT_EQ(store->Read("ontop"), "1");
    EXPECT_TRUE(form->Timer2.Enabled());
    RECT after{};
    GetWindowRect(form->hWnd(), &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "place and size stay";
}

TEST_F(MenuCommands, AboutShowsSixLinesUnderTheApplicationTitleAndWritesNothing) {
    const std::size_t writes = store->WriteCount();
    // Has to be there before the click, because abt_Click does not return until its modal box is
    // closed.
    MessageBoxCloser closer;
    form->abt_Click();
    const std::vector<SeenBox> seen = closer.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Created by Quellbyte\r\n"
                            "Author: Orin Vasko\r\n"
                            "Email: support@quellbyte.example\r\n"
                            "https://quellbyte.example\r\n"
                            "\r\n"
                            "Thanks for using.");
    EXPECT_EQ(seen[0].title, app.Title());
    // Unlike the greeting of the first start, this box carries an icon.
    EXPECT_TRUE(seen[0].icon);
    EXPECT_TRUE(seen[0].onlyOk);
    EXPECT_EQ(store->WriteCount(), writes);
}

class StartsOffTop : public MenuCommands {
  protected:
    // The fixture's constructor runs before SetUp, so the "0" is in the store by the time the form
    // loads.
    StartsOffTop() { store->Write("ontop", "0"); }
};

// The first click must switch on, not off: the command follows the state that was loaded and does
// not assume the default of being on top.
TEST_F(StartsOffTop, TheFirstUseSwitchesAlwaysOnTopOn) {
    ASSERT_FALSE(form->ontop.Checked());
    ASSERT_FALSE(Topmost(form->hWnd()));
    form->ontop_Click();
    EXPECT_TRUE(Topmost(form->hWnd()));
    EXPECT_TRUE(form->ontop.Checked());
    EXPECT_EQ(store->Read("ontop"), "1");
}

// The first tick finds the table "not supported": it shows the message and stops Timer2.
class UnsupportedTable : public MeterTest {
  protected:
    void SetUp() override {
        sampling.SetMode(test::FakeTable::Mode::NotSupported);
        Load();
        form->Timer2_Timer();
        ASSERT_FALSE(form->Timer2.Enabled());
        ASSERT_EQ(closer.Seen().size(), 1u);
        // What the closed box left queued is handled first, as before a user's next
        // request: under Wine a menu asked for before then does not stay open.
        forms::test::PumpFor(300);
    }
    MessageBoxCloser closer;
};

TEST_F(UnsupportedTable, AlwaysOnTopFromTheMenuStartsTimer2AgainAndItsTickStopsItQuietly) {
    ASSERT_TRUE(form->ontop.Checked());
    // The user: Down to Always on top, the first item, then Enter, in the menu the keyboard
    // opened.
    test::WindowDriver user(test::WindowOfProcess(GetCurrentProcessId(), "#32768"), [](HWND menu) {
        PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 1);
        PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 1);
    });
    SendMessageW(form->hWnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form->hWnd()),
                 MAKELPARAM(-1, -1));
    user.Join();
    ASSERT_TRUE(user.found) << "no menu";
    EXPECT_TRUE(user.closedByAction);
    EXPECT_FALSE(form->ontop.Checked());
    EXPECT_EQ(store->Read("ontop"), "0");
    // The menu starts Timer2 again only when it ran before; the command started it inside
    // the menu, and it runs on.
    EXPECT_TRUE(form->Timer2.Enabled());

    form->Timer2_Timer();
    EXPECT_FALSE(form->Timer2.Enabled());
    forms::test::PumpFor(200);
    EXPECT_EQ(closer.Seen().size(), 1u) << "the message shows once";
}

// The class name alone would also match the dialog of another test process on the same desktop,
// hence the process id.
bool OptionsDialogOfThisProcess(HWND hwnd) {
    char cls[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid == GetCurrentProcessId() && std::string(cls) == kOptionsWindowClass;
}

// Opacity takes effect while the dialog is open, the colours only through the Form_Load that
// follows its closing. The driver therefore notes the main window's state before it closes the
// dialog, and the test compares that with the state afterwards.
TEST_F(MenuCommands, OptionsAppliesTheOpacityAtOnceAndEverythingElseWhenItCloses) {
    Sample(25'000, 12'000);
    const std::size_t samplers = sampling.Made().size();
    const HWND main = form->hWnd();
    // The starting values are ones the checks below reject, so a driver that never got to its
    // readings cannot pass.
    bool mainEnabledMeanwhile = true;
    int alphaMeanwhile = -1;
    COLORREF backMeanwhile = 0;
    // The user: picks pure blue for the gradient top, moves the opacity one arrow step
    // right, then closes the dialog with its close box.
    test::WindowDriver user(OptionsDialogOfThisProcess, [&](HWND dialog) {
        mainEnabledMeanwhile = IsWindowEnabled(main) != FALSE;
        HWND swatch = nullptr; // Picture2, the gradient top: the third in the tab order
        // The tab order is a ring, so the walk ends when it comes back to the first control. The
        // swatch is recognised by its place in the dialog, in client pixels.
        for (HWND h = GetNextDlgTabItem(dialog, nullptr, FALSE), first = h; h;) {
            RECT r{};
            GetWindowRect(h, &r);
            // A RECT is two POINTs in a row, which is why the count is 2.
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
            if (r.left == 256 && r.top == 16)
                swatch = h;
            h = GetNextDlgTabItem(dialog, h, FALSE);
            if (h == first)
                break;
        }
        if (swatch) {
            // Set up before the click, since it has to be waiting when the colour dialog opens.
            test::WindowDriver chooser(test::ColorDialogOf(dialog), test::PickColour(0, 0, 255));
            // Posted, not sent: a sent click would not return while the modal colour dialog is
            // open, and the driver could not go on.
            PostMessageA(swatch, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
            PostMessageA(swatch, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
            // The colour dialog has to be finished before the next step, as the Settings dialog
            // takes no input while it is open.
            chooser.Join();
        }
        HWND bar = FindWindowExA(dialog, nullptr, "ScrollBar", nullptr);
        DWORD_PTR ignored = 0;
        // Sent, so the step has been handled when the opacity is read below. The timeout keeps a
        // hung dialog from blocking the test for good.
        SendMessageTimeoutA(dialog, WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(bar),
                            SMTO_ABORTIFHUNG, 5000, &ignored);
        BYTE alpha = 0;
        DWORD flags = 0;
        if (GetLayeredWindowAttributes(main, nullptr, &alpha, &flags))
            alphaMeanwhile = alpha;
        backMeanwhile = form->BackColor();
        // This is the message a click on the close box ends in.
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    // Returns only after the dialog has closed, so the driver has to exist before this call.
    form->opt_Click();
    // The variables above are written by the driver, so they are read only after it has ended.
    user.Join();
    ASSERT_TRUE(user.found) << "no Settings dialog";
    EXPECT_TRUE(user.closedByAction);
    EXPECT_FALSE(mainEnabledMeanwhile) << "the main window takes no input meanwhile";
    // One arrow step adds 10 to the default of 180.
    EXPECT_EQ(alphaMeanwhile, 190) << "the opacity reaches the main window while open";
    EXPECT_EQ(backMeanwhile, RGB(255, 255, 128)) << "the gradient top waits for the close";

    EXPECT_EQ(store->Read("bgcolor2"), std::to_string(RGB(0, 0, 255)));
    EXPECT_EQ(store->Read("transpa"), "190");
    // Form_Load ran again: the colours applied, a new sampler, the maximum from the start.
    EXPECT_EQ(form->BackColor(), RGB(0, 0, 255));
    // Exactly one more: closing the dialog runs Form_Load once, however many settings were
    // changed.
    EXPECT_EQ(sampling.Made().size(), samplers + 1);
    EXPECT_EQ(form->GraphMax, 128);
    EXPECT_FALSE(GraphHasLines());
    EXPECT_TRUE(form->Timer2.Enabled());
    EXPECT_TRUE(IsWindowEnabled(main));
}

// The re-run does not depend on a change: closing alone brings a new sampler, the starting maximum
// and an empty graph.
TEST_F(MenuCommands, ClosingOptionsWithoutAChangeStillRunsTheStartUpAgain) {
    Sample(25'000, 12'000);
    const std::size_t samplers = sampling.Made().size();
    test::WindowDriver user(OptionsDialogOfThisProcess,
                            [](HWND dialog) { PostMessageA(dialog, WM_CLOSE, 0, 0); });
    form->opt_Click();
    user.Join();
    ASSERT_TRUE(user.found);
    EXPECT_EQ(sampling.Made().size(), samplers + 1);
    EXPECT_EQ(form->GraphMax, 128);
    EXPECT_FALSE(GraphHasLines());
}

} // namespace
} // namespace skein::meter_test
