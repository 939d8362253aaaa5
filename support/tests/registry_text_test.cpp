#include "support/registry_text.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace skein {
namespace {

using namespace std::string_literals;

TEST(TrimAtNull, CutsAtTheFirstNul) {
    EXPECT_EQ(TrimAtNull("abc\0def\0"s), "abc");
    EXPECT_EQ(TrimAtNull("\0abc"s), "");
    EXPECT_EQ(TrimAtNull("abc"), "abc");
    EXPECT_EQ(TrimAtNull(""), "");
}

TEST(TrimTrailingSpaces, RemovesOnlySpacesAtTheEnd) {
    EXPECT_EQ(TrimTrailingSpaces("  a b  "), "  a b");
    EXPECT_EQ(TrimTrailingSpaces("a\t"), "a\t");
    EXPECT_EQ(TrimTrailingSpaces("    "), "");
    EXPECT_EQ(TrimTrailingSpaces("a\0  "s), "a\0"s);
}

// Buffers as the registry read leaves them: the data, then the spaces it did not overwrite.
struct BufferCase {
    std::string buffer;
    std::string text;
};
void PrintTo(const BufferCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.buffer, c.text);
}

class RegStringFromBufferTest : public ::testing::TestWithParam<BufferCase> {};

TEST_P(RegStringFromBufferTest, TrimsSpacesThenCutsAtNul) {
    EXPECT_EQ(RegStringFromBuffer(GetParam().buffer), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegStringFromBufferTest,
                         ::testing::Values(BufferCase{"C:\\a.exe\0 "s, "C:\\a.exe"}, // with its NUL
                                           BufferCase{"C:\\a.exe "s, "C:\\a.exe"},   // without
                                           BufferCase{"ab  \0 "s, "ab  "}, // NUL keeps the spaces
                                           BufferCase{"ab   "s, "ab"},     // none: they go
                                           BufferCase{"ab\0cd\0 "s, "ab"}, // inner NUL
                                           BufferCase{" "s, ""},           // no bytes
                                           BufferCase{"\0 "s, ""},         // one NUL
                                           BufferCase{"\0\0   "s, ""}, // reported size too large
                                           BufferCase{"ab\0\0\0 "s, "ab"}));

} // namespace
} // namespace skein
