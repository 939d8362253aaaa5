#include "support/common_dialogs_win.h"

#include "base/handles_win.h"
#include "testing/window_driver_win.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace skein {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

using test::kColourBlueEdit;
using test::kColourGreenEdit;
using test::kColourRedEdit;

std::string ItemText(HWND dialog, int id) {
    char text[32] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

void SetItemText(HWND dialog, int id, const char* text) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
}

void Click(HWND dialog, int id) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(GetDlgItem(dialog, id), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
}

struct FindOwned {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindColorDialog(HWND hwnd, LPARAM param) {
    auto* find = reinterpret_cast<FindOwned*>(param);
    char title[32] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    if (GetWindow(hwnd, GW_OWNER) == find->owner && std::string(title) == "Color" &&
        IsWindowVisible(hwnd)) {
        find->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Plays the user from a second thread while the test's thread sits in the dialog: waits
// for the dialog, notes what it shows, acts, and makes sure it closes. Every wait has a
// time limit, and a dialog still open at the end is cancelled, so the test never hangs.
class DialogDriver {
  public:
    DialogDriver(HWND owner, std::function<void(HWND)> act)
        : owner_(owner), act_(std::move(act)), thread_([this] { Run(); }) {}
    ~DialogDriver() {
        if (thread_.joinable())
            thread_.join();
    }
    void Join() { thread_.join(); }

    bool found = false;
    bool closedByAction = false;
    std::string red, green, blue; // as the dialog opened

  private:
    void Run() {
        FindOwned find{owner_, nullptr};
        for (auto end = Clock::now() + 10s; !find.found && Clock::now() < end;) {
            std::this_thread::sleep_for(20ms);
            EnumWindows(FindColorDialog, reinterpret_cast<LPARAM>(&find));
        }
        if (!find.found)
            return;
        found = true;
        red = ItemText(find.found, kColourRedEdit);
        green = ItemText(find.found, kColourGreenEdit);
        blue = ItemText(find.found, kColourBlueEdit);
        act_(find.found);
        closedByAction = WaitClosed(find.found, 10s);
        if (!closedByAction) {
            PostMessageA(find.found, WM_COMMAND, IDCANCEL, 0);
            WaitClosed(find.found, 5s);
        }
    }

    static bool WaitClosed(HWND dialog, Clock::duration limit) {
        for (auto end = Clock::now() + limit; Clock::now() < end;) {
            if (!IsWindow(dialog) || !IsWindowVisible(dialog))
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    HWND owner_;
    std::function<void(HWND)> act_;
    std::thread thread_;
};

class ColorDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSA cls{};
        cls.lpfnWndProc = DefWindowProcA;
        cls.hInstance = GetModuleHandleA(nullptr);
        cls.lpszClassName = "SkeinSupportColorDialogTest";
        RegisterClassA(&cls); // a second registration fails harmlessly
        owner.reset(CreateWindowExA(0, cls.lpszClassName, "Settings", WS_OVERLAPPED | WS_CAPTION,
                                    100, 100, 300, 160, nullptr, nullptr, cls.hInstance, nullptr));
        ASSERT_TRUE(owner);
        ShowWindow(owner.get(), SW_SHOW);
    }

    // Runs the dialog with the driver's action; the text it returned.
    std::string Choose(std::function<void(HWND)> act) {
        DialogDriver driver(owner.get(), std::move(act));
        std::string result = ShowColorDialog(owner.get());
        driver.Join();
        EXPECT_TRUE(driver.found) << "no dialog titled \"Color\" owned by the window";
        EXPECT_TRUE(driver.closedByAction) << "the dialog did not close";
        opened = {driver.red, driver.green, driver.blue};
        return result;
    }

    static std::function<void(HWND)> Pick(const char* r, const char* g, const char* b) {
        return [=](HWND dialog) {
            SetItemText(dialog, kColourRedEdit, r);
            SetItemText(dialog, kColourGreenEdit, g);
            SetItemText(dialog, kColourBlueEdit, b);
            Click(dialog, IDOK);
        };
    }

    unique_hwnd owner;
    std::array<std::string, 3> opened;
};

struct PickCase {
    const char* red;
    const char* green;
    const char* blue;
    const char* text;
};

class ColorDialogPickTest : public ColorDialogTest,
                            public ::testing::WithParamInterface<PickCase> {};

TEST_P(ColorDialogPickTest, ReturnsTheChosenColourInDecimal) {
    const PickCase& c = GetParam();
    EXPECT_EQ(Choose(Pick(c.red, c.green, c.blue)), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorDialogPickTest,
                         ::testing::Values(PickCase{"255", "0", "0", "255"},
                                           PickCase{"255", "255", "255", "16777215"},
                                           PickCase{"0", "0", "0", "0"},
                                           PickCase{"255", "255", "128", "8454143"}));

TEST_F(ColorDialogTest, AlwaysOpensWithBlack) {
    ASSERT_EQ(Choose(Pick("255", "255", "255")), "16777215");
    EXPECT_EQ(opened, (std::array<std::string, 3>{"0", "0", "0"}));
    ASSERT_EQ(Choose([](HWND dialog) { Click(dialog, IDOK); }), "0");
    EXPECT_EQ(opened, (std::array<std::string, 3>{"0", "0", "0"}));
}

struct CancelCase {
    const char* name;
    void (*act)(HWND);
};

class ColorDialogCancelTest : public ColorDialogTest,
                              public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ColorDialogCancelTest, ReturnsTheEmptyText) {
    EXPECT_EQ(Choose([](HWND dialog) {
                  SetItemText(dialog, kColourRedEdit, "255");
                  GetParam().act(dialog);
              }),
              "");
}

void CancelButton(HWND dialog) {
    Click(dialog, IDCANCEL);
}
void CloseBox(HWND dialog) {
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}
void EscapeKey(HWND dialog) {
    // The key goes to the control with the focus, as a keypress would.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    HWND target = info.hwndFocus ? info.hwndFocus : dialog;
    PostMessageA(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageA(target, WM_KEYUP, VK_ESCAPE, 0xC0010001);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorDialogCancelTest,
                         ::testing::Values(CancelCase{"CancelButton", CancelButton},
                                           CancelCase{"CloseBox", CloseBox},
                                           CancelCase{"EscapeKey", EscapeKey}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShowColorDialog, WithoutAnOwnerStillReturnsTheChoice) {
    DialogDriver driver(nullptr, [](HWND dialog) {
        SetItemText(dialog, kColourRedEdit, "255");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(ShowColorDialog(nullptr), "255");
    driver.Join();
    EXPECT_TRUE(driver.found);
}

} // namespace
} // namespace skein
