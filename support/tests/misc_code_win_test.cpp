/*
 * Paints gradients on a bitmap in memory and reads the pixels back, then sets the transparency of
 * a real window and reads its style and alpha back. PaintGradient clears its target once and then
 * fills the rounded pixel rectangle, while GradientRect fills a rectangle given directly; both
 * draw through the function held by Msimg32Functions and fill nothing when it is null. Cls paints
 * a single known background colour, so a pixel still in that colour was not filled.
 */
#include "support/misc_code_win.h"

#include "base/dib_win.h"
#include "base/handles_win.h"
#include "base/testing/print_fields.h"
#include "testing/gui_counts_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

namespace skein {
namespace {

constexpr COLORREF kBackground = RGB(0x12, 0x34, 0x56);

// A bare 32-bit bitmap in a memory DC standing in for the picture box's persistent image.
class BitmapTarget final : public forms::GradientTarget {
  public:
    // Members are initialised in the order they are declared, not the order written here, so dc_
    // and bitmap_ must stay declared ahead of selection_, which selects the one into the other.
    // The size in twips is independent of the bitmap's, which lets a test claim 3e38 twips on a 40
    // x 40 bitmap.
    BitmapTarget(int widthPixels, int heightPixels, float widthTwips, float heightTwips)
        : width_(widthPixels), height_(heightPixels), widthTwips_(widthTwips),
          heightTwips_(heightTwips), dc_(CreateCompatibleDC(nullptr)),
          bitmap_(NewDib32(nullptr, widthPixels, heightPixels).bitmap),
          selection_(dc_.get(), bitmap_.get()) {
        Cls();
        // The constructor's own Cls must not count: the tests expect clears to be exactly 1 after
        // one paint.
        clears = 0;
    }

    void Cls() override {
        ++clears;
        // FillRect leaves out the right and bottom edges, so a rectangle ending at width_ and
        // height_ covers the bitmap exactly.
        const RECT all{0, 0, width_, height_};
        unique_hbrush brush(CreateSolidBrush(kBackground));
        FillRect(dc_.get(), &all, brush.get());
        MoveToEx(dc_.get(), 0, 0, nullptr);
    }
    float Width() const override { return widthTwips_; }
    float Height() const override { return heightTwips_; }
    HDC hDC() const override { return dc_.get(); }
    float TwipsPerPixelX() const override { return 15.f; }
    float TwipsPerPixelY() const override { return 15.f; }

    COLORREF Pixel(int x, int y) const { return GetPixel(dc_.get(), x, y); }
    // Both creation calls report failure as a null handle. Without this check a failed setup would
    // show up only as wrong pixels.
    bool IsValid() const { return dc_ && bitmap_; }

    int clears = 0;

  private:
    int width_;
    int height_;
    float widthTwips_;
    float heightTwips_;
    unique_hdc dc_;
    unique_hbitmap bitmap_;
    select_scope selection_; // released before the bitmap and the DC
};

// How far a colour is from another, in the largest channel difference.
int Distance(COLORREF a, COLORREF b) {
    // The channel bytes are promoted to int before the subtraction, so a negative difference
    // survives until abs: 0x10 - 0x20 is -16 and counts as 16.
    const int r = std::abs(GetRValue(a) - GetRValue(b));
    const int g = std::abs(GetGValue(a) - GetGValue(b));
    const int bl = std::abs(GetBValue(a) - GetBValue(b));
    return std::max(r, std::max(g, bl));
}

// In a COLORREF red is the lowest byte and blue the third, the reverse of the usual RRGGBB
// notation.
constexpr std::int32_t kRed = 0x000000FF;
constexpr std::int32_t kBlue = 0x00FF0000;

class PaintGradientTest : public ::testing::Test {
  protected:
    // 2685 x 1185 twips at 15 twips per pixel: the rectangle (0, 0)-(179, 79), on a bitmap
    // with room beyond it to show where the fill stops.
    BitmapTarget target{200, 100, 2685.f, 1185.f};
    // From the system folder, as the program loads it.
    const Msimg32Functions msimg32;
};

TEST_F(PaintGradientTest, VerticalFillsTheRoundedRectangleStartAtTopEndAtBottom) {
    ASSERT_TRUE(target.IsValid());
    // The end colour comes before the start colour in the argument list: kRed, passed second,
    // appears in row 0, and kBlue is approached at the bottom.
    PaintGradient(target, kBlue, kRed, true, msimg32);
    EXPECT_EQ(target.clears, 1);
    for (int x : {0, 90, 178}) {
        EXPECT_EQ(target.Pixel(x, 0), static_cast<COLORREF>(kRed)) << x;
        // The last row of 79 lies within one step (255 / 79) of the end colour.
        EXPECT_LE(Distance(target.Pixel(x, 78), kBlue), 255 / 79 + 1) << x;
        // The rectangle's bottom and right edges are exclusive. With a height of 79 the last
        // filled row is 78, and row 79 must still show the background.
        EXPECT_EQ(target.Pixel(x, 79), kBackground) << x;
    }
    for (int y : {0, 40, 78}) {
        EXPECT_NE(target.Pixel(178, y), kBackground) << y;
        EXPECT_EQ(target.Pixel(179, y), kBackground) << y;
    }
    // Rows change from top to bottom, columns do not.
    EXPECT_EQ(target.Pixel(0, 40), target.Pixel(178, 40));
    // Rows 20 and 60 must differ, or a flat fill could pass the comparison of columns above.
    EXPECT_NE(target.Pixel(0, 20), target.Pixel(0, 60));
}

TEST_F(PaintGradientTest, HorizontalFillsStartAtLeftEndAtRight) {
    PaintGradient(target, kBlue, kRed, false, msimg32);
    for (int y : {0, 40, 78}) {
        EXPECT_EQ(target.Pixel(0, y), static_cast<COLORREF>(kRed)) << y;
        // The last of the 179 columns is 178. One step is 255 / 179, which is 1 in integers, so a
        // distance of up to 2 is accepted.
        EXPECT_LE(Distance(target.Pixel(178, y), kBlue), 255 / 179 + 1) << y;
    }
    EXPECT_EQ(target.Pixel(90, 0), target.Pixel(90, 78));
    EXPECT_NE(target.Pixel(40, 0), target.Pixel(140, 0));
}

TEST_F(PaintGradientTest, ErasesWhatWasDrawnBeforeFilling) {
    // The pixel (190, 90) lies outside the 179 x 79 fill, so only the clearing of the whole
    // surface can bring its background back.
    SetPixel(target.hDC(), 190, 90, RGB(0, 0, 0));
    PaintGradient(target, kBlue, kRed, true, msimg32);
    EXPECT_EQ(target.Pixel(190, 90), kBackground);
}

TEST_F(PaintGradientTest, HighByteOfAColourIsIgnored) {
    // With the high byte dropped, the start colour 0x8000000F is a dark red of 0x0F and the end
    // colour 0x80FFFFFF is white.
    PaintGradient(target, static_cast<std::int32_t>(0x80FFFFFFu),
                  static_cast<std::int32_t>(0x8000000Fu), true, msimg32);
    EXPECT_EQ(target.Pixel(0, 0), RGB(0x0F, 0, 0));
    EXPECT_LE(Distance(target.Pixel(0, 78), RGB(0xFF, 0xFF, 0xFF)), 255 / 79 + 1);
}

TEST_F(PaintGradientTest, RepeatedPaintingLeavesNoGdiObjectBehind) {
    PaintGradient(target, kBlue, kRed, true, msimg32); // anything allocated once, allocated now
    const std::size_t before = forms::test::GdiObjectCount();
    // The colour changes on each pass and the direction alternates, so both fill directions are
    // covered. A single object left behind per paint would raise the count by 2000.
    for (int i = 0; i < 2000; ++i)
        PaintGradient(target, kBlue + i, kRed, (i & 1) != 0, msimg32);
    EXPECT_EQ(forms::test::GdiObjectCount(), before);
}

struct EmptyCase {
    float width;
    float height;
};
void PrintTo(const EmptyCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.width, c.height);
}

class EmptyTargetTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyTargetTest, IsOnlyCleared) {
    BitmapTarget target(40, 40, GetParam().width, GetParam().height);
    // The black pixel proves that the clearing took place: the constructor had already set the
    // background, so without it an untouched surface would pass too.
    SetPixel(target.hDC(), 0, 0, RGB(0, 0, 0));
    PaintGradient(target, kBlue, kRed, true, Msimg32Functions());
    EXPECT_EQ(target.clears, 1);
    for (int x : {0, 5, 39})
        for (int y : {0, 5, 39})
            EXPECT_EQ(target.Pixel(x, y), kBackground) << x << "," << y;
}

// The zero sides and 7 / 15 = 0.47 give a rectangle with no area, and 3e38 gives no rectangle. 450
// twips are 30 pixels, so the points at 0 and 5 would be inside a fill that wrongly took place.
INSTANTIATE_TEST_SUITE_P(Cases, EmptyTargetTest,
                         ::testing::Values(EmptyCase{0.f, 450.f}, EmptyCase{450.f, 0.f},
                                           EmptyCase{7.f, 7.f}, EmptyCase{3e38f, 450.f}));

// Without msimg32, or with a library that has no GradientFill, a paint only clears: no
// crash, and the surface shows its background colour.
struct MissingCase {
    const char* what;
    LibraryLoader loader;
};
void PrintTo(const MissingCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what);
}

class MissingGradientFillTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingGradientFillTest, PaintingOnlyClears) {
    const Msimg32Functions msimg32(GetParam().loader);
    // Either way of failing, no module or a module without the export, must end in the same null
    // pointer, which is what the drawing code has to cope with.
    EXPECT_EQ(msimg32.gradientFill, nullptr);
    BitmapTarget target(200, 100, 2685.f, 1185.f);
    SetPixel(target.hDC(), 90, 40, RGB(0, 0, 0));
    PaintGradient(target, kBlue, kRed, true, msimg32);
    EXPECT_EQ(target.clears, 1);
    for (int x : {0, 90, 178})
        for (int y : {0, 40, 78})
            EXPECT_EQ(target.Pixel(x, y), kBackground) << x << "," << y;
    // GradientRect is also called directly, so that its own handling of the null function is
    // tested and not only that of PaintGradient.
    GradientRect(target.hDC(), RECT{10, 10, 20, 30}, kRed, kRed, true, msimg32);
    EXPECT_EQ(target.Pixel(10, 10), kBackground);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingGradientFillTest,
    ::testing::Values(MissingCase{"no library", [](const wchar_t*) { return unique_hmodule{}; }},
                      // A system library that exports no GradientFill.
                      MissingCase{
                          "no function",
                          [](const wchar_t*) { return LoadFromSystemFolder(L"version.dll"); }}),
    [](const ::testing::TestParamInfo<MissingCase>& info) {
        // A test name may hold only letters, digits and underscores, so the texts in `what`, which
        // contain spaces, cannot serve. The index follows the order of the cases above; reordering
        // them means changing this line too.
        return info.index == 0 ? std::string("NoLibrary") : std::string("NoFunction");
    });

TEST(Msimg32Functions, ComeFromTheSystemFolder) {
    const Msimg32Functions msimg32;
    ASSERT_TRUE(msimg32.library);
    EXPECT_NE(msimg32.gradientFill, nullptr);
    // GetModuleHandleW only looks up a module that is already loaded and takes no reference, so
    // the result needs no release. It is valid here because msimg32 still holds the library.
    EXPECT_EQ(msimg32.library.get(), GetModuleHandleW(L"msimg32.dll"));
}

TEST(GradientRect, FillsTheGivenRectangleOnly) {
    BitmapTarget target(50, 50, 750.f, 750.f);
    const Msimg32Functions msimg32;
    // Equal start and end colours make each filled pixel exactly kRed, so the edges can be checked
    // without a tolerance: 19 and 29 are the last column and row inside, 20 and 30 the first
    // outside.
    GradientRect(target.hDC(), RECT{10, 10, 20, 30}, kRed, kRed, true, msimg32);
    EXPECT_EQ(target.Pixel(10, 10), static_cast<COLORREF>(kRed));
    EXPECT_EQ(target.Pixel(19, 29), static_cast<COLORREF>(kRed));
    EXPECT_EQ(target.Pixel(9, 10), kBackground);
    EXPECT_EQ(target.Pixel(20, 10), kBackground);
    EXPECT_EQ(target.Pixel(10, 30), kBackground);
}

// ---- SetTransparency ------------------------------------------------------------------

class TransparencyTest : public ::testing::Test {
  protected:
    // Each test gets a new window with no extended style, so it starts out not layered. The window
    // is shown without being activated, which keeps the focus where it was.
    void SetUp() override {
        WNDCLASSW cls{};
        cls.lpfnWndProc = DefWindowProcW;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = L"SkeinSupportTransparencyTest";
        RegisterClassW(&cls); // a second registration fails harmlessly
        window.reset(CreateWindowExW(0, cls.lpszClassName, L"transparency", WS_POPUP, 10, 10, 100,
                                     50, nullptr, nullptr, cls.hInstance, nullptr));
        ASSERT_TRUE(window);
        ShowWindow(window.get(), SW_SHOWNOACTIVATE);
    }

    bool IsLayered() const {
        return (GetWindowLongW(window.get(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    }

    // The alpha in force, or -1 when the window has none.
    int Alpha() const {
        BYTE alpha = 0;
        DWORD flags = 0;
        // The call fails for a window with no layered attributes, and a window may have a colour
        // key without an alpha, so both are checked. -1 cannot be confused with a real alpha,
        // which is 0 to 255.
        if (!GetLayeredWindowAttributes(window.get(), nullptr, &alpha, &flags) ||
            !(flags & LWA_ALPHA))
            return -1;
        return alpha;
    }

    unique_hwnd window;
};

TEST_F(TransparencyTest, MakesTheWindowLayeredWithTheAlpha) {
    ASSERT_FALSE(IsLayered());
    SetTransparency(window.get(), 180);
    EXPECT_TRUE(IsLayered());
    EXPECT_EQ(Alpha(), 180);
}

TEST_F(TransparencyTest, OutOfRangeAlphaChangesNothing) {
    // On a plain window a refused value must not even add the layered style, so the range has to
    // be checked before the style is touched.
    SetTransparency(window.get(), -1);
    SetTransparency(window.get(), 256);
    EXPECT_FALSE(IsLayered());

    SetTransparency(window.get(), 180);
    SetTransparency(window.get(), -1);
    EXPECT_EQ(Alpha(), 180);
    SetTransparency(window.get(), 256);
    EXPECT_EQ(Alpha(), 180);
    // Cut down to a byte, this value and 256 would become 0 and -1 would become 255. An unchanged
    // 180 shows that they were refused and not truncated.
    SetTransparency(window.get(), std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(Alpha(), 180);
}

TEST_F(TransparencyTest, EndsOfTheRangeAreAcceptedAndTheStyleStays) {
    SetTransparency(window.get(), 0);
    EXPECT_EQ(Alpha(), 0);
    // Full opacity does not take the layered style away again.
    SetTransparency(window.get(), 255);
    EXPECT_TRUE(IsLayered());
    EXPECT_EQ(Alpha(), 255);
}

TEST_F(TransparencyTest, KeepsTheOtherExtendedStyles) {
    // This replaces the whole extended style. SetTransparency must then add its bit to what it
    // finds and not write WS_EX_LAYERED alone.
    SetWindowLongW(window.get(), GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    SetTransparency(window.get(), 100);
    EXPECT_EQ(GetWindowLongW(window.get(), GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_LAYERED),
              WS_EX_TOOLWINDOW | WS_EX_LAYERED);
}

// A null handle must not be taken for the desktop, and a handle whose window is gone must
// not reach another window: every window in sight keeps its style and its alpha.
TEST_F(TransparencyTest, NullOrStaleWindowChangesNoWindow) {
    // The alpha of 90 differs from the 180 passed below, so a call that reached this window by
    // mistake would show.
    SetTransparency(window.get(), 90);
    const HWND desktop = GetDesktopWindow();
    const LONG desktopStyle = GetWindowLongW(desktop, GWL_EXSTYLE);
    const LONG windowStyle = GetWindowLongW(window.get(), GWL_EXSTYLE);

    // A window is created and destroyed to obtain a handle that was once real. The counts below
    // are taken after its destruction, so they do not include it.
    HWND stale = CreateWindowExW(0, L"SkeinSupportTransparencyTest", L"stale", WS_POPUP, 0, 0, 10,
                                 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(stale, nullptr);
    DestroyWindow(stale);
    ASSERT_FALSE(IsWindow(stale));
    const std::size_t windows = forms::test::ThreadWindowCount();
    const std::size_t gdiObjects = forms::test::GdiObjectCount();

    for (const HWND none : {HWND{}, stale, reinterpret_cast<HWND>(ULONG_PTR{0xDEAD0})}) {
        SetTransparency(none, 180);
        EXPECT_EQ(GetWindowLongW(desktop, GWL_EXSTYLE), desktopStyle);
        EXPECT_EQ(GetWindowLongW(window.get(), GWL_EXSTYLE), windowStyle);
        EXPECT_EQ(Alpha(), 90);
        // Confirms that the handle value still belongs to no window, without which the checks
        // above would prove nothing.
        EXPECT_FALSE(IsWindow(none));
    }
    EXPECT_EQ(forms::test::ThreadWindowCount(), windows);
    EXPECT_EQ(forms::test::GdiObjectCount(), gdiObjects);
}

} // namespace
} // namespace skein
