#include "sampling/text_rules.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace skein {
namespace {

// Bytes not given in a case are zero. The length is separate from them, so a case can claim fewer
// or more bytes than the field has.
struct AddressCase {
    std::array<std::uint8_t, 8> bytes;
    std::int32_t length;
    std::string expected;
};
// GoogleTest finds this by the argument's type and uses it when it prints a case, so it has to
// stay in the type's namespace.
void PrintTo(const AddressCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.bytes, c.length, c.expected);
}

class AdapterAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AdapterAddressTest, PiecesInCapitalHexWithoutLeadingZeroJoinedByDashes) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(FormatAdapterAddress(c.bytes.data(), c.length), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdapterAddressTest,
    ::testing::Values(AddressCase{{0x00, 0x1A, 0x05, 0xFF, 0x00, 0x0C}, 6, "00-1A-5-FF-00-C"},
                      AddressCase{{0x00, 0x00, 0x0A, 0x1B, 0x2C, 0x3D}, 6, "00-00-A-1B-2C-3D"},
                      AddressCase{{0xAB}, 1, "AB"}, AddressCase{{0x00}, 1, "00"},
                      AddressCase{{0x01, 0x10, 0xF0}, 3, "1-10-F0"},
                      // Only the bytes in use count.
                      AddressCase{{0x11, 0x22, 0x33}, 2, "11-22"}, AddressCase{{0x11}, 0, ""},
                      // A length that reads as negative counts as "not greater than 0".
                      AddressCase{{0x11}, -1, ""},
                      // A hand-made length beyond the 8-byte field stops at the field's end.
                      AddressCase{{1, 2, 3, 4, 5, 6, 7, 8}, 8, "1-2-3-4-5-6-7-8"},
                      AddressCase{{1, 2, 3, 4, 5, 6, 7, 8}, 200, "1-2-3-4-5-6-7-8"}));

// Lays text out as a name field: low byte first (U+20AC becomes AC 20), zeros behind it, and text
// beyond `units` dropped.
std::vector<std::uint8_t> Utf16Le(const std::u16string& text, std::size_t units = 256) {
    std::vector<std::uint8_t> bytes(units * 2, 0);
    for (std::size_t i = 0; i < text.size() && i < units; ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    return bytes;
}

TEST(InterfaceNameTest, StopsBeforeTheFirstNul) {
    // The explicit length of 9 keeps the NUL and the "junk" behind it; without it the string would
    // end at "eth0".
    const auto bytes = Utf16Le(std::u16string(u"eth0\0junk", 9));
    EXPECT_EQ(DecodeInterfaceName(bytes.data(), 256), "eth0");
}

TEST(InterfaceNameTest, WithoutNulKeepsAll256CodeUnits) {
    // Fills the field to its last unit, so only the unit limit can end the decoding.
    const auto bytes = Utf16Le(std::u16string(256, u'x'));
    EXPECT_EQ(DecodeInterfaceName(bytes.data(), 256), std::string(256, 'x'));
}

TEST(InterfaceNameTest, EmptyWhenTheFirstUnitIsNul) {
    const auto bytes = Utf16Le(u"");
    EXPECT_EQ(DecodeInterfaceName(bytes.data(), 256), "");
}

TEST(InterfaceNameTest, NonAsciiBecomesUtf8) {
    // é, the euro sign, and U+1F600 as a surrogate pair.
    const auto bytes = Utf16Le(u"\u00E9\u20AC\U0001F600");
    // Two, three and four bytes of UTF-8; the surrogate pair has to become one character.
    EXPECT_EQ(DecodeInterfaceName(bytes.data(), 256), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(InterfaceNameTest, LoneSurrogatesBecomeReplacementCharacters) {
    // The lone high surrogate is followed by 'b', which must survive and not be swallowed as its
    // second half.
    const std::u16string units{u'a', static_cast<char16_t>(0xD800), u'b',
                               static_cast<char16_t>(0xDC00)};
    const auto bytes = Utf16Le(units);
    // The literal is split because a 'b' right after \xBD would be read as another hex digit.
    EXPECT_EQ(DecodeInterfaceName(bytes.data(), 256), "a\xEF\xBF\xBD"
                                                      "b\xEF\xBF\xBD");
}

TEST(InterfaceNameTest, HighSurrogateInTheLastUnitIsReplaced) {
    // With 255 units before it, the high surrogate is the 256th, and the decoder must not look for
    // its partner behind the field.
    std::u16string units(255, u'n');
    units.push_back(static_cast<char16_t>(0xD83D));
    const auto bytes = Utf16Le(units);
    EXPECT_EQ(DecodeInterfaceName(bytes.data(), 256), std::string(255, 'n') + "\xEF\xBF\xBD");
}

struct CutCase {
    std::uint32_t maxChars;
    std::string expected;
};
void PrintTo(const CutCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.maxChars, c.expected);
}

class DescriptionCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(DescriptionCutTest, KeepsTheFirstCharactersOrTheWholeText) {
    std::array<std::uint8_t, 256> field{};
    const std::string text = "Loopback";
    std::copy(text.begin(), text.end(), field.begin());
    EXPECT_EQ(DecodeAnsiDescription(field.data(), field.size(), GetParam().maxChars),
              GetParam().expected);
}

// "Loopback" has 8 characters, so the full field adds 248 NULs. Limits above 256 give the same
// text as 256.
INSTANTIATE_TEST_SUITE_P(
    Lengths, DescriptionCutTest,
    ::testing::Values(CutCase{0, ""}, CutCase{4, "Loop"}, CutCase{8, "Loopback"},
                      // The NULs behind the text are characters of the field too.
                      CutCase{10, std::string("Loopback\0\0", 10)},
                      CutCase{256, "Loopback" + std::string(248, '\0')},
                      CutCase{257, "Loopback" + std::string(248, '\0')},
                      CutCase{0xFFFFFFFFu, "Loopback" + std::string(248, '\0')}));

TEST(DescriptionTest, NulWithinTheLengthStays) {
    const std::array<std::uint8_t, 256> field{'a', 0, 'b'};
    EXPECT_EQ(DecodeAnsiDescription(field.data(), field.size(), 3), std::string("a\0b", 3));
}

TEST(Latin1Test, EachByteIsOneCharacter) {
    const std::array<std::uint8_t, 4> bytes{'C', 0xE9, 0xFF, 'x'};
    // The limit of 3 drops the 'x'. 0xE9 becomes C3 A9 and 0xFF becomes C3 BF.
    EXPECT_EQ(DecodeLatin1(bytes.data(), bytes.size(), 3), "C\xC3\xA9\xC3\xBF");
}

// On Windows the description is read in the system's ANSI code page: text_rules_win_test.cpp.
#ifndef _WIN32
TEST(DescriptionTest, AwayFromWindowsBytesAreLatin1) {
    std::array<std::uint8_t, 256> field{};
    field[0] = 0xE9;
    field[1] = 0x80;
    EXPECT_EQ(DecodeAnsiDescription(field.data(), field.size(), 2), "\xC3\xA9\xC2\x80");
}
#endif

} // namespace
} // namespace skein
