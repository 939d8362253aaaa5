// The counters the leak tests rely on must see one object come and go.
#include "testing/gui_counts_win.h"

#include "base/handles_win.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace skein::forms::test {
namespace {

// The first DC of a process brings objects the system keeps for the rest of its life, and
// a thread with a top-level window gets an IME window for as long as it has one: both are
// made before counting, and the window is kept for the test.
unique_hwnd WarmUp() {
    unique_hdc dc(CreateCompatibleDC(nullptr));
    return unique_hwnd(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       nullptr, nullptr));
}

TEST(GdiObjectCount, SeesOneBitmapComeAndGo) {
    const unique_hwnd anchor = WarmUp();
    const std::size_t before = GdiObjectCount();
    ASSERT_GT(before, 0u) << "the stock objects are in the table";
    {
        unique_hbitmap bitmap(CreateBitmap(4, 4, 1, 32, nullptr));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(GdiObjectCount(), before + 1);
        unique_hbrush brush(CreateSolidBrush(RGB(1, 2, 3)));
        unique_hdc dc(CreateCompatibleDC(nullptr));
        EXPECT_EQ(GdiObjectCount(), before + 3);
    }
    EXPECT_EQ(GdiObjectCount(), before);
}

TEST(ThreadWindowCount, SeesTopLevelWindowsAndTheirChildren) {
    const unique_hwnd anchor = WarmUp();
    const std::size_t before = ThreadWindowCount();
    {
        unique_hwnd top(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                        nullptr, nullptr));
        ASSERT_TRUE(top);
        EXPECT_EQ(ThreadWindowCount(), before + 1);
        HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, top.get(), nullptr,
                                     nullptr, nullptr);
        CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 2, 2, child, nullptr, nullptr, nullptr);
        EXPECT_EQ(ThreadWindowCount(), before + 3);
    }
    EXPECT_EQ(ThreadWindowCount(), before);
}

TEST(HeapBytesInUse, SeesOneBlockComeAndGo) {
    const std::size_t before = HeapBytesInUse();
    ASSERT_GT(before, 0u);
    void* block = std::malloc(100'000);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(HeapBytesInUse(), before + 100'000);
    std::free(block);
    EXPECT_EQ(HeapBytesInUse(), before);
}

TEST(PrivateBytes, SeesCommittedAndWrittenPagesComeAndGo) {
    constexpr std::size_t kSize = 8u << 20;
    const std::size_t before = PrivateBytes();
    ASSERT_GT(before, 0u);
    auto* pages = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    // Wine counts pages once they are written to.
    for (std::size_t i = 0; i < kSize; i += 4096)
        pages[i] = 1;
    EXPECT_GE(PrivateBytes(), before + kSize);
    VirtualFree(pages, 0, MEM_RELEASE);
    EXPECT_LT(PrivateBytes(), before + kSize / 8);
}

} // namespace
} // namespace skein::forms::test
