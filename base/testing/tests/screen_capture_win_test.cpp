// The capture reads what the screen shows: a window painted one colour, read back pixel by
// pixel and saved as a BMP of its size.
#include "base/testing/screen_capture_win.h"

#include "base/handles_win.h"
#include "base/module_path_win.h"
#include "base/wide_text_win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace skein::test {
namespace {

constexpr COLORREF kPaint = RGB(10, 200, 30);
constexpr int kSide = 40;

// A top-level window filled with kPaint, shown at a known place of the screen.
class PaintedWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        brush_.reset(CreateSolidBrush(kPaint));
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = brush_.get();
        wc.lpszClassName = L"SkeinScreenCaptureTest";
        RegisterClassExW(&wc);
        window_.reset(CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE,
                                      100, 100, kSide, kSide, nullptr, nullptr, wc.hInstance,
                                      nullptr));
        ASSERT_TRUE(window_);
        UpdateWindow(window_.get());
        // Let the X server show it before the screen is read.
        for (int i = 0; i < 20; ++i) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
            Sleep(25);
        }
    }

    unique_hbrush brush_;
    unique_hwnd window_;
};

TEST_F(PaintedWindow, ClientAreaReadsAsPainted) {
    const ScreenCapture capture = ScreenCapture::ClientOf(window_.get());
    ASSERT_TRUE(capture.Valid());
    EXPECT_EQ(capture.Width(), kSide);
    EXPECT_EQ(capture.Height(), kSide);
    EXPECT_EQ(capture.Origin().x, 100);
    EXPECT_EQ(capture.Origin().y, 100);
    EXPECT_EQ(capture.Pixel(0, 0), kPaint);
    EXPECT_EQ(capture.Pixel(kSide - 1, kSide - 1), kPaint);
    EXPECT_EQ(capture.Pixel(kSide, 0), CLR_INVALID);
    EXPECT_EQ(capture.Pixel(-1, 0), CLR_INVALID);
}

TEST_F(PaintedWindow, SavesA24BitBmpOfItsSize) {
    const std::string path = Narrow(ModuleFileName()) + ".capture.bmp";
    ASSERT_TRUE(ScreenCapture::ClientOf(window_.get()).SaveBmp(path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char header[54] = {};
    const std::size_t read = std::fread(header, 1, sizeof header, file);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fclose(file);
    std::remove(path.c_str());
    ASSERT_EQ(read, sizeof header);
    EXPECT_EQ(header[0], 'B');
    EXPECT_EQ(header[1], 'M');
    EXPECT_EQ(header[28], 24) << "bits per pixel";
    // Rows of 40 pixels are 120 bytes, already a multiple of four.
    EXPECT_EQ(size, 54 + kSide * kSide * 3);
}

} // namespace
} // namespace skein::test
