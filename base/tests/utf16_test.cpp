#include "base/utf16.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace skein {
namespace {

// The UTF-8 bytes of a UTF-16 text, at each boundary of the encoding and for each kind of
// surrogate that has no partner (which becomes U+FFFD, EF BF BD).
struct Utf16Case {
    const char* what;
    std::u16string units;
    std::string utf8;
};
void PrintTo(const Utf16Case& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what);
}

class Utf16ToUtf8Test : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8Test, GivesTheBytesOfEachCodePoint) {
    std::string out = "<";
    AppendUtf16AsUtf8(GetParam().units.data(), GetParam().units.size(), out);
    EXPECT_EQ(out, "<" + GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    CodePoints, Utf16ToUtf8Test,
    ::testing::Values(
        Utf16Case{"Nul", std::u16string(1, u'\0'), std::string(1, '\0')},
        Utf16Case{"LastOneByte", u"\u007F", "\x7F"},
        Utf16Case{"FirstTwoBytes", u"\u0080", "\xC2\x80"},
        Utf16Case{"LastTwoBytes", u"\u07FF", "\xDF\xBF"},
        Utf16Case{"FirstThreeBytes", u"\u0800", "\xE0\xA0\x80"},
        Utf16Case{"LastBeforeTheSurrogates", u"\uD7FF", "\xED\x9F\xBF"},
        Utf16Case{"FirstAfterTheSurrogates", u"\uE000", "\xEE\x80\x80"},
        Utf16Case{"LastThreeBytes", u"\uFFFF", "\xEF\xBF\xBF"},
        Utf16Case{"FirstFourBytes", u"\U00010000", "\xF0\x90\x80\x80"},
        Utf16Case{"LastCodePoint", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        Utf16Case{"PairOfTheHighestHighAndLowestLow", std::u16string{0xDBFF, 0xDC00},
                  "\xF4\x8F\xB0\x80"},
        Utf16Case{"LoneFirstHigh", std::u16string{0xD800, u'a'},
                  "\xEF\xBF\xBD"
                  "a"},
        Utf16Case{"LoneLastHigh", std::u16string{0xDBFF, u'a'},
                  "\xEF\xBF\xBD"
                  "a"},
        Utf16Case{"LoneFirstLow", std::u16string{u'a', 0xDC00}, "a\xEF\xBF\xBD"},
        Utf16Case{"LoneLastLow", std::u16string{0xDFFF}, "\xEF\xBF\xBD"},
        Utf16Case{"HighAtTheEnd", std::u16string{u'a', 0xD800}, "a\xEF\xBF\xBD"},
        Utf16Case{"TwoHighs", std::u16string{0xD800, 0xD800}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        Utf16Case{"AHighBeforeTheLastHigh", std::u16string{0xD800, 0xDBFF},
                  "\xEF\xBF\xBD\xEF\xBF\xBD"},
        Utf16Case{"LowBeforeHigh", std::u16string{0xDC00, 0xD800}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        Utf16Case{"HighBeforeANonSurrogate", std::u16string{0xD800, 0xE000},
                  "\xEF\xBF\xBD\xEE\x80\x80"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Utf16ToUtf8, APairAcrossTheChunkBoundaryStaysOneCodePoint) {
    // Units go through a buffer 256 at a time: a pair that starts at the 256th is whole.
    std::u16string units(255, u'x');
    units += u"\U0001F600";
    units += std::u16string(300, u'\u00E9');
    std::string out;
    AppendUtf16AsUtf8(units.data(), units.size(), out);
    std::string expected(255, 'x');
    expected += "\xF0\x9F\x98\x80";
    for (int i = 0; i < 300; ++i)
        expected += "\xC3\xA9";
    EXPECT_EQ(out, expected);
}

TEST(Utf16ToUtf8, AChunkOfTheLongestEncodingsEndingInAPairFitsItsBuffer) {
    // The most bytes one chunk can give: 255 units of three bytes, then a pair of four.
    std::u16string units(255, u'\u20AC');
    units += u"\U0010FFFF";
    std::string out;
    AppendUtf16AsUtf8(units.data(), units.size(), out);
    std::string expected;
    for (int i = 0; i < 255; ++i)
        expected += "\xE2\x82\xAC";
    expected += "\xF4\x8F\xBF\xBF";
    EXPECT_EQ(out, expected);
}

TEST(Utf16ToUtf8, AHighSurrogateEndingTheCountIsNotPairedWithWhatLiesBeyond) {
    const std::u16string units{u'a', 0xD83D, 0xDE00}; // the count stops before the low
    std::string out;
    AppendUtf16AsUtf8(units.data(), 2, out);
    EXPECT_EQ(out, "a\xEF\xBF\xBD");
}

} // namespace
} // namespace skein
