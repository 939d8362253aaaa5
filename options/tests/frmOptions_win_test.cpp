/*
 * Drives the Options dialog against a plain form in the main window's place, settings kept in
 * memory and a scratch registry key, and checks what it shows, stores, registers and launches. A
 * test first puts its starting values into the store or the registry, then Open builds and loads
 * the dialog, and after that messages or real input play the user. The link and high contrast
 * seams lead back into the fixture, so link clicks are recorded and the high contrast answer can
 * change while the dialog is open. Modal parts need help from outside: a timer acts within
 * ShowModal's loop, and a second thread answers the colour chooser. Tables of cases repeat a test
 * for each opacity, Run entry, swatch, link, control place and Escape target.
 */
#include "options/frmOptions_win.h"

#include "base/handles_win.h"
#include "base/system_library_win.h"
#include "base/testing/print_fields.h"
#include "forms/app_win.h"
#include "forms/do_events_win.h"
#include "forms/timer_win.h"
#include "support/autostart_win.h"
#include "support/registry_win.h"
#include "testing/gui_counts_win.h"
#include "testing/memory_settings_store.h"
#include "testing/test_form_win.h"
#include "testing/window_driver_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace skein {
namespace {

using forms::test::PumpFor;
using namespace std::string_literals;

// Colours of the stand-in main window that no default of the dialog has by itself.
constexpr COLORREF kHostBack = 0x00123456;
// Differs from kHostBack and kGraphBack, so a swatch that took its default from the wrong place
// shows up in the comparison.
constexpr COLORREF kHostFore = 0x00654321;
constexpr COLORREF kGraphBack = 0x000A0B0C;

// The place is in twips, 15 to the pixel at 96 DPI: 2715 by 1365 is a window of 181 by 91 pixels,
// with its corner at 100, 100.
forms::FormDesign HostDesign() {
    forms::FormDesign d;
    d.className = "SkeinLightOptionsTestHost";
    d.style = WS_POPUP;
    d.place = {1500, 1500, 2715, 1365};
    d.backColor = kHostBack;
    d.foreColor = kHostFore;
    return d;
}

// Has a colour apart from the host's, because the dialog takes the default of Gradient Bottom from
// the graph and that of Gradient Top from the window.
forms::PictureBoxDesign GraphDesign() {
    forms::PictureBoxDesign d;
    d.place = {0, 0, 2685, 1185};
    d.backColor = kGraphBack;
    return d;
}

// The main window's part in the dialog's life (its colours, its icon, its opacity) is
// played by a plain form with a picture box; the Run key is a scratch key of each test.
class OptionsTest : public ::testing::Test {
  protected:
    // The key carries the running test's name, so tests do not see each other's entries. It is
    // deleted before use as well as after, because a run that was broken off leaves its key behind
    // and an old entry would change what the check box shows.
    void SetUp() override {
        runKey = "Software\\SkeinLightTest\\options\\"s +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        RegDeleteTreeA(HKEY_CURRENT_USER, runKey.c_str());
        host.Show();
    }
    // The dialog goes before the key does, so nothing it does while closing can land in the
    // registry after the clean-up. The approved key lies below the Run key and is deleted with it.
    void TearDown() override {
        dialog.reset();
        RegDeleteTreeA(HKEY_CURRENT_USER, runKey.c_str());
    }

    // A new dialog is built before the assignment destroys the one held until then. A test that
    // opens twice therefore resets dialog first, or two would exist for a moment. The reference
    // returned is good only until the next reset or Make.
    frmOptions& Make() {
        frmOptionsSeams seams;
        seams.runKeyPath = runKey;
        seams.startupApprovedKeyPath = ApprovedKey();
        // Records the launch and starts nothing, so a link test opens no browser.
        seams.startLink = [this](const options::LinkLaunch& launch) { launches.push_back(launch); };
        // Reads the fixture's flag at each call, not once here, so a test can switch high contrast
        // while the dialog is open.
        seams.highContrast = [this] { return highContrast; };
        dialog = std::make_unique<frmOptions>(host, graph, store, std::move(seams));
        return *dialog;
    }
    // Starting values have to be in the store and the registry before this call, because loading
    // is when the dialog takes them up.
    frmOptions& Open() {
        frmOptions& d = Make();
        d.Load();
        return d;
    }

    std::optional<std::string> Stored(std::string_view key) const { return store.Read(key); }

    // Stands in for StartupApproved\Run, below the scratch Run key.
    std::string ApprovedKey() const { return runKey + "\\Approved"; }
    // Task Manager's mark: the flag word, then the FILETIME of the change.
    void PutMark(char flag) {
        // Twelve bytes in all. The braces make a string of exactly four characters, zeros
        // included, and the eight after them contain no zero, so appending them as a C string
        // loses nothing.
        const std::string bytes = std::string{flag, 0, 0, 0} + "\xd4\x0d\x43\x8d\xc8\x3b\xd9\x01";
        unique_hkey key;
        // Creates the keys above it too if they are missing, so a mark can be put before any Run
        // entry exists. A failed assertion here leaves only this helper; the test itself runs on
        // with the failure recorded.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, ApprovedKey().c_str(), 0, nullptr, 0,
                                  KEY_SET_VALUE, nullptr, key.put(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key.get(), "Skeinlight", 0, REG_BINARY,
                                 reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }
    // Asks only whether the value is there, whatever its bytes are: the tests care whether the
    // mark was removed or left.
    bool MarkPresent() const {
        return ReadRegRawValue(HKEY_CURRENT_USER, ApprovedKey(), "Skeinlight").has_value();
    }

    // The Run entry's text; no value when the value is absent (or not a text).
    std::optional<std::string> RunEntry() const {
        // The fallback of -1 is a number, so an absent value can never pass for an empty text.
        // Unchecking the box leaves an empty text, and the tests have to tell the two apart.
        const RegValue v = ReadRegValue(HKEY_CURRENT_USER, runKey, "Skeinlight", -1);
        if (const auto* text = std::get_if<std::string>(&v))
            return *text;
        return std::nullopt;
    }
    void PutRunEntry(const std::string& text) {
        ASSERT_EQ(WriteRegString(HKEY_CURRENT_USER, runKey, "Skeinlight", text), ERROR_SUCCESS);
    }
    // As earlier versions wrote it, through the ANSI registry functions (the text is ASCII).
    void PutRunEntryThroughAnsiCalls(const std::string& text) {
        unique_hkey key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, runKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, key.put(), nullptr),
                  ERROR_SUCCESS);
        // The size counts the closing null, which belongs to the data of a REG_SZ value: a text of
        // 10 characters is written as 11 bytes.
        ASSERT_EQ(RegSetValueExA(key.get(), "Skeinlight", 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(text.size() + 1)),
                  ERROR_SUCCESS);
    }

    // The main window's opacity; no value while it is not a layered window with an alpha.
    std::optional<int> HostAlpha() const {
        COLORREF key = 0;
        BYTE alpha = 0;
        DWORD flags = 0;
        // The call fails for a window that was never given layered attributes, and it can succeed
        // for one that has only a colour key, so the alpha counts only when LWA_ALPHA is set as
        // well.
        if (!GetLayeredWindowAttributes(host.hWnd(), &key, &alpha, &flags) || !(flags & LWA_ALPHA))
            return std::nullopt;
        return alpha;
    }

    // As the scroll bar reports to its parent.
    void Scroll(WORD code, WORD position = 0) {
        // The low word is the scroll code and the high word the position, which has a meaning only
        // for the two thumb codes. The bar's handle in lParam marks the message as coming from a
        // control and not from a scroll bar of the window itself. Being sent, the message is fully
        // handled on return, so tests can check the outcome on the next line.
        SendMessageA(dialog->hWnd(), WM_HSCROLL, MAKEWPARAM(code, position),
                     reinterpret_cast<LPARAM>(dialog->HScroll1.hWnd()));
    }

    // Goes straight to the control's window procedure, so the control needs neither to be visible
    // nor to lie under the mouse pointer. The point 3, 3 is in client pixels, within even the 17
    // pixel swatches.
    static void ClickOn(HWND control) {
        SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    }

    // The order of these members matters: host needs app, graph needs host, and the dialog is
    // given host, graph and store. Destruction runs the other way, so the dialog goes first even
    // if TearDown did not release it, and app goes last.
    forms::App app;
    forms::Form host{app, HostDesign()};
    forms::PictureBox graph{host, GraphDesign()};
    MemorySettingsStore store;
    std::string runKey;
    std::vector<options::LinkLaunch> launches;
    bool highContrast = false;
    std::unique_ptr<frmOptions> dialog;
};

// The colours are COLORREF values with red in the lowest byte: 255 is pure red, and 65535, which
// is 0xFFFF, is red and green together, so yellow. The read-out is 255 - 180 = 75.
TEST_F(OptionsTest, EmptyStoreShowsTheMainWindowsColoursRedYellowAndOpacity180) {
    frmOptions& d = Open();
    EXPECT_EQ(d.Picture1.BackColor(), kGraphBack) << "Gradient Bottom: the graph's colour";
    EXPECT_EQ(d.Picture2.BackColor(), kHostBack) << "Gradient Top: the window's colour";
    EXPECT_EQ(d.Picture3.BackColor(), 255u) << "download: red";
    EXPECT_EQ(d.Picture4.BackColor(), 65535u) << "upload: yellow";
    EXPECT_EQ(d.Picture5.BackColor(), kHostFore) << "text: the window's text colour";
    EXPECT_EQ(d.HScroll1.Value(), 180);
    // Asks the system control for its own position, which would stay behind if only the object's
    // Value were right.
    EXPECT_EQ(GetScrollPos(d.HScroll1.hWnd(), SB_CTL), 180);
    EXPECT_EQ(d.Label6.Caption(), "Transparency 75");
    EXPECT_EQ(HostAlpha(), 180);
    EXPECT_FALSE(d.Check1.Checked());
    // Only the opacity is written back on opening; the colours wait for a choice.
    EXPECT_EQ(Stored("transpa"), "180");
    EXPECT_EQ(store.WriteCount(), 1u);
    EXPECT_EQ(RunEntry(), std::nullopt) << "an unchecked box writes nothing on opening";
}

// The values include both ends of the range: 0 is black and has to count as a stored colour, not
// as a missing one, and 16777215, or 0xFFFFFF, is white.
TEST_F(OptionsTest, StoredColoursAreShown) {
    store.Write("bgcolor1", "1");
    store.Write("bgcolor2", "2");
    store.Write("bgcolor3", "16744448");
    store.Write("bgcolor4", "0");
    store.Write("bgcolor5", "16777215");
    frmOptions& d = Open();
    EXPECT_EQ(d.Picture1.BackColor(), 1u);
    EXPECT_EQ(d.Picture2.BackColor(), 2u);
    EXPECT_EQ(d.Picture3.BackColor(), 16744448u);
    EXPECT_EQ(d.Picture4.BackColor(), 0u);
    EXPECT_EQ(d.Picture5.BackColor(), 16777215u);
}

// Three ways to be unusable: not a number, a number too large for 32 bits, and an empty text. Each
// falls back to the same default as an absent key, and the text in the store is not replaced.
TEST_F(OptionsTest, HandEditedColoursShowTheDefaultsAndAreLeftAsTheyAre) {
    store.Write("bgcolor2", "light yellow");
    store.Write("bgcolor3", "99999999999");
    store.Write("bgcolor4", "");
    frmOptions& d = Open();
    EXPECT_EQ(d.Picture2.BackColor(), kHostBack);
    EXPECT_EQ(d.Picture3.BackColor(), 255u);
    EXPECT_EQ(d.Picture4.BackColor(), 65535u);
    EXPECT_EQ(Stored("bgcolor2"), "light yellow");
    EXPECT_EQ(Stored("bgcolor3"), "99999999999");
    EXPECT_EQ(Stored("bgcolor4"), "");
}

// One stored text, or none, and what has to follow from it. An empty alpha means that the main
// window was never made layered, which differs from having been set to some opacity.
struct OpacityCase {
    const char* name;
    std::optional<std::string> stored;
    int shown;
    const char* readout;
    std::optional<std::string> afterwards;
    std::optional<int> alpha; // what the main window was set to, if anything
};
// GoogleTest finds this by its name and argument type when it prints a parameter. Without it a
// failing case would be shown as the raw bytes of the struct.
void PrintTo(const OpacityCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class OptionsOpacityTest : public OptionsTest, public ::testing::WithParamInterface<OpacityCase> {};

// The range is 20 to 255, and the cases 19 and 256 lie just outside it. Such a text is not clamped
// to the nearer end: both show 180, and 180 replaces them in the store.
TEST_P(OptionsOpacityTest, ShowsTheStoredOpacityAndWritesBackWhatItShows) {
    const OpacityCase& c = GetParam();
    if (c.stored)
        store.Write("transpa", *c.stored);
    frmOptions& d = Open();
    EXPECT_EQ(d.HScroll1.Value(), c.shown);
    EXPECT_EQ(d.Label6.Caption(), c.readout);
    EXPECT_EQ(Stored("transpa"), c.afterwards);
    EXPECT_EQ(HostAlpha(), c.alpha);
}

// The case name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores. Through SetUp it becomes part of the scratch key's name too.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsOpacityTest,
    ::testing::Values(OpacityCase{"Absent", std::nullopt, 180, "Transparency 75", "180", 180},
                      OpacityCase{"Stored", "200", 200, "Transparency 55", "200", 200},
                      OpacityCase{"FractionRoundsHalfToEven", "200.5", 200, "Transparency 55",
                                  "200", 200},
                      OpacityCase{"Opaque", "255", 255, "Transparency 0", "255", 255},
                      // The design's own value: no change, so nothing is applied or written.
                      OpacityCase{"DesignValue", "20", 20, "Transparency 235", "20", std::nullopt},
                      // Hand-edited: read as absent, shown as 180 and so written back as 180.
                      OpacityCase{"BelowRange", "19", 180, "Transparency 75", "180", 180},
                      OpacityCase{"AboveRange", "256", 180, "Transparency 75", "180", 180},
                      OpacityCase{"NotANumber", "half", 180, "Transparency 75", "180", 180}),
    [](const auto& info) { return std::string(info.param.name); });

// A scroll code with the value and the read-out expected after it, given the steps before it in
// the list.
struct StepCase {
    WORD code;
    int value;
    const char* readout;
};

// The steps build on each other, so their order is part of the expectations: from 180 the arrow
// gives 190, the track 189 and 190 again, and two arrow steps back end at 170. The line codes are
// the arrows and the page codes are the track.
TEST_F(OptionsTest, ArrowsStepBy10AndTheTrackBy1AppliedAndWrittenAtOnce) {
    Open();
    const StepCase steps[] = {
        {SB_LINERIGHT, 190, "Transparency 65"}, {SB_PAGELEFT, 189, "Transparency 66"},
        {SB_PAGERIGHT, 190, "Transparency 65"}, {SB_LINELEFT, 180, "Transparency 75"},
        {SB_LINELEFT, 170, "Transparency 85"},
    };
    for (const StepCase& step : steps) {
        Scroll(step.code);
        EXPECT_EQ(dialog->HScroll1.Value(), step.value);
        EXPECT_EQ(GetScrollPos(dialog->HScroll1.hWnd(), SB_CTL), step.value);
        EXPECT_EQ(HostAlpha(), step.value) << "the main window's opacity follows at once";
        EXPECT_EQ(Stored("transpa"), std::to_string(step.value));
        EXPECT_EQ(dialog->Label6.Caption(), step.readout);
    }
}

// Starts at 25, so that a step of 10 would reach 15 and has to stop at 20, where the read-out is
// 255 - 20 = 235.
TEST_F(OptionsTest, AtTheEndsTheReadOutEndsIn235And0AndTheOpacityNeverDropsBelow20) {
    store.Write("transpa", "25");
    Open();
    Scroll(SB_LINELEFT);
    EXPECT_EQ(dialog->HScroll1.Value(), 20);
    EXPECT_EQ(dialog->Label6.Caption(), "Transparency 235");
    EXPECT_EQ(HostAlpha(), 20);
    // Counted after the step that did change the value, so that only the two idle steps that
    // follow are measured.
    const std::size_t writes = store.WriteCount();
    Scroll(SB_LINELEFT);
    Scroll(SB_PAGELEFT);
    EXPECT_EQ(HostAlpha(), 20);
    EXPECT_EQ(store.WriteCount(), writes) << "no change at the end, so nothing written";
    Scroll(SB_RIGHT);
    EXPECT_EQ(dialog->HScroll1.Value(), 255);
    EXPECT_EQ(dialog->Label6.Caption(), "Transparency 0");
    Scroll(SB_LINERIGHT);
    EXPECT_EQ(HostAlpha(), 255);
    // Jumps from one end to the other in a single message, and the opacity still stops at 20.
    Scroll(SB_LEFT);
    EXPECT_EQ(HostAlpha(), 20);
}

// While the thumb moves, the value, the opacity, the read-out and the store keep the state of 180.
// On release at 90 they follow together, and the read-out becomes 255 - 90 = 165.
TEST_F(OptionsTest, ADraggedThumbChangesNothingUntilItIsReleased) {
    Open();
    const std::size_t writes = store.WriteCount();
    Scroll(SB_THUMBTRACK, 60);
    Scroll(SB_THUMBTRACK, 90);
    EXPECT_EQ(dialog->HScroll1.Value(), 180);
    EXPECT_EQ(HostAlpha(), 180);
    EXPECT_EQ(dialog->Label6.Caption(), "Transparency 75");
    EXPECT_EQ(store.WriteCount(), writes);
    Scroll(SB_THUMBPOSITION, 90);
    // The end message follows the release without a new position. It must not count as another
    // change, so the count below allows exactly one more write.
    Scroll(SB_ENDSCROLL);
    EXPECT_EQ(dialog->HScroll1.Value(), 90);
    EXPECT_EQ(HostAlpha(), 90);
    EXPECT_EQ(dialog->Label6.Caption(), "Transparency 165");
    EXPECT_EQ(Stored("transpa"), "90");
    EXPECT_EQ(store.WriteCount(), writes + 1);
}

// Writing fails only from here on, so the 180 written on opening is still in the store at the end,
// while the window and the read-out have gone on to 190. The failed write must neither stop the
// other steps nor leave the handler as an exception.
TEST_F(OptionsTest, AFailingStoreStillSetsTheOpacityAndTheReadOut) {
    Open();
    store.FailWrites(true);
    Scroll(SB_LINERIGHT);
    EXPECT_EQ(HostAlpha(), 190);
    EXPECT_EQ(dialog->Label6.Caption(), "Transparency 65");
    EXPECT_EQ(Stored("transpa"), "180");
}

// Real clicks: the system scroll bar runs its own tracking loop on the press.
TEST_F(OptionsTest, RealClicksOnTheArrowAndTheTrack) {
    frmOptions& d = Open();
    d.Show();
    SetForegroundWindow(d.hWnd());
    PumpFor(300);
    RECT bar{};
    GetWindowRect(d.HScroll1.hWnd(), &bar);
    // The width of an arrow button. The click points are worked out from it, because it depends on
    // the system's settings.
    const int arrow = GetSystemMetrics(SM_CXHSCROLL);
    const int middle = (bar.top + bar.bottom) / 2;
    // Takes screen pixels. SendInput only queues the events, so the pumping afterwards is what
    // gets them handled. Press and release are queued together, because the bar's own tracking
    // loop keeps control from the press until it sees the release.
    auto clickAt = [](int x, int y) {
        SetCursorPos(x, y);
        INPUT input[2]{};
        input[0].type = input[1].type = INPUT_MOUSE;
        input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, input, sizeof(INPUT));
        PumpFor(300);
    };
    // About the middle of the right arrow: with an arrow 17 pixels wide this is 9 pixels in from
    // the bar's right edge.
    clickAt(bar.right - arrow / 2 - 1, middle);
    EXPECT_EQ(d.HScroll1.Value(), 190) << "right arrow";
    EXPECT_EQ(Stored("transpa"), "190");
    // Between the thumb (near the right end at 190 of 20..255) and the left arrow.
    clickAt(bar.left + arrow + 4, middle);
    EXPECT_EQ(d.HScroll1.Value(), 189) << "track left of the thumb";
    EXPECT_EQ(HostAlpha(), 189);
}

TEST_F(OptionsTest, CheckingTheBoxWritesTheQuotedProgramPath) {
    // The path is quoted because it may contain spaces, which would otherwise split it when
    // Windows runs the entry.
    frmOptions& d = Open();
    SendMessageA(d.Check1.hWnd(), BM_CLICK, 0, 0);
    EXPECT_TRUE(d.Check1.Checked());
    // The first check reads the object's state and this one the system control's, which must not
    // drift apart.
    EXPECT_EQ(SendMessageA(d.Check1.hWnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
    const std::optional<std::string> entry = RunEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, "\"" + RunningProgramPath() + "\"");
    // The text looked for is 5 characters long, so finding it at size - 5 means that the entry
    // ends with it and that no arguments follow the path.
    EXPECT_EQ(entry->find(".exe\""), entry->size() - 5);
}

// The Run entry is right, yet the box has to be off, because the mark decides whether Windows
// starts it. Checking the box then has to remove the mark, as writing the entry alone would leave
// the program disabled.
TEST_F(OptionsTest, AnEntryDisabledInTaskManagerShowsUncheckedAndCheckingStartsItAgain) {
    PutRunEntry("\"" + RunningProgramPath() + "\"");
    PutMark(0x03);
    frmOptions& d = Open();
    EXPECT_FALSE(d.Check1.Checked()) << "shown on while Windows starts nothing";
    EXPECT_TRUE(MarkPresent()) << "opening the dialog changes nothing";
    SendMessageA(d.Check1.hWnd(), BM_CLICK, 0, 0);
    EXPECT_TRUE(d.Check1.Checked());
    EXPECT_FALSE(MarkPresent()) << "the disabling mark stayed";
    EXPECT_EQ(RunEntry(), "\"" + RunningProgramPath() + "\"");
    // The old dialog is gone before the next one opens, so the second one can take its state only
    // from the registry.
    dialog.reset();
    EXPECT_TRUE(Open().Check1.Checked()) << "the next opening shows it on";
}

// The flag differs from the disabling one by a single step, so a dialog that took the mere
// presence of a mark for disabled would fail here.
TEST_F(OptionsTest, AnEntryTaskManagerEnabledShowsCheckedAndItsMarkStays) {
    PutRunEntry("\"" + RunningProgramPath() + "\"");
    PutMark(0x02);
    EXPECT_TRUE(Open().Check1.Checked());
    EXPECT_TRUE(MarkPresent());
}

// Clicks twice, on and then off. An absent value would compare unequal to the empty text, so the
// last check also proves that the value is still there.
TEST_F(OptionsTest, UncheckingLeavesTheEntryEmptyButPresent) {
    frmOptions& d = Open();
    SendMessageA(d.Check1.hWnd(), BM_CLICK, 0, 0);
    SendMessageA(d.Check1.hWnd(), BM_CLICK, 0, 0);
    EXPECT_FALSE(d.Check1.Checked());
    EXPECT_EQ(SendMessageA(d.Check1.hWnd(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(RunEntry(), "");
}

// Changes only the ASCII letters a to z and leaves other bytes alone, so the outcome does not
// depend on the locale.
std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Chooses which of the fixture's two helpers puts the entry into the registry before the dialog
// opens.
enum class Writer { Wide, Ansi };

// The texts are given as functions because most of them contain the path of the running program,
// which is then asked for only while the test runs.
struct EntryCase {
    const char* name;
    std::optional<std::string> (*stored)(); // before the dialog opens
    Writer writer;
    bool checked;
    std::optional<std::string> (*afterwards)();
};
void PrintTo(const EntryCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

// Stands for no value at all, where Empty is a value without text. The box is off for both, and
// opening must not turn one into the other.
std::optional<std::string> Absent() {
    return std::nullopt;
}
std::optional<std::string> Empty() {
    return ""s;
}
std::optional<std::string> Quoted() {
    return "\"" + RunningProgramPath() + "\"";
}
std::optional<std::string> Bare() {
    return RunningProgramPath();
}
std::optional<std::string> OtherCase() {
    return UpperCase(RunningProgramPath());
}
// A well-formed, quoted entry for a program that is not the one running. It has to show as off and
// stay untouched.
std::optional<std::string> Moved() {
    return "\"C:\\Elsewhere\\SkeinLight.exe\""s;
}

class OptionsAutostartTest : public OptionsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(OptionsAutostartTest, TheBoxShowsOnOnlyForTheProgramsOwnPath) {
    const EntryCase& c = GetParam();
    // The case with other letters is made by changing the path to upper case. If that changed
    // nothing, it would equal the bare path and the expectation of an unchecked box would be
    // wrong.
    ASSERT_NE(UpperCase(RunningProgramPath()), RunningProgramPath()) << "the path has letters";
    if (const auto stored = c.stored()) {
        // Checked up front so that a program path with other characters fails with a clear
        // message, and not as a puzzling mismatch between what was written and what is read back.
        ASSERT_TRUE(std::all_of(stored->begin(), stored->end(),
                                [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
            << "the ANSI calls keep only ASCII the same in every code page: " << *stored;
        if (c.writer == Writer::Ansi)
            PutRunEntryThroughAnsiCalls(*stored);
        else
            PutRunEntry(*stored);
    }
    frmOptions& d = Open();
    EXPECT_EQ(d.Check1.Checked(), c.checked);
    // Read after opening alone, without a click: the bare path is now the quoted one, and the
    // other entries are as they were put.
    EXPECT_EQ(RunEntry(), c.afterwards());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsAutostartTest,
    ::testing::Values(EntryCase{"Absent", Absent, Writer::Wide, false, Absent},
                      EntryCase{"Empty", Empty, Writer::Wide, false, Empty},
                      EntryCase{"Quoted", Quoted, Writer::Wide, true, Quoted},
                      // Checking on opening counts as a click: the entry is quoted from then on.
                      EntryCase{"BarePathOfEarlierVersions", Bare, Writer::Wide, true, Quoted},
                      // Entries that earlier versions wrote through the ANSI registry calls.
                      EntryCase{"QuotedByTheAnsiCalls", Quoted, Writer::Ansi, true, Quoted},
                      EntryCase{"BareByTheAnsiCalls", Bare, Writer::Ansi, true, Quoted},
                      EntryCase{"DifferentLetterCase", OtherCase, Writer::Wide, false, OtherCase},
                      EntryCase{"ProgramMoved", Moved, Writer::Wide, false, Moved}),
    [](const auto& info) { return std::string(info.param.name); });

// The swatch is a pointer to a member, because the table is built when there is no dialog yet. The
// test applies it to the dialog it has opened.
struct SwatchCase {
    const char* name;
    forms::PictureBox frmOptions::*swatch;
    const char* key;
    const char* label; // the caption beside it
};
void PrintTo(const SwatchCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class OptionsSwatchTest : public OptionsTest, public ::testing::WithParamInterface<SwatchCase> {
  protected:
    // Clicks the swatch while a second thread plays the user in the colour dialog.
    bool ClickWithChooser(forms::PictureBox& swatch, test::WindowDriver::Act act) {
        // The driver has to be running before the click, because the click does not return while
        // the chooser is open, and nobody on this thread could close it. Join comes before the
        // results are read, since the other thread produces them.
        test::WindowDriver driver(test::ColorDialogOf(dialog->hWnd()), std::move(act));
        ClickOn(swatch.hWnd());
        driver.Join();
        return driver.found && driver.closedByAction;
    }
    // The key pressed on the swatch with the focus, through the dialog's message step, as
    // the keyboard delivers it.
    bool PressWithChooser(forms::PictureBox& swatch, WPARAM key, test::WindowDriver::Act act) {
        // Sets the focus first, so the key arrives at the swatch as it would for a user who had
        // tabbed to it.
        SetFocus(swatch.hWnd());
        test::WindowDriver driver(test::ColorDialogOf(dialog->hWnd()), std::move(act));
        // The 1 is the key's lParam, a repeat count of one press.
        MSG press{swatch.hWnd(), WM_KEYDOWN, key, 1, 0, {}};
        forms::DeliverMessage(press);
        driver.Join();
        return driver.found && driver.closedByAction;
    }
    // Pixels of the swatch's client area one pixel in from its edge, as the screen shows
    // them, that are not its colour: the focus rectangle's dots.
    int PixelsNotItsColourOneIn(const forms::PictureBox& swatch) const {
        dialog->Show();
        // Paints at once whatever is still waiting to be drawn, because the pixels are read from
        // the screen and would otherwise be out of date.
        UpdateWindow(swatch.hWnd());
        RECT client{};
        GetClientRect(swatch.hWnd(), &client);
        POINT origin{0, 0};
        ClientToScreen(swatch.hWnd(), &origin);
        // The device context of the whole screen, so the client position has to be turned into
        // screen pixels before it is used.
        window_dc screen(nullptr);
        int differing = 0;
        // Walks along the second pixel row, leaving out the first and last pixel, which is where
        // the top side of the focus rectangle runs. The rectangle is dotted, so only some of the
        // pixels differ; any count above 0 will do. A pixel that cannot be read counts as
        // differing as well.
        for (int x = 1; x < client.right - 1; ++x)
            if (GetPixel(screen.get(), origin.x + x, origin.y + 1) != swatch.BackColor())
                ++differing;
        return differing;
    }
};

// A swatch draws no text of its own, so its window text can carry the label's words for programs
// that read the window aloud.
TEST_P(OptionsSwatchTest, ItsAccessibleNameIsTheLabelBesideIt) {
    frmOptions& d = Open();
    EXPECT_EQ((d.*GetParam().swatch).Text(), GetParam().label);
}

// The two keys choose different colours, so the second check cannot pass on what the first key
// left in the store. RGB(0, 128, 255) is stored as 255 * 65536 + 128 * 256 + 0 = 16744448.
TEST_P(OptionsSwatchTest, SpaceOrEnterOnItOpensTheChooserAsAClickDoes) {
    frmOptions& d = Open();
    d.Show();
    forms::PictureBox& swatch = d.*GetParam().swatch;
    ASSERT_TRUE(PressWithChooser(swatch, VK_SPACE, test::PickColour(0, 128, 255)))
        << "Space opened no colour chooser";
    EXPECT_EQ(swatch.BackColor(), RGB(0, 128, 255));
    EXPECT_EQ(Stored(GetParam().key), "16744448");
    ASSERT_TRUE(PressWithChooser(swatch, VK_RETURN, test::PickColour(255, 0, 0)))
        << "Enter opened no colour chooser";
    EXPECT_EQ(Stored(GetParam().key), "255");
}

// Measured both without and with the focus. The first count of 0 shows that nothing else on the
// swatch, or lying over it, is taken for the focus rectangle.
TEST_P(OptionsSwatchTest, WithTheFocusItShowsTheFocusRectangle) {
    frmOptions& d = Open();
    d.Show();
    SetForegroundWindow(d.hWnd());
    forms::PictureBox& swatch = d.*GetParam().swatch;
    // The focus has to be somewhere else to begin with, and the short pumping lets the swatch
    // repaint before its pixels are read.
    SetFocus(d.Check1.hWnd());
    PumpFor(50);
    EXPECT_EQ(PixelsNotItsColourOneIn(swatch), 0) << "a cue without the focus";
    SetFocus(swatch.hWnd());
    PumpFor(50);
    EXPECT_GT(PixelsNotItsColourOneIn(swatch), 0) << "no focus rectangle";
}

// Checks the colour in three places: the object's property, the store and the picture itself,
// since a new property value would be of little use if the swatch were not redrawn.
TEST_P(OptionsSwatchTest, AChosenColourIsShownAndWritten) {
    frmOptions& d = Open();
    d.Show();
    forms::PictureBox& swatch = d.*GetParam().swatch;
    ASSERT_TRUE(ClickWithChooser(swatch, test::PickColour(0, 128, 255)));
    EXPECT_EQ(swatch.BackColor(), RGB(0, 128, 255));
    EXPECT_EQ(Stored(GetParam().key), "16744448");
    EXPECT_EQ(swatch.ImagePixel(2, 2), RGB(0, 128, 255)) << "the swatch shows its colour";
}

// A cancelled chooser still ends in a write of the colour the swatch had before.
TEST_P(OptionsSwatchTest, ACancelKeepsTheColourAndWritesIt) {
    frmOptions& d = Open();
    d.Show();
    forms::PictureBox& swatch = d.*GetParam().swatch;
    const COLORREF before = swatch.BackColor();
    // Nothing may be stored yet; otherwise the value found after the cancel would not prove that
    // the cancel wrote it.
    ASSERT_EQ(Stored(GetParam().key), std::nullopt);
    ASSERT_TRUE(ClickWithChooser(swatch, test::PressCancel()));
    EXPECT_EQ(swatch.BackColor(), before);
    EXPECT_EQ(Stored(GetParam().key), std::to_string(before));
}

INSTANTIATE_TEST_SUITE_P(
    Swatches, OptionsSwatchTest,
    ::testing::Values(SwatchCase{"GradientBottom", &frmOptions::Picture1, "bgcolor1",
                                 "Gradient Bottom"},
                      SwatchCase{"GradientTop", &frmOptions::Picture2, "bgcolor2", "Gradient Top"},
                      SwatchCase{"Download", &frmOptions::Picture3, "bgcolor3", "Download color"},
                      SwatchCase{"Upload", &frmOptions::Picture4, "bgcolor4", "Upload color"},
                      SwatchCase{"Text", &frmOptions::Picture5, "bgcolor5", "Text color"}),
    [](const auto& info) { return std::string(info.param.name); });

// The swatch and the store change at once, but the main window keeps its old colour for as long as
// the dialog is open.
TEST_F(OptionsTest, AColourChosenForTheGradientTopWaitsForTheDialogToClose) {
    frmOptions& d = Open();
    d.Show();
    test::WindowDriver driver(test::ColorDialogOf(d.hWnd()), test::PickColour(255, 0, 0));
    ClickOn(d.Picture2.hWnd());
    driver.Join();
    EXPECT_EQ(Stored("bgcolor2"), "255");
    EXPECT_EQ(host.BackColor(), kHostBack) << "the main window applies it after the dialog";
}

// A link label with its caption and the whole command line its click has to produce. The text is
// wide because LinkLaunch holds wide strings.
struct LinkCase {
    const char* name;
    forms::Label frmOptions::*label;
    const char* caption;
    const wchar_t* commandLine;
};
void PrintTo(const LinkCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class OptionsLinkTest : public OptionsTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(OptionsLinkTest, StartsTheWindowsFoldersShellWithTheQuotedAddress) {
    frmOptions& d = Open();
    d.Show();
    forms::Label& label = d.*GetParam().label;
    EXPECT_EQ(label.Caption(), GetParam().caption);
    ClickOn(label.hWnd());
    // Ends the test if nothing was recorded, because front on an empty vector is undefined. It
    // also catches a click that launches twice.
    ASSERT_EQ(launches.size(), 1u);
    const options::LinkLaunch& launch = launches.front();
    EXPECT_EQ(launch.commandLine, GetParam().commandLine);
    EXPECT_EQ(launch.showCommand, SW_SHOWMINIMIZED);
    // The Windows folder is asked for here as well, so the expected path holds on a system
    // installed anywhere, and a bare program name left to the search path would fail.
    wchar_t windows[MAX_PATH] = {};
    ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    EXPECT_EQ(launch.application, std::wstring(windows) + L"\\explorer.exe");
    EXPECT_NE(GetFileAttributesW(launch.application.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the shell is there";
    EXPECT_TRUE(d.hWnd() && d.Visible()) << "the dialog stays open";
}

INSTANTIATE_TEST_SUITE_P(
    Links, OptionsLinkTest,
    ::testing::Values(
        LinkCase{"FeatureRequest", &frmOptions::Label10, "Feature Request",
                 L"explorer.exe "
                 L"\"https://quellbyte.example/progerr.php?request=fr&program=Skeinlight\""},
        LinkCase{"ReportError", &frmOptions::Label9, "Report Error",
                 L"explorer.exe "
                 L"\"https://quellbyte.example/progerr.php?request=er&program=Skeinlight\""},
        LinkCase{"Homepage", &frmOptions::Label8, "Homepage",
                 L"explorer.exe \"https://quellbyte.example\""},
        LinkCase{"Donate", &frmOptions::Label11, "Donate",
                 L"explorer.exe "
                 L"\"https://quellbyte.example/progerr.php?request=dn&program=Skeinlight\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, TheWindowIsAFixedDialogCaptionedSettings) {
    frmOptions& d = Open();
    d.Show();
    EXPECT_EQ(test::WindowText(d.hWnd()), "Settings");
    char cls[64] = {};
    GetClassNameA(d.hWnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, kOptionsWindowClass);
    const LONG_PTR style = GetWindowLongPtrA(d.hWnd(), GWL_STYLE);
    // WS_CAPTION is made of two bits, one of them the plain border, so the whole value is
    // compared: a border alone would also give something other than zero.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU) << "a close box";
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    RECT client{};
    GetClientRect(d.hWnd(), &client);
    // At 15 twips to the pixel, 4530 / 15 = 302 and 2235 / 15 = 149. These are the client area's
    // measures; the frame and the caption come on top.
    EXPECT_EQ(client.right, 302) << "4530 twips";
    EXPECT_EQ(client.bottom, 149) << "2235 twips";
    RECT r{};
    GetWindowRect(d.hWnd(), &r);
    // The window stands in the middle of the screen and not over its owner. One pixel is allowed
    // because halving an odd size rounds.
    EXPECT_NEAR((r.left + r.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(d.hWnd(), WM_GETICON, ICON_BIG, 0)),
              host.Icon());
}

struct PlaceCase {
    const char* name;
    // A plain function and not a pointer to a member, because the controls have different types
    // and one column of the table has to hold them all.
    forms::Window& (*control)(frmOptions&);
    int left, top, width, height; // pixels at 15 twips per pixel; width -1: sized to its text
    const char* text;
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

// Makes a separate function for each member named in the angle brackets, which gives the controls
// the common type that PlaceCase needs.
template <auto Member> forms::Window& Control(frmOptions& d) {
    return d.*Member;
}

class OptionsPlaceTest : public OptionsTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(OptionsPlaceTest, ControlsStandWhereTheDesignPutsThem) {
    const PlaceCase& c = GetParam();
    frmOptions& d = Open();
    HWND control = c.control(d).hWnd();
    RECT r{};
    GetWindowRect(control, &r);
    // Turns screen pixels into the dialog's client pixels. The rectangle is passed as its two
    // corner points, hence the count of 2.
    MapWindowPoints(nullptr, d.hWnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    // A link label has -1 here: its size follows from its text and font, so only its corner is
    // fixed by the design.
    if (c.width >= 0) {
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
    }
    if (c.text) {
        EXPECT_EQ(test::WindowText(control), c.text);
    }
}

// Each swatch lies over the right end of its label: Label3 spans 8 to 121 and Picture3 spans 104
// to 121. Widening a swatch or lengthening a caption therefore has to be checked against the
// other.
INSTANTIATE_TEST_SUITE_P(
    Controls, OptionsPlaceTest,
    ::testing::Values(
        PlaceCase{"Label3", Control<&frmOptions::Label3>, 8, 16, 113, 17, "Download color"},
        PlaceCase{"Picture3", Control<&frmOptions::Picture3>, 104, 16, 17, 17, nullptr},
        PlaceCase{"Label2", Control<&frmOptions::Label2>, 160, 16, 113, 17, "Gradient Top"},
        PlaceCase{"Picture2", Control<&frmOptions::Picture2>, 256, 16, 17, 17, nullptr},
        PlaceCase{"Label4", Control<&frmOptions::Label4>, 8, 40, 113, 17, "Upload color"},
        PlaceCase{"Picture4", Control<&frmOptions::Picture4>, 104, 40, 17, 17, nullptr},
        PlaceCase{"Label1", Control<&frmOptions::Label1>, 160, 40, 113, 17, "Gradient Bottom"},
        PlaceCase{"Picture1", Control<&frmOptions::Picture1>, 256, 40, 17, 17, nullptr},
        PlaceCase{"Label5", Control<&frmOptions::Label5>, 8, 64, 113, 17, "Text color"},
        PlaceCase{"Picture5", Control<&frmOptions::Picture5>, 104, 64, 17, 17, nullptr},
        PlaceCase{"Label6", Control<&frmOptions::Label6>, 160, 64, 121, 17, "Transparency 75"},
        PlaceCase{"Check1", Control<&frmOptions::Check1>, 8, 88, 113, 17, "Start with windows"},
        PlaceCase{"HScroll1", Control<&frmOptions::HScroll1>, 160, 88, 113, 17, nullptr},
        PlaceCase{"Label10", Control<&frmOptions::Label10>, 8, 120, -1, -1, "Feature Request"},
        PlaceCase{"Label9", Control<&frmOptions::Label9>, 104, 120, -1, -1, "Report Error"},
        PlaceCase{"Label8", Control<&frmOptions::Label8>, 184, 120, -1, -1, "Homepage"},
        PlaceCase{"Label11", Control<&frmOptions::Label11>, 248, 120, -1, -1, "Donate"}),
    [](const auto& info) { return std::string(info.param.name); });

// The links are listed from left to right as they stand in the dialog, because each one is
// compared with the right edge of the one before.
TEST_F(OptionsTest, LinksAreBlueAndTheirTextsDoNotRunIntoEachOther) {
    frmOptions& d = Open();
    forms::Label* links[] = {&d.Label10, &d.Label9, &d.Label8, &d.Label11};
    LONG previousRight = 0;
    for (forms::Label* link : links) {
        // Blue is the highest of the three colour bytes in a COLORREF, so this is pure blue and
        // not red.
        EXPECT_EQ(link->ForeColor(), 0x00FF0000u);
        RECT r{};
        GetWindowRect(link->hWnd(), &r);
        MapWindowPoints(nullptr, d.hWnd(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_GT(r.right - r.left, 0);
        EXPECT_LE(previousRight, r.left) << link->Caption();
        previousRight = r.right;
    }
}

// The flag is set before the dialog opens, then turned off and on again, so both the first choice
// of colour and the change in each direction are covered.
TEST_F(OptionsTest, InHighContrastTheLinksTakeTheHotLightColourAndFollowAChange) {
    highContrast = true;
    frmOptions& d = Open();
    const COLORREF hotLight = GetSysColor(COLOR_HOTLIGHT);
    // With a hot-light colour equal to the ordinary link blue, the test could not tell the two
    // states apart.
    ASSERT_NE(hotLight, 0x00FF0000u) << "the test needs a hot-light colour that is not blue";
    for (forms::Label* link : {&d.Label10, &d.Label9, &d.Label8, &d.Label11})
        EXPECT_EQ(link->ForeColor(), hotLight) << link->Caption();
    // High contrast switched off while the dialog is open: the system says so to every
    // top-level window.
    highContrast = false;
    SendMessageA(d.hWnd(), WM_SYSCOLORCHANGE, 0, 0);
    for (forms::Label* link : {&d.Label10, &d.Label9, &d.Label8, &d.Label11})
        EXPECT_EQ(link->ForeColor(), 0x00FF0000u) << link->Caption();
    highContrast = true;
    SendMessageA(d.hWnd(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(d.Label11.ForeColor(), hotLight);
    // The rest of the dialog uses system colours too, so it has to match the system after the
    // change and not only the links.
    EXPECT_EQ(d.BackColor(), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(d.Label3.ForeColor(), GetSysColor(COLOR_BTNTEXT));
}

// Escape reaches the control with the focus and goes through the dialog's message step.
struct EscapeCase {
    // Names the case in the test's name and in failure messages.
    const char* focus;
    HWND (*control)(const frmOptions&);
};
void PrintTo(const EscapeCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.focus);
}

class OptionsEscapeTest : public OptionsTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(OptionsEscapeTest, EscapeClosesTheDialogAsItsCloseBoxDoes) {
    frmOptions& d = Open();
    // ShowModal does not return until the dialog closes, so the key has to come from a timer that
    // ticks within its message loop.
    forms::Timer presser(host, 7, {true, 50});
    HWND focused = nullptr;
    HWND wanted = nullptr;
    presser.OnTick = [&] {
        // Stops the timer on its first tick, so that Escape is pressed only once and a second tick
        // does not touch a dialog that has closed.
        presser.SetEnabled(false);
        wanted = GetParam().control(d);
        SetFocus(wanted);
        focused = GetFocus();
        // Posted and not sent, so that the key passes through the modal loop, where Escape is
        // handled. The lParam holds a repeat count of 1 and the scan code of the Escape key.
        PostMessageA(focused, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    };
    int unloads = 0;
    // Starts with a value other than the expected one, so that a close which never asks cannot
    // pass as the close box.
    forms::UnloadMode mode = forms::UnloadMode::Code;
    d.OnQueryUnload = [&](int&, forms::UnloadMode m) {
        ++unloads;
        mode = m;
    };
    d.ShowModal();
    EXPECT_EQ(focused, wanted);
    EXPECT_EQ(d.hWnd(), nullptr) << "Escape did not close the dialog";
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(mode, forms::UnloadMode::ControlMenu) << "not as the close box closes it";
    // The owner was disabled for the time of the modal dialog and has to take input again, or the
    // program would seem frozen.
    EXPECT_TRUE(IsWindowEnabled(host.hWnd()));
}

INSTANTIATE_TEST_SUITE_P(
    Focus, OptionsEscapeTest,
    ::testing::Values(EscapeCase{"CheckBox", [](const frmOptions& d) { return d.Check1.hWnd(); }},
                      EscapeCase{"Swatch", [](const frmOptions& d) { return d.Picture3.hWnd(); }},
                      EscapeCase{"ScrollBar",
                                 [](const frmOptions& d) { return d.HScroll1.hWnd(); }}),
    [](const auto& info) { return std::string(info.param.focus); });

TEST_F(OptionsTest, ACancelFromAControlOrAnotherCommandLeavesTheDialogOpen) {
    frmOptions& d = Open();
    // IDCANCEL that names a window is a control's own notification, not Escape.
    SendMessageA(d.hWnd(), WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(d.Label3.hWnd()));
    SendMessageA(d.hWnd(), WM_COMMAND, IDOK, 0);
    // Gives a close that was only posted the time to happen, so that the check below does not pass
    // merely because it came too early.
    PumpFor(50);
    EXPECT_NE(d.hWnd(), nullptr);
}

// Checks the order twice: by asking the system for the next tab stop after each control, and by
// pressing a real Tab key in the running dialog.
TEST_F(OptionsTest, FocusOpensOnCheck1AndTabFollowsTheDesignOrder) {
    frmOptions& d = Open();
    d.Show();
    SetForegroundWindow(d.hWnd());
    PumpFor(200);
    EXPECT_EQ(GetFocus(), d.Check1.hWnd());
    // Check1 stands at both ends, so the last comparison also proves that the order goes round
    // from the scroll bar to the start.
    const HWND order[] = {d.Check1.hWnd(),   d.Picture1.hWnd(), d.Picture2.hWnd(),
                          d.Picture3.hWnd(), d.Picture4.hWnd(), d.Picture5.hWnd(),
                          d.HScroll1.hWnd(), d.Check1.hWnd()};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(GetNextDlgTabItem(d.hWnd(), order[i], FALSE), order[i + 1]) << "after " << i;
    // A real Tab key, through the dialog's loop.
    INPUT tab[2]{};
    tab[0].type = tab[1].type = INPUT_KEYBOARD;
    tab[0].ki.wVk = tab[1].ki.wVk = VK_TAB;
    tab[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // Owned by the dialog, and it ticks every 100 ms within the modal loop: the first tick sends
    // the key, and the fourth looks at the focus, which leaves about 300 ms for the key to be
    // handled.
    forms::Timer closer(d, 1, {true, 100});
    int ticks = 0;
    HWND focusAfterTab = nullptr;
    closer.OnTick = [&] {
        if (++ticks == 1)
            SendInput(2, tab, sizeof(INPUT));
        else if (ticks == 4) {
            focusAfterTab = GetFocus();
            // Ends the modal loop. The focus had to be read before this, because the controls go
            // with the dialog.
            d.Unload();
        }
    };
    d.ShowModal();
    EXPECT_EQ(focusAfterTab, order[1]);
}

TEST_F(OptionsTest, ShownModallyTheMainWindowTakesNoInputUntilItCloses) {
    frmOptions& d = Open();
    forms::Timer watcher(host, 7, {true, 50});
    // Both flags start with the value that fails, so only what the timer sees while the dialog is
    // open can make the test pass.
    bool hostEnabledMeanwhile = true;
    bool dialogShown = false;
    watcher.OnTick = [&] {
        watcher.SetEnabled(false);
        // Has to be looked at from inside the modal loop, because the main window is enabled again
        // by the time ShowModal returns.
        hostEnabledMeanwhile = IsWindowEnabled(host.hWnd()) != FALSE;
        dialogShown = d.Visible();
        // The close box, as the user would use it.
        PostMessageA(d.hWnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    };
    d.ShowModal();
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(hostEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(host.hWnd()));
    // A dialog that had only been hidden would still have a window handle.
    EXPECT_EQ(d.hWnd(), nullptr) << "closing unloads it";
}

TEST_F(OptionsTest, OpeningAndClosingLeavesNoGdiObjectOrWindowBehind) {
    // A whole life of the dialog: load, show, a short pumping so that it paints, unload and
    // destroy.
    auto openAndClose = [this] {
        frmOptions& d = Open();
        d.Show();
        PumpFor(5);
        d.Unload();
        dialog.reset();
    };
    openAndClose(); // the first opening makes what lives as long as the process
    const std::size_t gdi = forms::test::GdiObjectCount();
    const std::size_t windows = forms::test::ThreadWindowCount();
    // With 100 rounds, a single object left behind each time makes the count differ by 100. The
    // counts must match exactly, so even one leftover in one round fails.
    for (int i = 0; i < 100; ++i)
        openAndClose();
    EXPECT_EQ(forms::test::GdiObjectCount(), gdi);
    EXPECT_EQ(forms::test::ThreadWindowCount(), windows);
}

// Opened on a monitor of 144 DPI (the app's DPI lookup says so: Wine has one DPI), and
// taken onto monitors of other DPIs while open (WM_DPICHANGED sent as Windows would, the
// corner kept, the size scaled from the pixels): the client area and every control stay
// at their twips, in pixels of the DPI in force, and the text in a font of that DPI.
struct OptionsAtDpi {
    // What one DPI has to give, in pixels. A length in twips becomes twips * DPI / 1440 pixels, as
    // an inch has 1440 twips.
    int dpi;
    int clientWidth;  // 4530 twips
    int clientHeight; // 2235
    PixelRect check1; // 120, 1320, 1695 x 255
    PixelRect swatch; // Picture3: 1560, 240, 255 x 255
    // Negative, as in a LOGFONT that gives the height of the characters and not of the whole line:
    // 8.25 points at 96 DPI is 8.25 * 96 / 72 = 11, so -11.
    LONG fontHeight;  // 8.25 points
};

// Halves to even: 223.5 is 224, 169.5 is 170, 25.5 is 26, 16.5 is 16.
constexpr OptionsAtDpi kOptionsAt144{144, 453, 224, {12, 132, 170, 26}, {156, 24, 26, 26}, -16};
// Nothing needs rounding here: 2235 * 192 / 1440 is 298 and 1695 * 192 / 1440 is 226.
constexpr OptionsAtDpi kOptionsAt192{192, 604, 298, {16, 176, 226, 34}, {208, 32, 34, 34}, -22};
constexpr OptionsAtDpi kOptionsAt96{96, 302, 149, {8, 88, 113, 17}, {104, 16, 17, 17}, -11};

class OptionsOnAMonitorOf : public OptionsTest {
  protected:
    void Expect(const frmOptions& d, const OptionsAtDpi& at) {
        // Adds the DPI to each failure reported from here on, because one test runs this check for
        // three of them.
        SCOPED_TRACE(std::to_string(at.dpi) + " DPI");
        EXPECT_EQ(d.Dpi(), at.dpi);
        // The outer size is the client area's pixels at that DPI with the borders and the
        // caption the system gives a window of that DPI. (Wine draws every caption at the
        // prefix's DPI, so the client area itself comes out that much taller there; its
        // width, which the caption leaves alone, is checked as it is.)
        RECT outer{0, 0, at.clientWidth, at.clientHeight};
        using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
        // Looked up while running and not linked, so that the test program also starts on a system
        // without this function. The check itself cannot be made there, and the assertion below
        // says so.
        const auto adjust =
            LoadedLibraryFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
        ASSERT_NE(adjust, nullptr);
        adjust(&outer,
               static_cast<DWORD>(GetWindowLongPtrW(d.hWnd(), GWL_STYLE)) & ~WS_CLIPCHILDREN, FALSE,
               static_cast<DWORD>(GetWindowLongPtrW(d.hWnd(), GWL_EXSTYLE)),
               static_cast<UINT>(at.dpi));
        RECT window{};
        GetWindowRect(d.hWnd(), &window);
        EXPECT_EQ(window.right - window.left, outer.right - outer.left);
        EXPECT_EQ(window.bottom - window.top, outer.bottom - outer.top);
        RECT client{};
        GetClientRect(d.hWnd(), &client);
        EXPECT_EQ(client.right, at.clientWidth);
        // These pixels are relative to the client area, so the height of the caption does not
        // affect them.
        EXPECT_EQ(InDialog(d, d.Check1.hWnd()), at.check1);
        EXPECT_EQ(InDialog(d, d.Picture3.hWnd()), at.swatch);
        LOGFONTW lf{};
        const auto font = reinterpret_cast<HFONT>(SendMessageW(d.Check1.hWnd(), WM_GETFONT, 0, 0));
        // An assertion, since lf would stay all zeros if the font could not be read. The font
        // belongs to the control and is not deleted here.
        ASSERT_NE(GetObjectW(font, sizeof lf, &lf), 0);
        EXPECT_EQ(lf.lfHeight, at.fontHeight);
        // A link label sized to its text in that font.
        RECT link{};
        GetClientRect(d.Label8.hWnd(), &link);
        // Only a lower limit, because the line height depends on the font: at 192 DPI the label
        // has to be at least 22 pixels high. One still sized for a smaller font could fall short.
        EXPECT_GE(link.bottom, -at.fontHeight);
    }
    static PixelRect InDialog(const frmOptions& d, HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, d.hWnd(), reinterpret_cast<POINT*>(&r), 2);
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    // Plays the move to another monitor. The caller gives the DPI the dialog has now, because the
    // suggested size is scaled from the present one: 600 pixels going from 144 to 192 become 800.
    void MoveTo(frmOptions& d, int from, int to) {
        RECT now{};
        GetWindowRect(d.hWnd(), &now);
        RECT suggested{now.left, now.top, now.left + MulDiv(now.right - now.left, to, from),
                       now.top + MulDiv(now.bottom - now.top, to, from)};
        // Set before the message goes out, so that a lookup made while it is handled already gets
        // the new DPI.
        dpi = to;
        // The DPI stands in both words, one for each axis. The rectangle is a local variable,
        // which is fine because a sent message is finished before this returns.
        SendMessageW(d.hWnd(), WM_DPICHANGED, MAKEWPARAM(to, to),
                     reinterpret_cast<LPARAM>(&suggested));
    }
    int dpi = 144;
};

TEST_F(OptionsOnAMonitorOf, AnotherDpiLaysTheDialogOutAtItAndAgainWhenItMoves) {
    // Has to be in place before Open, so that the dialog is already laid out for 144 DPI when it
    // is first checked.
    app.SetDpiLookup([this](HWND) { return dpi; });
    frmOptions& d = Open();
    d.Show();
    Expect(d, kOptionsAt144);
    MoveTo(d, 144, 192);
    // Shows that the layout is worked out from the twips again each time. Scaling the rounded 224
    // pixels of the first height by 192 / 144 would give about 299, where 298 is right.
    Expect(d, kOptionsAt192);
    MoveTo(d, 192, 96);
    Expect(d, kOptionsAt96);
}

} // namespace
} // namespace skein
