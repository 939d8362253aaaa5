/*
 * Opens the real colour dialog and works it from a WindowDriver, which is given a way to find the
 * dialog and an action to run on it. ShowColorDialog does not return until the dialog closes, so
 * the driver has to exist before the call; Join follows the call, and only then are the driver's
 * results read. Confirming yields the colour as decimal text, cancelling yields the empty text.
 */
#include "base/handles_win.h"
#include "base/testing/print_fields.h"
#include "support/common_dialogs_win.h"
#include "testing/window_driver_win.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace skein {
namespace {

using test::kColourBlueEdit;
using test::kColourGreenEdit;
using test::kColourRedEdit;
using test::PressButton;
using test::SetItemText;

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
        // A fatal failure in SetUp keeps the test body from running, so no test here goes on with
        // a null owner.
        ASSERT_TRUE(owner);
        ShowWindow(owner.get(), SW_SHOW);
    }

    // Runs the dialog with the driver's action, noting first what the dialog shows; the
    // text it returned.
    std::string Choose(test::Act act) {
        test::WindowDriver driver(test::ColorDialogOf(owner.get()), [&](HWND dialog) {
            // Read before act runs, since act may change the edits or close the dialog.
            opened = {test::ItemText(dialog, kColourRedEdit),
                      test::ItemText(dialog, kColourGreenEdit),
                      test::ItemText(dialog, kColourBlueEdit)};
            act(dialog);
        });
        std::string result = ShowColorDialog(owner.get());
        driver.Join();
        EXPECT_TRUE(driver.found) << "no dialog titled \"Color\" owned by the window";
        EXPECT_TRUE(driver.closedByAction) << "the dialog did not close";
        return result;
    }

    unique_hwnd owner;
    // Red, green and blue as the edits showed them at the latest opening; each Choose overwrites
    // them.
    std::array<std::string, 3> opened;
};

struct PickCase {
    int red;
    int green;
    int blue;
    const char* text;
};
void PrintTo(const PickCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.red, c.green, c.blue, c.text);
}

class ColorDialogPickTest : public ColorDialogTest,
                            public ::testing::WithParamInterface<PickCase> {};

TEST_P(ColorDialogPickTest, ReturnsTheChosenColourInDecimal) {
    const PickCase& c = GetParam();
    EXPECT_EQ(Choose(test::PickColour(c.red, c.green, c.blue)), c.text);
}

// Red is the low byte and blue the third: {255, 255, 128} gives 255 + 65280 + 8388608 = 8454143.
INSTANTIATE_TEST_SUITE_P(Cases, ColorDialogPickTest,
                         ::testing::Values(PickCase{255, 0, 0, "255"},
                                           PickCase{255, 255, 255, "16777215"},
                                           PickCase{0, 0, 0, "0"},
                                           PickCase{255, 255, 128, "8454143"}));

// White is chosen first, so a colour kept from one call to the next would show in opened the
// second time and in the text that a bare OK returns.
TEST_F(ColorDialogTest, AlwaysOpensWithBlack) {
    ASSERT_EQ(Choose(test::PickColour(255, 255, 255)), "16777215");
    EXPECT_EQ(opened, (std::array<std::string, 3>{"0", "0", "0"}));
    ASSERT_EQ(Choose([](HWND dialog) { PressButton(dialog, IDOK); }), "0");
    EXPECT_EQ(opened, (std::array<std::string, 3>{"0", "0", "0"}));
}

struct CancelCase {
    const char* name;
    void (*act)(HWND);
};
void PrintTo(const CancelCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class ColorDialogCancelTest : public ColorDialogTest,
                              public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ColorDialogCancelTest, ReturnsTheEmptyText) {
    EXPECT_EQ(Choose([](HWND dialog) {
                  // An edit is changed before the cancel, so a result still taken from the dialog
                  // would be "255" and not the empty text.
                  SetItemText(dialog, kColourRedEdit, "255");
                  GetParam().act(dialog);
              }),
              "");
}

void CancelButton(HWND dialog) {
    PressButton(dialog, IDCANCEL);
}
void CloseBox(HWND dialog) {
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}
void EscapeKey(HWND dialog) {
    // The key goes to the control with the focus, as a keypress would.
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless cbSize is set first. The focus belongs to the dialog's thread,
    // so that thread is asked.
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
    HWND target = info.hwndFocus ? info.hwndFocus : dialog;
    // The low word is the repeat count, 1, and bits 16 to 23 the scan code of Esc, 1. The key-up
    // adds bits 30 and 31: the key was down and is being released.
    PostMessageA(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageA(target, WM_KEYUP, VK_ESCAPE, 0xC0010001);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorDialogCancelTest,
                         ::testing::Values(CancelCase{"CancelButton", CancelButton},
                                           CancelCase{"CloseBox", CloseBox},
                                           CancelCase{"EscapeKey", EscapeKey}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShowColorDialog, WithoutAnOwnerStillReturnsTheChoice) {
    test::WindowDriver driver(test::ColorDialogOf(nullptr), [](HWND dialog) {
        // Only red is set, so "255" also needs green and blue to have opened at 0.
        SetItemText(dialog, kColourRedEdit, "255");
        PressButton(dialog, IDOK);
    });
    EXPECT_EQ(ShowColorDialog(nullptr), "255");
    driver.Join();
    EXPECT_TRUE(driver.found);
}

} // namespace
} // namespace skein
