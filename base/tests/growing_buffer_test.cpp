// The grow-the-buffer loop against made-up system calls of both kinds: one that answers the
// size it needs, one that cuts the text and fills the buffer.
#include "base/growing_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace skein {
namespace {

// GetWindowsDirectoryW's way: too small a buffer gets the size needed, NUL included.
struct SizeAnswering {
    std::wstring text;
    std::vector<std::size_t> sizes; // of every call
    std::size_t operator()(wchar_t* buffer, std::size_t size) {
        sizes.push_back(size);
        if (text.size() + 1 > size)
            return text.size() + 1;
        std::copy(text.begin(), text.end(), buffer);
        buffer[text.size()] = L'\0';
        return text.size();
    }
};

// GetModuleFileNameW's way: too small a buffer is filled with the cut text.
struct Cutting {
    std::wstring text;
    std::vector<std::size_t> sizes;
    std::size_t operator()(wchar_t* buffer, std::size_t size) {
        sizes.push_back(size);
        const std::size_t copied = std::min(text.size(), size);
        std::copy_n(text.begin(), copied, buffer);
        if (copied < size)
            buffer[copied] = L'\0';
        return copied;
    }
};

TEST(FillGrowingBuffer, GrowsToTheSizeACallAsksFor) {
    SizeAnswering call{std::wstring(300, L'w'), {}};
    EXPECT_EQ(FillGrowingBuffer(std::ref(call), 260), call.text);
    EXPECT_EQ(call.sizes, (std::vector<std::size_t>{260, 301}));
}

TEST(FillGrowingBuffer, DoublesWhereTheCallCutsTheText) {
    Cutting call{std::wstring(1000, L'm'), {}};
    EXPECT_EQ(FillGrowingBuffer(std::ref(call), 260), call.text);
    EXPECT_EQ(call.sizes, (std::vector<std::size_t>{260, 520, 1040}));
}

TEST(FillGrowingBuffer, ATextThatFillsTheBufferExactlyIsTakenAsCut) {
    // No room was left for the NUL, so the whole buffer may hold a cut name.
    Cutting call{std::wstring(8, L'x'), {}};
    EXPECT_EQ(FillGrowingBuffer(std::ref(call), 8), call.text);
    EXPECT_EQ(call.sizes, (std::vector<std::size_t>{8, 16}));
}

TEST(FillGrowingBuffer, AnEmptyFirstBufferStillGetsRoom) {
    Cutting call{L"C:\\a.exe", {}};
    EXPECT_EQ(FillGrowingBuffer(std::ref(call), 0), call.text);
    EXPECT_EQ(call.sizes.front(), 1u);
}

TEST(FillGrowingBuffer, AFailingCallGivesNothing) {
    EXPECT_TRUE(
        FillGrowingBuffer([](wchar_t*, std::size_t) { return std::size_t{0}; }, 260).empty());
}

TEST(FillGrowingBuffer, ATextLongerThanTheLongestPathGivesNothing) {
    // The buffer stops growing once it holds kLongestPath: doubling from 260 it
    // reaches 33280 and stops there.
    Cutting cut{std::wstring(2 * kLongestPath, L'c'), {}};
    EXPECT_TRUE(FillGrowingBuffer(std::ref(cut), 260).empty());
    EXPECT_EQ(cut.sizes.back(), 33280u);
    SizeAnswering asking{std::wstring(kLongestPath, L'a'), {}};
    EXPECT_TRUE(FillGrowingBuffer(std::ref(asking), kLongestPath).empty());
    EXPECT_EQ(asking.sizes.size(), 1u);
}

} // namespace
} // namespace skein
