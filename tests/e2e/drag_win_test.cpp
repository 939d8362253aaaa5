// The mouse on the graph: a left drag moves the window, a drag from the bottom-right
// corner resizes it (never below 500 x 500 twips), the release stores the place or the
// size, and the next start opens there.
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/mouse_input_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/screenshot_win.h"
#include "tests/e2e/windows_win.h"

#include <regex>
#include <string>

namespace skein::e2e {
namespace {

// A place or size as the settings hold it: a plain decimal, no exponent, no separators.
std::optional<double> TwipsValue(const std::optional<std::string>& text) {
    if (!text || !std::regex_match(*text, std::regex(R"(-?\d+(\.\d+)?)")))
        return std::nullopt;
    return std::stod(*text);
}

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

class DragTest : public ReturningUserTest {
  protected:
    void SetUp() override {
        ReturningUserTest::SetUp();
        if (HasFatalFailure())
            return;
        process_ = &Launch();
        meter_ = WaitForMeter(*process_);
        ASSERT_NE(meter_, nullptr);
        ASSERT_TRUE(BringToForeground(meter_)) << "the meter cannot get the foreground";
    }

    // Ends the program and starts it again; the new window, or nullptr.
    HWND Restart() {
        process_->Kill();
        process_ = &Launch();
        return WaitForMeter(*process_);
    }

    MeterProcess* process_ = nullptr;
    HWND meter_ = nullptr;
};

TEST_F(DragTest, LeftDragMovesTheWindowStoresItsPlaceAndTheNextStartOpensThere) {
    const RECT before = ScreenRectOf(meter_);
    // Mid-graph, clear of the captions.
    const POINT grab{before.left + (before.right - before.left) / 2,
                     before.top + (before.bottom - before.top) / 2};
    DragLeft(grab, {40, 30}, 10, 60);
    ASSERT_TRUE(WaitUntil([] { return ReadSetting("x") && ReadSetting("y"); }, 5s))
        << "the release did not store the place";

    const RECT after = ScreenRectOf(meter_);
    EXPECT_EQ(after.left, before.left + 40);
    EXPECT_EQ(after.top, before.top + 30);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);

    const auto x = TwipsValue(ReadSetting("x"));
    const auto y = TwipsValue(ReadSetting("y"));
    ASSERT_TRUE(x && y) << "stored place: \"" << ReadSetting("x").value_or("") << "\", \""
                        << ReadSetting("y").value_or("") << "\"";
    EXPECT_EQ(PixelsX(*x), after.left) << "x = " << *x << " twips";
    EXPECT_EQ(PixelsY(*y), after.top) << "y = " << *y << " twips";
    EXPECT_EQ(ReadSetting("x1"), std::nullopt) << "a move stores no size";
    EXPECT_EQ(ReadSetting("y1"), std::nullopt);

    HWND reopened = Restart();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(SameRect(ScreenRectOf(reopened), after));
}

TEST_F(DragTest, ADragStoresTheTwipsOfThePixelsMoved) {
    // From the first start's place, which lies between two pixels at most DPIs: the move
    // adds the twips of 30 and 20 pixels to the twips of that place, not to its pixels.
    const RECT before = ScreenRectOf(meter_);
    const POINT grab{before.left + (before.right - before.left) / 2,
                     before.top + (before.bottom - before.top) / 2};
    DragLeft(grab, {30, 20}, 6, 60);
    ASSERT_TRUE(WaitUntil([] { return ReadSetting("x") && ReadSetting("y"); }, 5s))
        << "the release did not store the place";
    const RECT after = ScreenRectOf(meter_);
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);

    if (const std::optional<DpiRow> row = DpiRowOfTestScreen()) {
        SCOPED_TRACE(std::to_string(row->dpi) + " DPI");
        EXPECT_EQ(ReadSetting("x"), row->xAfterDrag);
        EXPECT_EQ(ReadSetting("y"), row->yAfterDrag);
    } else {
        const auto x = TwipsValue(ReadSetting("x"));
        const auto y = TwipsValue(ReadSetting("y"));
        ASSERT_TRUE(x && y);
        const double screenWidth = GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX();
        const double screenHeight = GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY();
        EXPECT_DOUBLE_EQ(*x, screenWidth - 1000 - 2715 + 30 * TwipsPerPixelX());
        EXPECT_DOUBLE_EQ(*y, screenHeight - 3000 + 20 * TwipsPerPixelY());
    }
}

TEST_F(DragTest, CornerDragResizesDownTo500TwipsStoresTheSizeAndTheNextStartOpensSo) {
    const auto pictures = ChildWindows(meter_, kPictureClass);
    ASSERT_EQ(pictures.size(), 1u);
    const RECT before = ScreenRectOf(meter_);
    const RECT picture = ScreenRectOf(pictures.front());
    // Inside the 100 x 100 twip corner zone (6 2/3 pixels) of the picture.
    const POINT corner{picture.right - 3, picture.bottom - 3};
    // Far up and to the left of the window: the size stops at the minimum. Each resize
    // step of the program sleeps 100 ms; the steps leave it time for that.
    DragLeft(corner, {-400, -300}, 8, 250);
    ASSERT_TRUE(WaitUntil([] { return ReadSetting("x1") && ReadSetting("y1"); }, 5s))
        << "the release did not store the size";

    const RECT after = ScreenRectOf(meter_);
    EXPECT_EQ(after.left, before.left) << "a resize keeps the place";
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, PixelsX(500));
    EXPECT_EQ(after.bottom - after.top, PixelsY(500));

    const auto width = TwipsValue(ReadSetting("x1"));
    const auto height = TwipsValue(ReadSetting("y1"));
    ASSERT_TRUE(width && height) << "stored size: \"" << ReadSetting("x1").value_or("") << "\", \""
                                 << ReadSetting("y1").value_or("") << "\"";
    EXPECT_GE(*width, 500);
    EXPECT_GE(*height, 500);
    EXPECT_EQ(PixelsX(*width), after.right - after.left) << "x1 = " << *width << " twips";
    EXPECT_EQ(PixelsY(*height), after.bottom - after.top) << "y1 = " << *height << " twips";
    EXPECT_EQ(ReadSetting("x"), std::nullopt) << "a resize stores no place";
    EXPECT_EQ(ReadSetting("y"), std::nullopt);

    // Below 1560 twips wide the captions do not fit and are hidden.
    const auto captions = FindCaptions(meter_);
    ASSERT_TRUE(captions);
    EXPECT_FALSE(IsWindowVisible(captions->download));
    EXPECT_FALSE(IsWindowVisible(captions->upload));
    EXPECT_FALSE(IsWindowVisible(captions->maximum));
    RECT around = after;
    InflateRect(&around, 24, 24);
    SaveScreenshot("meter-smallest", &around);

    HWND reopened = Restart();
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(SameRect(ScreenRectOf(reopened), after));
}

} // namespace
} // namespace skein::e2e
