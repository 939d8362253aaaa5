// The context menu as a user works it: a right-click on the graph opens it, the keyboard
// chooses an item. The graph maximum, always on top, About, Options and Exit, each checked
// by what it shows and what it stores.
#include "base/testing/print_fields.h"
#include "base/wide_text_win.h"
#include "tests/e2e/context_menu_win.h"
#include "tests/e2e/key_input_win.h"
#include "tests/e2e/loopback_traffic_win.h"
#include "tests/e2e/menu_caption_win.h"
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/mouse_input_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/screenshot_win.h"
#include "tests/e2e/windows_win.h"

#include <climits>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace skein::e2e {
namespace {

constexpr std::int64_t kBytesPerSecond = 250'000;
constexpr COLORREF kUploadYellow = 65535;

class MenuTest : public ReturningUserTest {
  protected:
    // Starts the meter (with loopback traffic, so that samples come) and waits for its
    // first sample.
    void StartMeter(const std::string& exePath = MeterExePath()) {
        traffic_ = std::make_unique<LoopbackTraffic>(kBytesPerSecond);
        ASSERT_TRUE(traffic_->Running());
        process_ = &Launch(exePath);
        meter_ = WaitForMeter(*process_);
        ASSERT_NE(meter_, nullptr);
        auto captions = FindCaptions(meter_);
        ASSERT_TRUE(captions);
        captions_ = *captions;
        ASSERT_TRUE(WaitForFirstSample(captions_));
        auto pictures = ChildWindows(meter_, kPictureClass);
        ASSERT_EQ(pictures.size(), 1u);
        picture_ = pictures.front();
    }

    void TearDown() override {
        MeterTest::TearDown();
        traffic_.reset();
    }

    // A right-click on the middle of the graph; the open menu, or nullptr.
    HWND OpenMenu() { return OpenContextMenu(process_->Pid(), meter_, picture_); }

    // Opens the menu and chooses a top-level item with the arrow keys and Enter.
    void Choose(Item item) {
        ASSERT_TRUE(ChooseMenuItem(process_->Pid(), meter_, picture_, item))
            << "the context menu did not open, or stayed open";
    }

    // Opens the submenu Set Graph Maximum and chooses the item that shows `caption`,
    // wherever it stands there: Down until it is highlighted, then Enter.
    void ChooseScale(const std::string& caption) {
        HWND menu = OpenMenu();
        ASSERT_NE(menu, nullptr) << "the context menu did not open";
        ChooseScaleIn(menu, caption);
    }

    void ChooseScaleIn(HWND menu, const std::string& caption) {
        PressKeys(menu, {VK_DOWN, VK_DOWN, VK_RIGHT});
        HWND submenu = nullptr;
        ASSERT_TRUE(WaitUntil(
            [&] {
                for (HWND h : TopLevelWindows(kMenuClass, process_->Pid(), true))
                    if (h != menu)
                        submenu = h;
                return submenu != nullptr;
            },
            5s))
            << "the submenu did not open";
        std::optional<ShownCaption> item;
        for (int presses = 0; presses < 20; ++presses) {
            item = WaitForValue([&] { return FindCaption(submenu, caption); }, 2s);
            if (!item || item->highlighted)
                break;
            PressKeys(menu, {VK_DOWN});
        }
        if (!item || !item->highlighted) {
            const RECT r = ScreenRectOf(submenu);
            SaveScreenshot("submenu-without-" + caption, &r);
        }
        ASSERT_TRUE(item) << "the submenu shows no \"" << caption << "\"";
        ASSERT_TRUE(item->highlighted) << "Down never reached \"" << caption << "\"";
        PressKeys(menu, {VK_RETURN});
        ASSERT_TRUE(MenuClosed()) << "the menu stayed open";
    }

    bool MenuClosed() const { return e2e::MenuClosed(process_->Pid()); }

    // Columns of the graph that hold the upload colour: 0 right after the graph is cleared.
    int DrawnColumns() const {
        const ScreenCapture graph(ScreenRectOf(picture_));
        int columns = 0;
        for (int x = 0; x < graph.Width(); ++x)
            for (int y = 0; y < graph.Height(); ++y)
                if (graph.Pixel(x, y) == kUploadYellow) {
                    ++columns;
                    break;
                }
        return columns;
    }

    std::unique_ptr<LoopbackTraffic> traffic_;
    MeterProcess* process_ = nullptr;
    HWND meter_ = nullptr;
    HWND picture_ = nullptr;
    Captions captions_;
};

struct ScaleCase {
    const char* item;
    const char* caption; // as the submenu shows it
    const char* stored;  // "kbps"
    long maximum;        // the "kb Max" caption after the next sample; 0: automatic
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.item, c.caption, c.stored, c.maximum);
}

class ScaleCommandTest : public MenuTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleCommandTest, StoresTheChoiceClearsTheGraphAndTheMaximumFollowsAtTheNextSample) {
    const ScaleCase& c = GetParam();
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    // A fixed maximum first, so that Auto too has something to change.
    if (c.maximum == 0) {
        ChooseScale("512 Kbps");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(WaitUntil([&] { return ReadCaptions(captions_).maximum == "512kb Max"; }, 5s));
    }
    ASSERT_TRUE(WaitUntil([&] { return DrawnColumns() > 0; }, 5s)) << "nothing drawn yet";

    ChooseScale(c.caption);
    ASSERT_FALSE(HasFatalFailure());
    // Sampling starts again a second after the menu closed: until then the graph is bare.
    // Looked at first, as soon as it can be, so that no new column can come first.
    EXPECT_TRUE(WaitUntil([&] { return DrawnColumns() == 0; }, 900ms))
        << "the graph was not cleared";
    EXPECT_TRUE(WaitUntil([&] { return ReadSetting("kbps") == c.stored; }, 2s))
        << "\"kbps\" holds " << ReadSetting("kbps").value_or("(nothing)");

    const auto next = CollectSamples(captions_, 1, 5s);
    ASSERT_EQ(next.size(), 1u) << "no sample after the command";
    ASSERT_TRUE(next.front().maximum && next.front().upload) << next.front().texts.maximum;
    if (c.maximum != 0) {
        EXPECT_EQ(*next.front().maximum, c.maximum);
    } else {
        // Auto starts over at 128 and grows past the traffic at once.
        EXPECT_NE(*next.front().maximum, 512);
        EXPECT_GE(*next.front().maximum, *next.front().upload);
    }
}

INSTANTIATE_TEST_SUITE_P(EachItem, ScaleCommandTest,
                         ::testing::Values(ScaleCase{"Kbps128", "128 Kbps", "128", 128},
                                           ScaleCase{"Kbps256", "256 Kbps", "256", 256},
                                           ScaleCase{"Kbps512", "512 Kbps", "512", 512},
                                           ScaleCase{"Kbps1024", "1024 Kbps", "1024", 1024},
                                           ScaleCase{"Kbps2048", "2048 Kbps", "2048", 2048},
                                           ScaleCase{"KbpsAuto", "Auto", "-1", 0}),
                         [](const auto& info) { return std::string(info.param.item); });

// A plain window of the driver's own, to see where the meter goes in the z-order.
class OtherWindow {
  public:
    OtherWindow()
        : hwnd_(CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "other", WS_POPUP | WS_VISIBLE, 20, 20,
                                100, 60, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)) {}
    HWND get() const { return hwnd_.get(); }

  private:
    unique_hwnd hwnd_;
};

// True when `below` comes after `above` in the z-order of top-level windows.
bool IsBelow(HWND below, HWND above) {
    for (HWND h = GetWindow(above, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h == below)
            return true;
    return false;
}

TEST_F(MenuTest, AlwaysOnTopSwitchesOffBehindEveryWindowAndOnAgainAndIsStored) {
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    OtherWindow other;
    ASSERT_NE(other.get(), nullptr);
    ASSERT_TRUE(IsTopmost(meter_));

    Choose(Item::AlwaysOnTop);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitUntil([&] { return !IsTopmost(meter_); }, 2s));
    EXPECT_TRUE(WaitUntil([] { return ReadSetting("ontop") == "0"; }, 2s));
    EXPECT_TRUE(IsBelow(meter_, other.get())) << "off puts the meter behind other windows";

    Choose(Item::AlwaysOnTop);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitUntil([&] { return IsTopmost(meter_); }, 2s));
    EXPECT_TRUE(WaitUntil([] { return ReadSetting("ontop") == "1"; }, 2s));
    EXPECT_TRUE(IsBelow(other.get(), meter_));
}

TEST_F(MenuTest, AboutShowsItsSixLinesAndWritesNothing) {
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    const RegSnapshot before = SettingsSnapshot();
    Choose(Item::About);
    ASSERT_FALSE(HasFatalFailure());

    auto box = WaitForValue([&] { return ReadMessageBox(process_->Pid()); }, 5s);
    ASSERT_TRUE(box) << "no About box";
    EXPECT_EQ(box->title, "SkeinLight");
    EXPECT_EQ(box->text, "Created by Quellbyte\r\n"
                         "Author: Orin Vasko\r\n"
                         "Email: support@quellbyte.example\r\n"
                         "https://quellbyte.example\r\n"
                         "\r\n"
                         "Thanks for using.");
    EXPECT_EQ(box->buttons.size(), 1u);
    RECT around = ScreenRectOf(box->box);
    InflateRect(&around, 8, 8);
    SaveScreenshot("about-box", &around);
    Click(box->buttons.front());
    EXPECT_TRUE(WaitUntil([&] { return !ReadMessageBox(process_->Pid()); }, 5s));
    EXPECT_EQ(SettingsSnapshot(), before);
}

std::optional<BYTE> Opacity(HWND window) {
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA))
        return std::nullopt;
    return alpha;
}

TEST_F(MenuTest, OptionsAppliesOpacityAtOnceWritesAutostartAndReappliesEverythingWhenClosed) {
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Opacity(meter_), 180);
    Choose(Item::Options);
    ASSERT_FALSE(HasFatalFailure());
    auto options = WaitForValue([&] { return FindOptions(process_->Pid()); }, 5s);
    ASSERT_TRUE(options) << "no Settings dialog with its scroll bar, check box and read-out";
    EXPECT_EQ(TextOf(options->readout), "Transparency 75");
    EXPECT_EQ(SendMessageA(options->checkBox, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // One step of the arrow: 10 more opacity, on the meter and in the store at once.
    PostMessageA(options->dialog, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0),
                 reinterpret_cast<LPARAM>(options->scrollBar));
    PostMessageA(options->dialog, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                 reinterpret_cast<LPARAM>(options->scrollBar));
    EXPECT_TRUE(WaitUntil([&] { return Opacity(meter_) == 190; }, 2s))
        << "opacity " << static_cast<int>(Opacity(meter_).value_or(0));
    EXPECT_EQ(ReadSetting("transpa"), "190");
    EXPECT_EQ(TextOf(options->readout), "Transparency 65");
    RECT around = ScreenRectOf(options->dialog);
    InflateRect(&around, 8, 8);
    SaveScreenshot("options-dialog", &around);

    // Autostart on: the program's path, quoted; off: the value stays, empty.
    Click(options->checkBox);
    auto run = ReadRunValue();
    ASSERT_TRUE(run) << "no autostart value";
    EXPECT_EQ(run->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(run->data, "\"" + MeterExePath() + "\"");
    Click(options->checkBox);
    run = ReadRunValue();
    ASSERT_TRUE(run) << "unchecking removed the autostart value";
    EXPECT_EQ(run->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(run->data, "");

    // A place stored meanwhile (as by another tool) is taken when the dialog closes: the
    // whole start-up runs again.
    const RECT before = ScreenRectOf(meter_);
    const long newLeft = before.left - 100;
    WriteSetting("x", std::to_string(static_cast<long>(newLeft * TwipsPerPixelX())));
    ASSERT_TRUE(WaitUntil([&] { return DrawnColumns() > 0; }, 1s)) << "the graph was empty";
    PostMessageA(options->dialog, WM_CLOSE, 0, 0);
    // Start-up makes a new sampler, whose first tick, a second after the close, only reads
    // its baseline: looked at first, the graph shows no new column for two seconds.
    EXPECT_TRUE(WaitUntil([&] { return DrawnColumns() == 0; }, 1900ms))
        << "the graph was not cleared";
    ASSERT_TRUE(WaitUntil([&] { return !FindOptions(process_->Pid()); }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return ScreenRectOf(meter_).left == newLeft; }, 2s))
        << "the stored place was not applied again";
    EXPECT_EQ(Opacity(meter_), 190);
    EXPECT_TRUE(IsTopmost(meter_));
    // Steady traffic can give the same captions again: the graph's new column tells.
    EXPECT_TRUE(WaitUntil([&] { return DrawnColumns() > 0; }, 5s)) << "sampling did not resume";
}

TEST_F(MenuTest, ExitEndsTheProgramWithoutWritingAnything) {
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    const RegSnapshot before = SettingsSnapshot();
    Choose(Item::Exit);
    ASSERT_FALSE(HasFatalFailure());
    const auto exitCode = process_->WaitForExit(5s);
    ASSERT_TRUE(exitCode) << "the program is still running";
    EXPECT_EQ(*exitCode, 0u);
    EXPECT_TRUE(TopLevelWindows(kMeterClass).empty());
    EXPECT_EQ(SettingsSnapshot(), before);
}

// The menu from the keyboard: a click on the graph first makes the meter the active
// window with the keyboard focus, as a user's would.
struct KeyboardMenuCase {
    const char* keys;
    std::vector<WORD> chord;
};
void PrintTo(const KeyboardMenuCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.keys);
}

class KeyboardMenuTest : public MenuTest, public ::testing::WithParamInterface<KeyboardMenuCase> {
  protected:
    // The open menu after the keys, or nullptr.
    HWND OpenWithKeys() {
        const RECT graph = ScreenRectOf(picture_);
        if (!BringToForeground(meter_) ||
            !MoveMouseTo({(graph.left + graph.right) / 2, (graph.top + graph.bottom) / 2}))
            return nullptr;
        PressLeft();
        ReleaseLeft();
        PressChord(GetParam().chord);
        return WaitForValue(
                   [&]() -> std::optional<HWND> {
                       if (HWND menu = VisibleWindowOf(process_->Pid(), kMenuClass))
                           return menu;
                       return std::nullopt;
                   },
                   5s)
            .value_or(nullptr);
    }
};

TEST_P(KeyboardMenuTest, OpensTheMenuOnceAtTheMetersCornerAndAChoiceWorksAndSamplingResumes) {
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    HWND menu = OpenWithKeys();
    ASSERT_NE(menu, nullptr) << "no menu after " << GetParam().keys;
    const RECT meter = ScreenRectOf(meter_);
    const RECT shown = ScreenRectOf(menu);
    EXPECT_EQ(shown.left, meter.left);
    EXPECT_EQ(shown.top, meter.top);

    // Escape closes it, and no second one follows.
    PressKeys(menu, {VK_ESCAPE});
    ASSERT_TRUE(MenuClosed());
    EXPECT_FALSE(WaitUntil([&] { return VisibleWindowOf(process_->Pid(), kMenuClass); }, 1s))
        << "a second menu opened";

    // Set Graph Maximum, 512 Kbps: stored, the graph cleared, and then drawn on again.
    menu = OpenWithKeys();
    ASSERT_NE(menu, nullptr) << "no menu the second time";
    ChooseScaleIn(menu, "512 Kbps");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitUntil([] { return ReadSetting("kbps") == "512"; }, 2s))
        << "kbps " << ReadSetting("kbps").value_or("(none)");
    EXPECT_TRUE(WaitUntil([&] { return DrawnColumns() > 0; }, 5s)) << "sampling did not resume";
    EXPECT_TRUE(
        WaitUntil([&] { return TextOf(captions_.maximum) == std::string("512kb Max"); }, 5s));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardMenuTest,
                         ::testing::Values(KeyboardMenuCase{"ShiftF10", {VK_SHIFT, VK_F10}},
                                           KeyboardMenuCase{"MenuKey", {VK_APPS}}),
                         [](const auto& info) { return std::string(info.param.keys); });

TEST_F(MenuTest, ARightClickOpensExactlyOneMenu) {
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    HWND menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << "the context menu did not open";
    PressKeys(menu, {VK_ESCAPE});
    ASSERT_TRUE(MenuClosed());
    EXPECT_FALSE(WaitUntil([&] { return VisibleWindowOf(process_->Pid(), kMenuClass); }, 1s))
        << "a second menu opened after the first";
}

TEST_F(MenuTest, ADragThatLosesTheMouseToTheMenuEndsThereAndStoresThePlaceReached) {
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(BringToForeground(meter_));
    const RECT before = ScreenRectOf(meter_);
    const POINT grab{(before.left + before.right) / 2, (before.top + before.bottom) / 2};
    ASSERT_TRUE(MoveMouseTo(grab));
    PressLeft();
    for (int step = 1; step <= 4; ++step) {
        MoveMouseTo({grab.x + 10 * step, grab.y + 5 * step});
        Pause(60ms);
    }
    PressChord({VK_APPS}); // the menu takes the mouse from the graph
    const auto menu = WaitForValue(
        [&]() -> std::optional<HWND> {
            if (HWND open = VisibleWindowOf(process_->Pid(), kMenuClass))
                return open;
            return std::nullopt;
        },
        5s);
    ASSERT_TRUE(menu) << "no menu from the menu key";
    const RECT reached = ScreenRectOf(meter_);
    EXPECT_EQ(reached.left, before.left + 40);
    EXPECT_EQ(reached.top, before.top + 20);
    EXPECT_TRUE(WaitUntil([] { return ReadSetting("x").has_value(); }, 2s))
        << "the drag's end stored no place";
    PressKeys(*menu, {VK_ESCAPE});
    ASSERT_TRUE(MenuClosed());

    // The button still held: the meter no longer follows the pointer, and the late release
    // stores nothing more.
    const RegSnapshot stored = SettingsSnapshot();
    MoveMouseTo({grab.x + 80, grab.y + 60});
    Pause(200ms);
    ReleaseLeft();
    Pause(200ms);
    const RECT after = ScreenRectOf(meter_);
    EXPECT_TRUE(EqualRect(&reached, &after) != FALSE);
    EXPECT_EQ(SettingsSnapshot(), stored);
}

// WM_DPICHANGED from another program (Windows' own never comes here: one DPI per prefix),
// sent, or posted as Windows never does.
struct ForeignDpiCase {
    const char* what;
    bool withRectangle; // {INT_MIN, INT_MIN, INT_MAX, INT_MAX}: right - left overflows
    WORD dpi;
    bool keepsPlace;     // the message is ignored; else the meter is brought onto the work area
    bool posted = false; // with `pointer` for its rectangle: an address in no process
    LPARAM pointer = 0;
};
void PrintTo(const ForeignDpiCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what, c.withRectangle, c.dpi, c.keepsPlace, c.posted);
}

class ForeignDpiChangeTest : public MenuTest,
                             public ::testing::WithParamInterface<ForeignDpiCase> {};

TEST_P(ForeignDpiChangeTest, LeavesTheMeterRunningOnTheScreenAndWritesNothing) {
    const ForeignDpiCase& c = GetParam();
    StartMeter();
    ASSERT_FALSE(HasFatalFailure());
    const RECT before = ScreenRectOf(meter_);
    const RegSnapshot stored = SettingsSnapshot();
    RECT absurd{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    DWORD_PTR answer = 0;
    if (c.posted) {
        ASSERT_TRUE(PostMessageW(meter_, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), c.pointer));
        EXPECT_NE(SendMessageTimeoutW(meter_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0)
            << "the meter did not answer";
    } else {
        EXPECT_NE(SendMessageTimeoutW(meter_, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                                      c.withRectangle ? reinterpret_cast<LPARAM>(&absurd) : 0,
                                      SMTO_ABORTIFHUNG, 5000, &answer),
                  0)
            << "the meter did not answer";
    }
    Pause(500ms);
    EXPECT_FALSE(process_->WaitForExit(0ms)) << "the meter ended";
    ASSERT_TRUE(IsWindowVisible(meter_));
    const RECT after = ScreenRectOf(meter_);
    if (c.keepsPlace) {
        EXPECT_TRUE(EqualRect(&after, &before));
    }
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    EXPECT_GT(after.right, after.left);
    EXPECT_GE(after.left, workArea.left);
    EXPECT_GE(after.top, workArea.top);
    EXPECT_LE(after.right, workArea.right);
    EXPECT_LE(after.bottom, workArea.bottom);
    EXPECT_EQ(SettingsSnapshot(), stored);
    EXPECT_TRUE(WaitUntil([&] { return DrawnColumns() > 0; }, 5s)) << "sampling stopped";
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ForeignDpiChangeTest,
    ::testing::Values(ForeignDpiCase{"NoRectangle", false, 96, true},
                      ForeignDpiCase{"AbsurdRectangle", true, 96, false},
                      ForeignDpiCase{"NoMonitorsDpi", true, 65535, true},
                      // Windows offers 96 to 480 DPI.
                      ForeignDpiCase{"TenTimesTheStandardDpi", true, 960, true},
                      ForeignDpiCase{"BelowTheStandardDpi", true, 72, true},
                      ForeignDpiCase{"PostedPointingNowhere", false, 120, true, true, 0x10},
                      ForeignDpiCase{"PostedWithoutARectangle", false, 144, true, true, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// The built program copied into C:\Дмитрий 日本\Apps\SkeinLight, a folder in two scripts
// that no single ANSI code page holds; the copy and its folders go again with this object.
class ProgramInUnicodeFolder {
  public:
    ProgramInUnicodeFolder() {
        for (const wchar_t* folder : kFolders)
            CreateDirectoryW(folder, nullptr); // may be left from an earlier run
        made_ = CopyFileW(Widen(MeterExePath()).c_str(), kProgram, FALSE) != 0;
    }
    ~ProgramInUnicodeFolder() {
        // The program has just ended: the system may hold its file a moment longer.
        WaitUntil([] { return DeleteFileW(kProgram) || GetLastError() == ERROR_FILE_NOT_FOUND; },
                  5s, 100ms);
        for (auto folder = std::rbegin(kFolders); folder != std::rend(kFolders); ++folder)
            RemoveDirectoryW(*folder);
    }
    ProgramInUnicodeFolder(const ProgramInUnicodeFolder&) = delete;
    ProgramInUnicodeFolder& operator=(const ProgramInUnicodeFolder&) = delete;

    bool Made() const { return made_; }
    static std::string Path() { return Narrow(kProgram); }

    static constexpr const wchar_t* kFolders[] = {L"C:\\Дмитрий 日本", L"C:\\Дмитрий 日本\\Apps",
                                                  L"C:\\Дмитрий 日本\\Apps\\SkeinLight"};
    static constexpr wchar_t kProgram[] = L"C:\\Дмитрий 日本\\Apps\\SkeinLight\\SkeinLight.exe";

  private:
    bool made_ = false;
};

// The full path of a running process's program file, as the system reports it.
std::wstring ProgramFileOf(HANDLE process) {
    std::wstring name(32768, L'\0');
    DWORD length = static_cast<DWORD>(name.size());
    if (!QueryFullProcessImageNameW(process, 0, name.data(), &length))
        return {};
    name.resize(length);
    return name;
}

class UnicodeFolderTest : public MenuTest {
  protected:
    void TearDown() override {
        MenuTest::TearDown(); // every program ended first: then its file can go
        program_.reset();
    }
    std::unique_ptr<ProgramInUnicodeFolder> program_;
};

TEST_F(UnicodeFolderTest, AutostartFromAFolderOutsideTheAnsiCodePageStartsTheMeter) {
    program_ = std::make_unique<ProgramInUnicodeFolder>();
    ASSERT_TRUE(program_->Made()) << "cannot copy the program (error " << GetLastError() << ")";
    StartMeter(ProgramInUnicodeFolder::Path());
    ASSERT_FALSE(HasFatalFailure());
    Choose(Item::Options);
    ASSERT_FALSE(HasFatalFailure());
    auto options = WaitForValue([&] { return FindOptions(process_->Pid()); }, 5s);
    ASSERT_TRUE(options) << "no Settings dialog";
    EXPECT_EQ(SendMessageW(options->checkBox, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Ticked: the quoted full path, character for character (read with RegQueryValueExW).
    Click(options->checkBox);
    const auto ticked = ReadRunValue();
    ASSERT_TRUE(ticked) << "no autostart value";
    EXPECT_EQ(ticked->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(ticked->data, "\"C:\\Дмитрий 日本\\Apps\\SkeinLight\\SkeinLight.exe\"");

    // Unticked: the value stays, empty.
    Click(options->checkBox);
    const auto unticked = ReadRunValue();
    ASSERT_TRUE(unticked) << "unticking removed the autostart value";
    EXPECT_EQ(unticked->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(unticked->data, "");

    PostMessageW(options->dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !FindOptions(process_->Pid()); }, 5s));
    process_->Kill();

    // What the system does at the next log-on: run exactly the command the value held.
    MeterProcess& atLogOn = LaunchCommand(ticked->data);
    ASSERT_TRUE(atLogOn.Started())
        << "the autostart command does not start (error " << GetLastError() << ")";
    EXPECT_NE(WaitForMeter(atLogOn), nullptr) << "no meter window from the autostart command";
    EXPECT_EQ(ProgramFileOf(atLogOn.Handle()),
              L"C:\\Дмитрий 日本\\Apps\\SkeinLight\\SkeinLight.exe");
}

} // namespace
} // namespace skein::e2e
