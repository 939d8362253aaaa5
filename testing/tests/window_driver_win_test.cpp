// The driver plays the user from its own thread while this one sits in a message box's
// modal loop: it reads the box as shown and presses the button it is told to.
#include "testing/window_driver_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skein::test {
namespace {

TEST(MessageBoxCloser, ReadsEachBoxAndPressesOk) {
    MessageBoxCloser closer;
    EXPECT_EQ(MessageBoxW(nullptr, L"first line\r\nsecond", L"Driver test", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, L"with an icon", L"Driver test", MB_OK | MB_ICONINFORMATION),
              IDOK);
    const std::vector<SeenBox> seen = closer.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Driver test");
    EXPECT_EQ(seen[0].text, "first line\r\nsecond");
    EXPECT_FALSE(seen[0].icon);
    EXPECT_TRUE(seen[0].onlyOk);
    EXPECT_EQ(seen[1].text, "with an icon");
    EXPECT_TRUE(seen[1].icon);
}

TEST(WindowDriver, PressesTheButtonItIsGiven) {
    std::string text;
    WindowDriver driver(IsOwnMessageBox, [&text](HWND box) {
        text = ReadMessageBox(box).text;
        PressButton(box, IDNO);
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Yes or no?", L"Driver test", MB_YESNO), IDNO);
    driver.Join();
    EXPECT_TRUE(driver.found);
    EXPECT_TRUE(driver.closedByAction);
    EXPECT_EQ(text, "Yes or no?");
}

} // namespace
} // namespace skein::test
