/*
 * Feeds DragState presses, moves, releases and cancels as plain numbers and checks the action it
 * answers with, so no window is needed. A left press picks moving or resizing by where it lands,
 * moves made with the left button alone then give a new place or size, and a release or a cancel
 * ends the drag and says what to store. The press point outlives the drag and is what a move is
 * measured from. The last suite adds scale factors, to follow a drag between monitors of different
 * DPI.
 */
#include "meter/drag_state.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

namespace skein::meter {
namespace {

// A point and the picture size it is tested against, all in the same unit; the zone is measured
// back from the picture's right and bottom edges.
struct ZoneCase {
    float x;
    float y;
    float width;
    float height;
    bool inZone;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of the type. Without it a failing case would be shown as raw bytes.
void PrintTo(const ZoneCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.x, c.y, c.width, c.height, c.inZone);
}

class InCornerZoneTest : public ::testing::TestWithParam<ZoneCase> {};

// Both coordinates must lie beyond their line; being past only one of them is not enough, as the
// points near the other corners show.
TEST_P(InCornerZoneTest, StrictlyInsideTheBottomRight100Square) {
    const ZoneCase& c = GetParam();
    EXPECT_EQ(InCornerZone(c.x, c.y, c.width, c.height), c.inZone);
}

// For the 2715 by 1335 picture the lines are X = 2615 and Y = 1235. In the last case floats are 8
// apart, so 67108876 falls midway between 67108872 and 67108880 and rounds to the latter. A limit
// kept in double would put the point inside, so this case pins the rounding to float.
INSTANTIATE_TEST_SUITE_P(
    Cases, InCornerZoneTest,
    ::testing::Values(ZoneCase{2616, 1236, 2715, 1335, true},
                      ZoneCase{2714.9f, 1334.9f, 2715, 1335, true},
                      ZoneCase{2615, 1236, 2715, 1335, false}, // on the line X = W - 100
                      ZoneCase{2616, 1235, 2715, 1335, false}, // on the line Y = H - 100
                      ZoneCase{2615.5f, 1235.5f, 2715, 1335, true},
                      ZoneCase{10, 10, 2715, 1335, false}, ZoneCase{2700, 10, 2715, 1335, false},
                      ZoneCase{10, 1300, 2715, 1335, false},
                      // Past the picture (the mouse is kept during a drag) still counts.
                      ZoneCase{3000, 2000, 2715, 1335, true},
                      // W - 100 is 67108876 but as a float 67108880, which a point at
                      // 67108880 is not beyond.
                      ZoneCase{67108880.0f, 1236, 67108976.0f, 1335, false}));

// With this size the corner zone begins beyond 2615 across and 1235 down, which the points below
// rely on.
constexpr float kPictureWidth = 2715.0f;
constexpr float kPictureHeight = 1335.0f;
constexpr float kWindowLeft = 1000.0f;
constexpr float kWindowTop = 2000.0f;
// A point well inside the graph and one inside the corner zone.
constexpr float kGraphX = 500.0f, kGraphY = 400.0f;
// 2700 is beyond 2615 and 1300 beyond 1235, so a left press here resizes.
constexpr float kCornerX = 2700.0f, kCornerY = 1300.0f;

// GoogleTest builds a new fixture for each test, so each one starts with an unused DragState and
// no drag is carried over from another.
class DragStateTest : public ::testing::Test {
  protected:
    void Press(std::int16_t button, float x, float y) {
        drag.MouseDown(button, x, y, kPictureWidth, kPictureHeight);
    }
    // Reports the window at 1000, 2000 on each call, even after an earlier move asked for another
    // place. Expected places are therefore that origin plus the pointer's distance from the press
    // point, not a running sum. Being const, it also holds MouseMove to leaving the drag state
    // alone.
    MoveAction Move(std::int16_t buttons, float x, float y) const {
        return drag.MouseMove(buttons, x, y, kPictureWidth, kPictureHeight, kWindowLeft,
                              kWindowTop);
    }
    bool Idle() const { return !drag.Moving() && !drag.Resizing(); }

    DragState drag;
};

// A left button that is down without a press having been seen gives no action at all, not even a
// cursor.
TEST_F(DragStateTest, StartsIdle) {
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(std::holds_alternative<NoAction>(Move(kLeftButton, kGraphX, kGraphY)));
}

// A left click with no move between press and release.
struct ClickCase {
    const char* what;
    float x;
    float y;
    bool moving; // after the press; else resizing
    DragEnd end;
};
void PrintTo(const ClickCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what, c.x, c.y, c.moving, c.end);
}

// DragStateTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LeftClick : public DragStateTest, public ::testing::WithParamInterface<ClickCase> {};

// The release alone decides that something is stored: even with no move in between, a press on the
// graph ends in SavePlace and one in the corner in SaveSize.
TEST_P(LeftClick, SavesWhatItStartedUnchanged) {
    const ClickCase& c = GetParam();
    Press(kLeftButton, c.x, c.y);
    EXPECT_EQ(drag.Moving(), c.moving);
    EXPECT_EQ(drag.Resizing(), !c.moving);
    const ReleaseAction release = drag.MouseUp(kLeftButton);
    EXPECT_EQ(release.end, c.end);
    EXPECT_FALSE(release.showMenu);
    EXPECT_TRUE(Idle());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, LeftClick,
    ::testing::Values(ClickCase{"OnTheGraph", kGraphX, kGraphY, true, DragEnd::SavePlace},
                      ClickCase{"InTheCorner", kCornerX, kCornerY, false, DragEnd::SaveSize}),
    [](const auto& info) { return std::string(info.param.what); });

// The two presses each put one coordinate exactly on its line, 2615 or 1235, while the other is
// well inside the zone. The comparison is strict, so neither starts a resize.
TEST_F(DragStateTest, PressOnTheCornerLineStartsAMove) {
    Press(kLeftButton, kPictureWidth - 100.0f, kCornerY);
    EXPECT_TRUE(drag.Moving());
    Press(kLeftButton, kCornerX, kPictureHeight - 100.0f);
    EXPECT_TRUE(drag.Moving());
    EXPECT_FALSE(drag.Resizing());
}

// The pointer goes 30 right and 10.5 up from the press point, so the window goes from 1000, 2000
// to 1030, 1989.5. These values are exact in binary, which is why plain equality will do.
TEST_F(DragStateTest, MoveStepKeepsThePointersOffsetFromTheCorner) {
    Press(kLeftButton, kGraphX, kGraphY);
    const MoveAction action = Move(kLeftButton, kGraphX + 30.0f, kGraphY - 10.5f);
    const MoveTo* to = std::get_if<MoveTo>(&action);
    // get_if gives null when the variant holds another action, so the test has to stop here before
    // the pointer is read.
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->left, 1030.0f);
    EXPECT_EQ(to->top, 1989.5f);
}

// Negative places are legitimate results, as on a monitor to the left of or above the primary one:
// 1000 - 5000 is -4000 and 2000 - 9000 is -7000.
TEST_F(DragStateTest, MoveStepBeforeTheScreenIsNotLimited) {
    Press(kLeftButton, kGraphX, kGraphY);
    const MoveAction action = Move(kLeftButton, kGraphX - 5000.0f, kGraphY - 9000.0f);
    const MoveTo* to = std::get_if<MoveTo>(&action);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->left, -4000.0f);
    EXPECT_EQ(to->top, -7000.0f);
}

// The pointer's position during the resize, then the size expected from it.
struct ResizeCase {
    float x;
    float y;
    float width;
    float height;
};
void PrintTo(const ResizeCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.x, c.y, c.width, c.height);
}

class ResizeStepTest : public DragStateTest, public ::testing::WithParamInterface<ResizeCase> {};

// The pointer's position itself becomes the new size; the press point plays no part. Pressed at
// 2700 and moved to 3000.5, the width is 3000.5, not 2715 plus the 300.5 travelled.
TEST_P(ResizeStepTest, FollowsThePointerButNeverBelow500) {
    Press(kLeftButton, kCornerX, kCornerY);
    const MoveAction action = Move(kLeftButton, GetParam().x, GetParam().y);
    const ResizeTo* to = std::get_if<ResizeTo>(&action);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->width, GetParam().width);
    EXPECT_EQ(to->height, GetParam().height);
}

// Each axis is limited by itself: 499.9 across becomes 500 while the height of 2000 passes
// through. Exactly 500 is kept, and a pointer left of or above the window gives the minimum too.
INSTANTIATE_TEST_SUITE_P(Cases, ResizeStepTest,
                         ::testing::Values(ResizeCase{3000.5f, 1500.0f, 3000.5f, 1500.0f},
                                           ResizeCase{500.0f, 500.0f, 500.0f, 500.0f},
                                           ResizeCase{499.9f, 2000.0f, 500.0f, 2000.0f},
                                           ResizeCase{2000.0f, 100.0f, 2000.0f, 500.0f},
                                           ResizeCase{-300.0f, -300.0f, 500.0f, 500.0f}));

// The parameter is the set of buttons held during a move, combined as bits, with 0 for none.
class HoverTest : public DragStateTest, public ::testing::WithParamInterface<std::int16_t> {};

// No press comes first, so the cursor depends on the pointer's position alone. The left button
// together with another one counts as hovering, because the test is for the left by itself.
TEST_P(HoverTest, AnyButtonsButTheLeftAloneSetTheCursor) {
    const MoveAction inCorner = Move(GetParam(), kCornerX, kCornerY);
    ASSERT_TRUE(std::holds_alternative<SetCursor>(inCorner));
    EXPECT_EQ(std::get<SetCursor>(inCorner).cursor, Cursor::Corner);
    const MoveAction onGraph = Move(GetParam(), kGraphX, kGraphY);
    ASSERT_TRUE(std::holds_alternative<SetCursor>(onGraph));
    EXPECT_EQ(std::get<SetCursor>(onGraph).cursor, Cursor::Default);
}

// Another set of buttons suspends the drag without ending it: the move yields only a cursor, yet
// Moving or Resizing still holds afterwards. The second press replaces the first drag, so both
// kinds are covered without a release.
TEST_P(HoverTest, DuringADragTheWindowStandsStill) {
    Press(kLeftButton, kGraphX, kGraphY);
    EXPECT_TRUE(std::holds_alternative<SetCursor>(Move(GetParam(), kGraphX + 40, kGraphY)));
    EXPECT_TRUE(drag.Moving());
    Press(kLeftButton, kCornerX, kCornerY);
    EXPECT_TRUE(std::holds_alternative<SetCursor>(Move(GetParam(), kCornerX + 40, kCornerY)));
    EXPECT_TRUE(drag.Resizing());
}

INSTANTIATE_TEST_SUITE_P(Buttons, HoverTest,
                         ::testing::Values<std::int16_t>(0, kRightButton, kMiddleButton,
                                                         kLeftButton | kRightButton,
                                                         kLeftButton | kMiddleButton,
                                                         kRightButton | kMiddleButton, 7));

// The suspended step is not lost. Since moves are measured from the press point, the next one with
// the left button alone gives the full 40, and the window catches up at 1040.
TEST_F(DragStateTest, DragGoesOnAfterTheSecondButtonIsLetGo) {
    Press(kLeftButton, kGraphX, kGraphY);
    Move(kLeftButton | kRightButton, kGraphX + 40, kGraphY);
    const MoveAction action = Move(kLeftButton, kGraphX + 40, kGraphY);
    ASSERT_TRUE(std::holds_alternative<MoveTo>(action));
    EXPECT_EQ(std::get<MoveTo>(action).left, kWindowLeft + 40);
}

// A right or middle press records where it happened but neither starts nor ends a drag. PressX and
// PressY therefore don't tell whether a drag is running; Moving and Resizing do.
TEST_F(DragStateTest, OtherPressesOnlyOverwriteThePressPoint) {
    Press(kRightButton, kCornerX, kCornerY);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(drag.PressX(), kCornerX);
    EXPECT_EQ(drag.PressY(), kCornerY);
    Press(kMiddleButton, kGraphX, kGraphY);
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(std::holds_alternative<NoAction>(Move(kLeftButton, kGraphX + 10, kGraphY)));

    // During a move the drag goes on, measured from the new press point.
    Press(kLeftButton, kGraphX, kGraphY);
    // The pointer's new base is 700, 800, so moving to 710 gives 1010. Measured from the first
    // press at 500, the same move would give 1210.
    Press(kRightButton, 700.0f, 800.0f);
    EXPECT_TRUE(drag.Moving());
    const MoveAction action = Move(kLeftButton, 710.0f, 800.0f);
    ASSERT_TRUE(std::holds_alternative<MoveTo>(action));
    EXPECT_EQ(std::get<MoveTo>(action).left, kWindowLeft + 10);
    EXPECT_EQ(std::get<MoveTo>(action).top, kWindowTop);
}

// Moving and resizing exclude each other, so a press that starts one must clear the other, in both
// directions.
TEST_F(DragStateTest, LeftPressDuringADragStartsAfresh) {
    Press(kLeftButton, kCornerX, kCornerY);
    Press(kLeftButton, kGraphX, kGraphY);
    EXPECT_TRUE(drag.Moving());
    EXPECT_FALSE(drag.Resizing());
    Press(kLeftButton, kCornerX, kCornerY);
    EXPECT_TRUE(drag.Resizing());
    EXPECT_FALSE(drag.Moving());
}

// Where the drag starts, which settles whether it is a move or a resize, and what its end must
// store.
struct RightReleaseCase {
    float pressX;
    float pressY;
    DragEnd end;
};
void PrintTo(const RightReleaseCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.pressX, c.pressY, c.end);
}

class RightReleaseDuringDragTest : public DragStateTest,
                                   public ::testing::WithParamInterface<RightReleaseCase> {};

// The right release ends the drag although the left button is still down. The caller has two
// things to act on in one answer, the store and the menu.
TEST_P(RightReleaseDuringDragTest, EndsTheDragSavesThenOpensTheMenu) {
    Press(kLeftButton, GetParam().pressX, GetParam().pressY);
    Press(kRightButton, GetParam().pressX, GetParam().pressY);
    const ReleaseAction right = drag.MouseUp(kRightButton);
    EXPECT_EQ(right.end, GetParam().end);
    EXPECT_TRUE(right.showMenu);
    EXPECT_TRUE(Idle());

    // The left button comes up later, with the drag already over, so it must not store a second
    // time.
    const ReleaseAction left = drag.MouseUp(kLeftButton);
    EXPECT_EQ(left.end, DragEnd::None);
    EXPECT_FALSE(left.showMenu);
}

INSTANTIATE_TEST_SUITE_P(Drags, RightReleaseDuringDragTest,
                         ::testing::Values(RightReleaseCase{kGraphX, kGraphY, DragEnd::SavePlace},
                                           RightReleaseCase{kCornerX, kCornerY,
                                                            DragEnd::SaveSize}));

// Any drag ends on the first release, whichever button it is; the menu depends on the button and
// not on the drag.
TEST_F(DragStateTest, MiddleReleaseEndsADragWithoutTheMenu) {
    Press(kLeftButton, kCornerX, kCornerY);
    const ReleaseAction release = drag.MouseUp(kMiddleButton);
    EXPECT_EQ(release.end, DragEnd::SaveSize);
    EXPECT_FALSE(release.showMenu);
    EXPECT_TRUE(Idle());
}

// With no drag there is nothing to store, but a right click must still open the menu.
TEST_F(DragStateTest, IdleReleasesOpenTheMenuOnlyForTheRightButton) {
    const ReleaseAction right = drag.MouseUp(kRightButton);
    EXPECT_EQ(right.end, DragEnd::None);
    EXPECT_TRUE(right.showMenu);
    for (const std::int16_t button : {kLeftButton, kMiddleButton}) {
        const ReleaseAction other = drag.MouseUp(button);
        EXPECT_EQ(other.end, DragEnd::None);
        EXPECT_FALSE(other.showMenu);
    }
}

// The mouse taken away mid-drag (another window's capture, the menu opened from the
// keyboard): the drag ends as a release would end it, and nothing of it is left running.
struct CancelCase {
    // Also used as the test's name, once its spaces have been removed.
    const char* what;
    std::int16_t pressed; // 0: no press
    float pressX;
    float pressY;
    DragEnd end;
};
void PrintTo(const CancelCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what, c.pressed, c.pressX, c.pressY, c.end);
}

class CancelTest : public DragStateTest, public ::testing::WithParamInterface<CancelCase> {};

// Cancel answers only with what to store, having no menu to report. The later calls stand for
// events that can still arrive after the mouse was taken away, and none of them may revive the
// drag or store again.
TEST_P(CancelTest, EndsTheDragAsAReleaseWouldAndLeavesNothingRunning) {
    const CancelCase& c = GetParam();
    if (c.pressed != 0)
        Press(c.pressed, c.pressX, c.pressY);
    EXPECT_EQ(drag.Cancel(), c.end);
    EXPECT_TRUE(Idle());
    // Cancel ends the drag but does not reset the press point. In the idle case nothing was
    // pressed, so the initial 0 is expected.
    EXPECT_EQ(drag.PressX(), c.pressed != 0 ? c.pressX : 0.0f) << "the press point stays";
    EXPECT_TRUE(std::holds_alternative<NoAction>(Move(kLeftButton, kGraphX + 500, kGraphY)))
        << "the window no longer follows the pointer";
    EXPECT_EQ(drag.Cancel(), DragEnd::None) << "a second cancel stores nothing";
    const ReleaseAction left = drag.MouseUp(kLeftButton);
    EXPECT_EQ(left.end, DragEnd::None) << "the release that comes late stores nothing";
    EXPECT_FALSE(left.showMenu);
    EXPECT_TRUE(drag.MouseUp(kRightButton).showMenu) << "a right release still opens the menu";
}

INSTANTIATE_TEST_SUITE_P(
    Drags, CancelTest,
    ::testing::Values(CancelCase{"idle", 0, 0, 0, DragEnd::None},
                      CancelCase{"moving", kLeftButton, kGraphX, kGraphY, DragEnd::SavePlace},
                      CancelCase{"resizing", kLeftButton, kCornerX, kCornerY, DragEnd::SaveSize},
                      CancelCase{"right held", kRightButton, kGraphX, kGraphY, DragEnd::None}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest allows only letters, digits and underscores in these names, so "right held"
        // has to become "rightheld".
        std::erase(name, ' ');
        return name;
    });

// A drag from a monitor at the system's 96 DPI onto one of another DPI, worked in the
// pixels the pointer and the window have on the desktop. Picture2 lies at the window's
// corner, so the pointer's twips are its pixels from the window's left edge at the
// window's own DPI; the window's edges are twips at 96 DPI.
struct AcrossCase {
    // The factor is twips per pixel, 1440 / dpi: 120 DPI gives 12, 144 gives 10 and 192 gives 7.5.
    // The two fields must agree, as only the factor enters the sums and the DPI only names the
    // case.
    int dpi;
    float sizeFactor;
};
void PrintTo(const AcrossCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.dpi, c.sizeFactor);
}

class DragAcrossADpiChange : public ::testing::TestWithParam<AcrossCase> {
  protected:
    // 1440 / 96, the twips in one pixel at the system DPI.
    static constexpr float kSystem = 15.0f;
    // The pointer's twips over a window whose left edge is `left` (twips at 96 DPI).
    static float PointerX(int pointerPixel, float left, float factor) {
        // The cast drops any fraction, so `left` should be a whole number of pixels, a multiple of
        // 15. The starting place and the places the moves give here all are.
        return static_cast<float>(pointerPixel - static_cast<int>(left / kSystem)) * factor;
    }
    // std::get throws if the action is not a MoveTo, so a wrong kind of action fails the test
    // instead of giving a meaningless number.
    static float LeftOf(const MoveAction& action) { return std::get<MoveTo>(action).left; }
};

// Each step's result is fed into the next as the window's place, as a real window would report it,
// so an error in one step would show in the following ones.
TEST_P(DragAcrossADpiChange, TheSpotThatWasPressedStaysUnderThePointer) {
    const AcrossCase c = GetParam();
    const WindowFactors before{{kSystem, kSystem}, {kSystem, kSystem}};
    // Only the size factor changes: places stay in system twips on both monitors, while the
    // pointer and the press point are in the window's own twips.
    const WindowFactors after{{kSystem, kSystem}, {c.sizeFactor, c.sizeFactor}};
    DragState drag;
    // The window's left edge at pixel 2000; pressed 120 pixels into it.
    float left = 30000.0f;
    // 120 pixels at 15 twips each make the press point 1800.
    drag.MouseDown(kLeftButton, PointerX(2120, left, kSystem), 750.0f, 2715.0f, 1335.0f);
    EXPECT_EQ(drag.PressX(), 1800.0f);

    // 30 pixels to the right on the first monitor: the window follows pixel for pixel.
    left = LeftOf(drag.MouseMove(kLeftButton, PointerX(2150, left, kSystem), 750.0f, 2715, 1335,
                                 left, 3000.0f, before));
    EXPECT_EQ(left, 30450.0f);

    // Now on the other monitor: the system scaled the window about its left edge, which
    // stayed at pixel 2030, so the pressed spot (1800 twips into the window, the same spot
    // of the meter at every DPI) is no longer under the pointer. The next move brings it
    // back, wherever the pointer has got to.
    for (const int pointer : {2160, 2200, 2090}) {
        // At 120 DPI with the pointer at 2160 and the window at 2030, x is 130 * 12 = 1560, which
        // is 240 short of the press point. That is 20 pixels, or 300 system twips, so the window
        // goes from 30450 to 30150.
        const float x = PointerX(pointer, left, c.sizeFactor);
        left = LeftOf(drag.MouseMove(kLeftButton, x, 750.0f, 2715, 1335, left, 3000.0f, after));
        // The press point in system twips: 1800 at 12 a pixel is 150 pixels, so 2250. Added to
        // 30150 this gives 32400, which is pixel 2160 times 15.
        const float spot = Rescaled(drag.PressX(), c.sizeFactor, kSystem);
        EXPECT_EQ(left + spot, static_cast<float>(pointer) * kSystem)
            << c.dpi << " DPI, pointer at " << pointer;
    }
}

// With equal factors the distance needs no conversion. The fractions 333.5 and 99.75 are compared
// exactly, so a rounding error from going through pixels and back would be noticed.
TEST_P(DragAcrossADpiChange, OnOneMonitorThePointersTwipsAreTheWay) {
    // At any DPI, a window whose DPI is the system's moves by the twips the pointer moved.
    const float f = GetParam().sizeFactor;
    DragState drag;
    drag.MouseDown(kLeftButton, 1000.0f, 500.0f, 2715.0f, 1335.0f);
    const MoveAction action = drag.MouseMove(kLeftButton, 1333.5f, 400.25f, 2715, 1335, 9085.5f,
                                             3000.0f, WindowFactors{{f, f}, {f, f}});
    EXPECT_EQ(std::get<MoveTo>(action).left, 9085.5f + 333.5f);
    EXPECT_EQ(std::get<MoveTo>(action).top, 3000.0f - 99.75f);
}

INSTANTIATE_TEST_SUITE_P(Dpis, DragAcrossADpiChange,
                         ::testing::Values(AcrossCase{120, 12.0f}, AcrossCase{144, 10.0f},
                                           AcrossCase{192, 7.5f}),
                         [](const auto& info) { return std::to_string(info.param.dpi) + "Dpi"; });

} // namespace
} // namespace skein::meter
