// The picture box: drawing on its persistent image, painting the screen from it, resizing
// it, its mouse events and cursor, and the transparent labels over it.
#include "forms/picture_box_win.h"

#include "base/testing/print_fields.h"
#include "forms/do_events_win.h"
#include "forms/label_win.h"
#include "forms/screen_win.h"
#include "testing/test_form_win.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace skein::forms {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Members are built in the order declared and destroyed in reverse, so the form outlives the
// picture on it and the app outlives both. Keep that order when adding a member that refers to
// another.
class PictureBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A twip is 1/1440 inch, so at 96 DPI a pixel is 1440 / 96 = 15 twips. The tests divide by
        // 15 throughout; at another DPI this assertion fails and the test body is not run.
        ASSERT_EQ(Screen::TwipsPerPixelX(), 15.0f) << "the pixel values assume 96 DPI";
        form.Show();
        // Handles the messages that showing the form has queued before a test draws or captures
        // anything.
        DoEvents();
    }
    App app{"SkeinLightPictureTest"};
    test::TestForm form{app};
    // 100 x 100 pixels at 10, 10.
    PictureBox picture{form, {{150, 150, 1500, 1500}, kWhite, 0, false}};
};

TEST_F(PictureBoxTest, ImageCoversTheBoxAndStartsInBackColor) {
    EXPECT_EQ(picture.ImageWidth(), 100);
    EXPECT_EQ(picture.ImageHeight(), 100);
    EXPECT_EQ(picture.Width(), 1500.0f);
    EXPECT_EQ(picture.Height(), 1500.0f);
    EXPECT_EQ(picture.TwipsPerPixelX(), 15.0f);
    EXPECT_EQ(picture.TwipsPerPixelY(), 15.0f);
    EXPECT_EQ(picture.ImagePixel(0, 0), kWhite);
    EXPECT_EQ(picture.ImagePixel(99, 99), kWhite);
    // The valid columns are 0 to 99, so 100 is the first one outside and reads as CLR_INVALID, not
    // as a colour.
    EXPECT_EQ(picture.ImagePixel(100, 0), CLR_INVALID);
}

TEST_F(PictureBoxTest, LineDrawsOnePixelWideInForeColorWithoutItsEndPoint) {
    picture.SetForeColor(kRed);
    picture.Line(150, 1500, 150, 750); // x 10, from y 100 (below the image) up to y 50
    // The start at y 100 lies just below the last row, so the first visible pixel is row 99. Row
    // 50 is the end point and is left out of the loop, since a GDI line stops short of it.
    for (int y = 51; y < 100; ++y)
        EXPECT_EQ(picture.ImagePixel(10, y), kRed) << y;
    EXPECT_EQ(picture.ImagePixel(10, 50), kWhite) << "end point";
    EXPECT_EQ(picture.ImagePixel(9, 75), kWhite);
    EXPECT_EQ(picture.ImagePixel(11, 75), kWhite);
    EXPECT_EQ(picture.ImagePixel(10, 80), kRed);
}

TEST_F(PictureBoxTest, LineTwipsRoundToPixelsHalvesToEven) {
    picture.SetForeColor(kBlue);
    picture.Line(22.5f, 0, 22.5f, 1500); // 1.5 px -> column 2
    picture.Line(52.5f, 0, 52.5f, 1500); // 3.5 px -> column 4
    // This line tells halves-to-even from halves-up: 0.5 would land on row 1 if halves went up,
    // while 1.5 and 3.5 give 2 and 4 under either rule.
    picture.Line(1500, 7.5f, 0, 7.5f);   // 0.5 px -> row 0
    EXPECT_EQ(picture.ImagePixel(2, 50), kBlue);
    EXPECT_EQ(picture.ImagePixel(1, 50), kWhite);
    EXPECT_EQ(picture.ImagePixel(3, 50), kWhite);
    EXPECT_EQ(picture.ImagePixel(4, 50), kBlue);
    EXPECT_EQ(picture.ImagePixel(50, 0), kBlue);
    EXPECT_EQ(picture.ImagePixel(50, 1), kWhite);
}

TEST_F(PictureBoxTest, ColourWithASetHighByteDrawsItsThreeLowBytes) {
    // A COLORREF holds red in its lowest byte, so the low three bytes 0x0000FF are pure red once
    // the high byte 0x01 is dropped.
    picture.SetForeColor(0x010000FF); // would be a palette index to GDI
    picture.Line(0, 300, 1500, 300);
    // 300 twips / 15 is row 20, and column 50 is the middle of the line, clear of both ends.
    EXPECT_EQ(picture.ImagePixel(50, 20), kRed);
}

TEST_F(PictureBoxTest, ClsErasesToBackColor) {
    picture.SetForeColor(kRed);
    picture.Line(0, 300, 1500, 300);
    picture.Cls();
    EXPECT_EQ(picture.ImagePixel(50, 20), kWhite);
}

TEST_F(PictureBoxTest, NewBackColorClearsTheImageToIt) {
    picture.SetForeColor(kRed);
    picture.Line(0, 300, 1500, 300);
    // No Cls follows: setting the colour has to erase the red line by itself, and the pixel read
    // at row 20 shows that it did.
    picture.SetBackColor(kBlue);
    EXPECT_EQ(picture.BackColor(), kBlue);
    EXPECT_EQ(picture.ImagePixel(50, 20), kBlue);
    EXPECT_EQ(picture.ImagePixel(0, 0), kBlue);
}

TEST_F(PictureBoxTest, ScreenShowsTheImageAndKeepsItAcrossARepaint) {
    picture.SetForeColor(kRed);
    picture.Line(0, 300, 1500, 300); // row 20
    // Drawn through the DC directly, as the graph's scroll does: shown at the refresh.
    BitBlt(picture.hDC(), 0, 0, 100, 100, picture.hDC(), 1, 0, SRCCOPY);
    // Set after the shift, so it stays at column 99. The red row spans the whole width, so moving
    // it one pixel left does not change what is seen at column 50.
    SetPixel(picture.hDC(), 99, 99, kBlue);
    picture.Refresh();
    {
        const test::ScreenCapture shown = test::CaptureClient(picture.hWnd());
        EXPECT_EQ(shown.Pixel(50, 20), kRed);
        EXPECT_EQ(shown.Pixel(50, 21), kWhite);
        EXPECT_EQ(shown.Pixel(99, 99), kBlue);
    }
    // The system asks for a full repaint (as after being uncovered): the image is the same.
    RedrawWindow(picture.hWnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // RDW_UPDATENOW has the paint handled before RedrawWindow returns, so the screen can be
    // captured at once without running the message loop.
    const test::ScreenCapture again = test::CaptureClient(picture.hWnd());
    EXPECT_EQ(again.Pixel(50, 20), kRed);
    EXPECT_EQ(again.Pixel(99, 99), kBlue);
    EXPECT_EQ(picture.ImagePixel(50, 20), kRed);
}

TEST_F(PictureBoxTest, ResizingKeepsTheContentAndFillsWhatIsNewWithBackColor) {
    SetPixel(picture.hDC(), 5, 5, kRed);
    SetPixel(picture.hDC(), 99, 99, kRed);
    // 3000 / 15 = 200 and 750 / 15 = 50: the box grows in width and shrinks in height in one move,
    // so content is kept, added and cut off at the same time.
    picture.Move(150, 150, 3000, 750); // 200 x 50
    EXPECT_EQ(picture.ImageWidth(), 200);
    EXPECT_EQ(picture.ImageHeight(), 50);
    EXPECT_EQ(picture.ImagePixel(5, 5), kRed);
    // Column 150 did not exist in the 100 pixel wide image, so it can only come from the fill.
    EXPECT_EQ(picture.ImagePixel(150, 25), kWhite);
    picture.Move(150, 150, 1500, 1500);
    // Pixel (5, 5) was inside both sizes and survives both moves. Row 99 was lost at height 50, so
    // growing back gives it the back colour and not its old red.
    EXPECT_EQ(picture.ImagePixel(5, 5), kRed);
    EXPECT_EQ(picture.ImagePixel(99, 99), kWhite) << "cut off while the box was shorter";
}

// One call of a mouse handler: kind is 'D' for down, 'M' for move and 'U' for up. The defaulted
// comparison takes in every field, the floats exactly, which works because the expected twips are
// whole or half numbers.
struct MouseEvent {
    char kind;
    std::int16_t button;
    std::int16_t shift;
    float x;
    float y;
    // Read inside the handler, since the capture may have changed again by the time the test looks
    // at it.
    HWND captureDuringHandler;
    bool operator==(const MouseEvent&) const = default;
};

class PictureBoxMouse : public PictureBoxTest {
  protected:
    void SetUp() override {
        PictureBoxTest::SetUp();
        // Makes one handler for each kind. The inner lambda copies kind, which would be gone once
        // record returns, and reaches the events through this.
        auto record = [this](char kind) {
            return [this, kind](std::int16_t b, std::int16_t s, float x, float y) {
                events.push_back({kind, b, s, x, y, GetCapture()});
            };
        };
        picture.OnMouseDown = record('D');
        picture.OnMouseMove = record('M');
        picture.OnMouseUp = record('U');
    }
    // SendMessage returns only after the window has handled the message, so the events are
    // recorded when Send returns. MAKELPARAM keeps the low 16 bits of each coordinate, so a
    // negative one arrives intact only if it is read back as signed.
    void Send(UINT msg, WPARAM keys, int x, int y) {
        SendMessageA(picture.hWnd(), msg, keys, MAKELPARAM(x, y));
    }
    std::vector<MouseEvent> events;
};

// For a press or release, button is the one that changed; for a move, it is the sum of those held.
// The move therefore reports 1 + 2 = 3 for the buttons and 1 + 2 = 3 for Shift with Ctrl.
TEST_F(PictureBoxMouse, ReportsButtonBitsShiftAndSignedTwipsAndHoldsTheMouseUntilTheLastRelease) {
    HWND box = picture.hWnd();
    // In twips this is -3 * 15 = -45 and 7 * 15 = 105. Read as unsigned, -3 would become 65533
    // pixels.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, -3, 7); // left of the box: x is negative
    Send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 4, -2);
    Send(WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL, 200, 300);
    // On a release, the keys list what is still down. MK_RBUTTON is among them, so the box must
    // keep the capture.
    Send(WM_LBUTTONUP, MK_RBUTTON, 10, 10);
    EXPECT_EQ(GetCapture(), box) << "the right button is still held";
    Send(WM_RBUTTONUP, 0, 11, 12);
    Send(WM_MOUSEMOVE, 0, 1, 1);
    const std::vector<MouseEvent>
        expected = {{'D', 1, 0, -45, 105, box},     {'D', 2, 0, 60, -30, box},
                    {'M', 3, 3, 3000, 4500, box},   {'U', 1, 0, 150, 150, box},
                    {'U', 2, 0, 165, 180, nullptr}, // released before the handler runs
                    {'M', 0, 0, 15, 15, nullptr}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PictureBoxMouse, MiddleButtonIsFour) {
    Send(WM_MBUTTONDOWN, MK_MBUTTON, 1, 1);
    // The left button appears here without a press message of its own: the box has to go by the
    // flags of each message, not by the presses it has seen.
    Send(WM_MOUSEMOVE, MK_MBUTTON | MK_LBUTTON, 2, 2);
    Send(WM_MBUTTONUP, MK_LBUTTON, 3, 3);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].button, 4);
    EXPECT_EQ(events[1].button, 5);
    EXPECT_EQ(events[2].button, 4);
    EXPECT_EQ(GetCapture(), picture.hWnd()) << "the left button is still down";
    // Nothing is held after this, so the capture is let go before the fixture is torn down.
    Send(WM_LBUTTONUP, 0, 3, 3);
}

TEST_F(PictureBoxMouse, ClickIsALeftPressAndReleaseOverTheBox) {
    int clicks = 0;
    picture.OnClick = [&] { ++clicks; };
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
    Send(WM_LBUTTONUP, 0, 6, 6);
    EXPECT_EQ(clicks, 1);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
    // The box is 100 pixels wide, so x 500 is well outside it. The capture still brings the
    // release to the box, which must then tell by the position that it is no click.
    Send(WM_LBUTTONUP, 0, 500, 6); // released outside
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 5, 5);
    Send(WM_RBUTTONUP, 0, 6, 6);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PictureBoxMouse, AnotherWindowTakingTheMouseIsACaptureLostAndTheLateReleaseNoClick) {
    int lost = 0;
    int clicks = 0;
    picture.OnCaptureLost = [&] { ++lost; };
    picture.OnClick = [&] { ++clicks; };
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
    Send(WM_LBUTTONUP, 0, 6, 6);
    EXPECT_EQ(lost, 0) << "the box's own release is no loss";
    EXPECT_EQ(clicks, 1);

    Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
    ASSERT_EQ(GetCapture(), picture.hWnd());
    // Windows tells the old holder of the capture at once, within SetCapture, so the loss can be
    // checked on the next line without running messages.
    SetCapture(form.hWnd()); // as a menu or a dialog takes it
    EXPECT_EQ(lost, 1);
    ReleaseCapture();
    EXPECT_EQ(lost, 1) << "the box did not hold it any more";
    // The position is over the box, so only the lost capture can keep this from being a click.
    Send(WM_LBUTTONUP, 0, 6, 6);
    EXPECT_EQ(clicks, 1) << "the press was not kept to the release";
}

// Every WM_CONTEXTMENU the thread's windows are sent, and to which.
std::vector<HWND>* g_contextMenus = nullptr;
// A WH_CALLWNDPROC hook sees messages sent to a window before its procedure does. It gets no
// context pointer, so the list is reached through the global, which is null while nothing is
// collected.
LRESULT CALLBACK SeeContextMenus(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && g_contextMenus && sent->message == WM_CONTEXTMENU)
        g_contextMenus->push_back(sent->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(PictureBoxMouse, ARightReleaseIsAMouseUpAndNeverAContextMenu) {
    form.Load();
    int keyboardMenus = 0;
    form.OnContextMenu = [&] { ++keyboardMenus; };
    std::vector<HWND> contextMenus;
    g_contextMenus = &contextMenus;
    // A null module with the current thread's id limits the hook to this thread, where both the
    // box and the form live.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &SeeContextMenus, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);

    Send(WM_RBUTTONDOWN, MK_RBUTTON, 5, 5);
    Send(WM_RBUTTONUP, 0, 6, 6);
    // A copy taken now separates the box's menus from the one the form's right click adds to the
    // same list below.
    const std::vector<HWND> fromTheBox = contextMenus;
    // The form's own area, outside the box: the system makes its WM_CONTEXTMENU, which
    // the form leaves alone.
    SendMessageA(form.hWnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(150, 5));
    // x 150 is right of the box, which covers columns 10 to 109 of the form. The default handling
    // of this release sends WM_CONTEXTMENU, which shows that the hook works and that the empty
    // list from the box means something.
    SendMessageA(form.hWnd(), WM_RBUTTONUP, 0, MAKELPARAM(150, 5));

    // The hook and the global go before the next ASSERT, which may leave the test early:
    // contextMenus is a local, and the global must not point to it after that.
    UnhookWindowsHookEx(hook);
    g_contextMenus = nullptr;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, 'U');
    EXPECT_EQ(events[1].button, kRightButton);
    EXPECT_TRUE(fromTheBox.empty()) << "the box's right release made a WM_CONTEXTMENU";
    EXPECT_EQ(contextMenus, std::vector<HWND>{form.hWnd()}) << "the hook sees the system's";
    EXPECT_EQ(keyboardMenus, 0) << "a mouse WM_CONTEXTMENU raises nothing";
}

TEST_F(PictureBoxMouse, TwipsCountFromTheTwipsTheCornerIsKeptAtNotFromItsPixel) {
    // The form and the box each kept between two pixels: the pointer's twips are measured
    // from where the box's corner lies in twips, so a drag adding them to a place moves it
    // by the twips the pointer moved.
    struct Case {
        float formLeft, formTop, boxLeft, boxTop;
        float x, y; // at pixel (4, 6) of the box
    };
    // Pixel (4, 6) is 60, 90 twips from the pixel the corner is drawn at. A form at 4507.5 is
    // drawn at pixel 300, or 4500, so the true corner lies 7.5 further right and x is 60 - 7.5 =
    // 52.5. At 4522.5 it is drawn at 302, or 4530, and x is 60 + 7.5 = 67.5. In the last case both
    // offsets add up: 60 - 15 = 45 and 90 - 10 = 80.
    const Case cases[] = {
        {4500, 4500, 150, 150, 60, 90},             // whole pixels
        {4507.5f, 4500, 150, 150, 52.5f, 90},       // 300.5 shows at 300
        {4522.5f, 4522.5f, 150, 150, 67.5f, 97.5f}, // 301.5 shows at 302
        {4507.5f, 4505, 157.5f, 155, 45, 80},       // both: 300.5 at 300 and 10.5 at 10; 5 + 5 up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.formLeft) + "," + std::to_string(c.formTop) + " / " +
                     std::to_string(c.boxLeft) + "," + std::to_string(c.boxTop));
        form.Move(c.formLeft, c.formTop, form.Width(), form.Height());
        picture.Move(c.boxLeft, c.boxTop, picture.Width(), picture.Height());
        // Cleared after the moves, so that only the three messages below are counted for this
        // case.
        events.clear();
        Send(WM_LBUTTONDOWN, MK_LBUTTON, 4, 6);
        Send(WM_MOUSEMOVE, MK_LBUTTON, 4, 6);
        Send(WM_LBUTTONUP, 0, 4, 6);
        ASSERT_EQ(events.size(), 3u);
        for (const MouseEvent& e : events) {
            EXPECT_EQ(e.x, c.x) << e.kind;
            EXPECT_EQ(e.y, c.y) << e.kind;
        }
    }
}

TEST_F(PictureBoxTest, MousePointerChoosesTheCursorOverTheClientArea) {
    // Asks as the system does when the pointer moves over the window: the low word is the hit-test
    // result, the high word the mouse message. TRUE says the cursor has been set and the default
    // handling must not replace it.
    auto setCursor = [&] {
        return SendMessageA(picture.hWnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(picture.hWnd()),
                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    };
    picture.SetMousePointer(MousePointer::SizeNWSE);
    EXPECT_EQ(setCursor(), TRUE);
    // With a null instance, LoadCursor returns the shared system cursor, so comparing the handles
    // is enough.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZENWSE));
    picture.SetMousePointer(MousePointer::Default);
    EXPECT_EQ(setCursor(), TRUE);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(PictureBoxTest, ALabelThatTakesClicksShowsItsPointer) {
    LabelDesign design{"link", {300, 300, 600, 210}, kBlue};
    design.pointer = MousePointer::Hand;
    Label link{picture, design};
    // An empty handler will do: having one is what makes the label take clicks.
    link.OnClick = [] {};
    // Starts from another cursor, so the hand found below must have been set by the label.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(SendMessageA(link.hWnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(link.hWnd()),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
}

TEST_F(PictureBoxTest, AGradientTargetIsThePictureItself) {
    // Draws and erases through the base reference but reads through the picture, so both have to
    // work on the same image.
    GradientTarget& target = picture;
    SetPixel(target.hDC(), 3, 3, kRed);
    EXPECT_EQ(picture.ImagePixel(3, 3), kRed);
    target.Cls();
    EXPECT_EQ(picture.ImagePixel(3, 3), kWhite);
    EXPECT_EQ(target.Width(), 1500.0f);
}

class LabelOverPicture : public PictureBoxTest {
  protected:
    // Not sized to its text, so most of it is background: 100 x 20 pixels at 0, 40.
    Label label{picture, {"i", {0, 600, 1500, 300}, kGreen, Alignment::LeftJustify, false, true}};

    // The capture is of the picture, not the label, so the label's area is rows 40 to 59 and
    // columns 0 to 99. Each comparison adds 1 for a pixel of another colour, which here means
    // text.
    int PixelsNotIn(const test::ScreenCapture& shown, COLORREF background) const {
        int count = 0;
        for (int y = 40; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                count += shown.Pixel(x, y) != background;
        return count;
    }
};

TEST_F(LabelOverPicture, ShowsThePictureUnderItsTextAndFollowsTheImageOnRefresh) {
    picture.SetBackColor(kRed);
    picture.Refresh();
    {
        const test::ScreenCapture shown = test::CaptureClient(picture.hWnd());
        EXPECT_EQ(shown.Pixel(90, 50), kRed) << "transparent: the image shows through";
        EXPECT_GT(PixelsNotIn(shown, kRed), 0) << "and the text is drawn";
    }
    // A second colour shows that the label does not keep the background it was first painted with:
    // it would still be red at (90, 50).
    picture.SetBackColor(kBlue);
    picture.Refresh();
    const test::ScreenCapture shown = test::CaptureClient(picture.hWnd());
    EXPECT_EQ(shown.Pixel(90, 50), kBlue);
    EXPECT_EQ(shown.Pixel(90, 30), kBlue);
}

TEST_F(LabelOverPicture, LetsTheMouseThroughUnlessItHasAClickHandler) {
    POINT inside{50, 50};
    // WM_NCHITTEST carries screen coordinates, unlike the mouse messages further down. Pixel (50,
    // 50) of the picture is within the label's rows 40 to 59.
    ClientToScreen(picture.hWnd(), &inside);
    auto hitTest = [&] {
        return SendMessageA(label.hWnd(), WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y));
    };
    // HTTRANSPARENT makes the system offer the mouse to the window beneath in the same thread,
    // which lets the picture have its mouse events under the label.
    EXPECT_EQ(hitTest(), HTTRANSPARENT);
    int clicks = 0;
    label.OnClick = [&] { ++clicks; };
    EXPECT_EQ(hitTest(), HTCLIENT);
    SendMessageA(label.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(label.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(clicks, 1);
}

// A press on a label that takes clicks, then something between it and the release.
struct LabelPressCase {
    const char* what;
    bool captureTaken; // by another window (a menu, a dialog, another program), then given up
    int releaseX;      // pixels in the label, 100 wide
    int clicks;
};
void PrintTo(const LabelPressCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what);
}

// LabelOverPicture is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LabelPress : public LabelOverPicture, public ::testing::WithParamInterface<LabelPressCase> {};

TEST_P(LabelPress, ClicksOnlyWhenItKeptTheMouseFromPressToReleaseOverIt) {
    const LabelPressCase& c = GetParam();
    int clicks = 0;
    label.OnClick = [&] { ++clicks; };
    SendMessageA(label.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ASSERT_EQ(GetCapture(), label.hWnd());
    if (c.captureTaken) {
        SetCapture(form.hWnd());
        // The capture is free again at the release, so the label cannot tell the loss by who holds
        // it then; it has to have noticed when it was taken.
        ReleaseCapture();
    }
    SendMessageA(label.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(c.releaseX, 2));
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(GetCapture(), nullptr);
    // The next press and release over it click as ever.
    SendMessageA(label.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(label.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(clicks, c.clicks + 1);
}

// The label covers columns 0 to 99, so 99 is the last that clicks and 100 the first that does not.
// The names become parts of the test names, which must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LabelPress,
                         ::testing::Values(LabelPressCase{"ReleasedOverIt", false, 3, 1},
                                           LabelPressCase{"ReleasedBesideIt", false, 100, 0},
                                           LabelPressCase{"ReleasedAtItsLastPixel", false, 99, 1},
                                           LabelPressCase{"MouseTakenMeanwhile", true, 3, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PictureBoxTest, AutoSizedLabelFollowsItsTextAlsoWhenSetFromOutside) {
    Label label{picture, {"0 Kb", {300, 300, 330, 210}, kGreen}};
    const float narrow = label.Width();
    EXPECT_GT(narrow, 0.0f);
    EXPECT_EQ(label.Left(), 300.0f);
    const char longer[] = "D:123456kb";
    // Sets the text by message, past SetCaption, so the label has to resize in its handling of
    // WM_SETTEXT.
    SendMessageA(label.hWnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(longer));
    EXPECT_EQ(label.Caption(), longer);
    EXPECT_GT(label.Width(), narrow);
    EXPECT_EQ(label.Left(), 300.0f) << "the left edge stays";
    label.SetCaption("0 Kb");
    // Exactly equal, since the same text in the same font measures the same: the label shrinks
    // back as well as grows.
    EXPECT_EQ(label.Width(), narrow);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(label.hWnd(), WM_GETFONT, 0, 0)),
              form.LabelFont().get());
}

TEST_F(PictureBoxTest, LabelFontIsArialEightPointQuarterAtTheScreenDpi) {
    LOGFONTA lf{};
    ASSERT_NE(GetObjectA(form.LabelFont().get(), sizeof lf, &lf), 0);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // A negative lfHeight asks for the height of the characters without the internal leading: 8.25
    // * 96 / 72 = 11 pixels.
    EXPECT_EQ(lf.lfHeight, -11); // 8.25 pt at 96 DPI
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_FALSE(lf.lfItalic);
}

} // namespace
} // namespace skein::forms
