#include "support/settings_text.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace skein {
namespace {

// ---- number to text -------------------------------------------------------------------

struct IntTextCase {
    std::int32_t value;
    const char* text;
};
void PrintTo(const IntTextCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.value, c.text);
}

class IntToTextTest : public ::testing::TestWithParam<IntTextCase> {};

TEST_P(IntToTextTest, WritesPlainDecimal) {
    EXPECT_EQ(IntToText(GetParam().value), GetParam().text);
}

// The minimum is listed because its magnitude, 2147483648, does not fit in 32 signed bits: code
// that negated the value before writing digits would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntToTextTest,
    ::testing::Values(IntTextCase{0, "0"}, IntTextCase{-1, "-1"}, IntTextCase{180, "180"},
                      IntTextCase{16777215, "16777215"}, IntTextCase{8454143, "8454143"},
                      IntTextCase{std::numeric_limits<std::int32_t>::max(), "2147483647"},
                      IntTextCase{std::numeric_limits<std::int32_t>::min(), "-2147483648"}));

struct FloatTextCase {
    float value;
    const char* text;
};
void PrintTo(const FloatTextCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.value, c.text);
}

class FloatToTextTest : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatToTextTest, WritesPlainDecimalWithFractionOnlyWhenThereIsOne) {
    EXPECT_EQ(FloatToText(GetParam().value), GetParam().text);
}

// Minus zero loses its sign. 0.1f is written as the short "0.1", not as the longer decimal
// expansion of the float nearest to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatToTextTest,
    ::testing::Values(FloatTextCase{1234.5f, "1234.5"}, FloatTextCase{2715.f, "2715"},
                      FloatTextCase{-500.f, "-500"}, FloatTextCase{0.f, "0"},
                      FloatTextCase{-0.f, "0"}, FloatTextCase{0.1f, "0.1"},
                      FloatTextCase{14985.f, "14985"}, FloatTextCase{-0.25f, "-0.25"},
                      // No exponent, even where the shortest form would want one.
                      FloatTextCase{1e10f, "10000000000"}, FloatTextCase{1e-5f, "0.00001"},
                      FloatTextCase{16777216.f, "16777216"}));

// Whatever float is written reads back as the same float.
class FloatRoundTripTest : public ::testing::TestWithParam<float> {};

TEST_P(FloatRoundTripTest, TextReadsBackExactly) {
    const float value = GetParam();
    // An empty optional is unequal to any float, so a text that the strict reader rejects fails
    // here too.
    EXPECT_EQ(StrictTextToFloat(FloatToText(value)), value) << FloatToText(value);
}

// The extremes give long texts, since no exponent is written: the largest float has 39 digits
// before the point, and the smallest normal one has 37 zeros after it. 8388607.5 is 2^23 - 0.5,
// the largest float that still has a fraction.
INSTANTIATE_TEST_SUITE_P(Cases, FloatRoundTripTest,
                         ::testing::Values(0.1f, 1.0f / 3.0f, 12345.678f, -98765.4321f,
                                           std::numeric_limits<float>::max(),
                                           std::numeric_limits<float>::lowest(),
                                           std::numeric_limits<float>::min(), 8388607.5f));

// ---- strict text to float -------------------------------------------------------------

struct FloatCase {
    const char* text;
    std::optional<float> value;
};
void PrintTo(const FloatCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.text, c.value);
}

class StrictTextToFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(StrictTextToFloatTest, AcceptsOnlyAWholeNumberText) {
    EXPECT_EQ(StrictTextToFloat(GetParam().text), GetParam().value)
        << '"' << GetParam().text << '"';
}

// Blanks may surround the number, a digit is needed on just one side of the point, and leading
// zeros do not mean octal. In "25e-1" the exponent moves the point left, giving 2.5. The "-0" case
// does not check the sign, because -0.f equals 0.f.
INSTANTIATE_TEST_SUITE_P(Accepted, StrictTextToFloatTest,
                         ::testing::Values(FloatCase{"2715", 2715.f}, FloatCase{"1234.5", 1234.5f},
                                           FloatCase{"-500", -500.f}, FloatCase{"+12", 12.f},
                                           FloatCase{".5", 0.5f}, FloatCase{"5.", 5.f},
                                           FloatCase{"  42\t", 42.f}, FloatCase{"1e3", 1000.f},
                                           FloatCase{"1.5E+2", 150.f}, FloatCase{"25e-1", 2.5f},
                                           FloatCase{"0012", 12.f}, FloatCase{"-0", -0.f}));

// A value out of float's range is rejected at both ends: 1e39 is too large, and 1e-60 is too small
// to be anything but zero. The forms "inf", "nan" and "0x10" are listed because strtod would
// accept them. A leading newline is not skipped, unlike in the leading-number readers.
INSTANTIATE_TEST_SUITE_P(
    Rejected, StrictTextToFloatTest,
    ::testing::Values(FloatCase{"", std::nullopt}, FloatCase{"   ", std::nullopt},
                      FloatCase{"abc", std::nullopt}, FloatCase{"12abc", std::nullopt},
                      FloatCase{"1,5", std::nullopt}, FloatCase{"1,000", std::nullopt},
                      FloatCase{"1 000", std::nullopt}, FloatCase{"1.2.3", std::nullopt},
                      FloatCase{".", std::nullopt}, FloatCase{"-", std::nullopt},
                      FloatCase{"+-1", std::nullopt}, FloatCase{"1e", std::nullopt},
                      FloatCase{"1e+", std::nullopt}, FloatCase{"0x10", std::nullopt},
                      FloatCase{"&H10", std::nullopt}, FloatCase{"inf", std::nullopt},
                      FloatCase{"nan", std::nullopt}, FloatCase{"1e39", std::nullopt},
                      FloatCase{"-1e39", std::nullopt}, FloatCase{"1e-60", std::nullopt},
                      FloatCase{"\n12", std::nullopt}));

TEST(StrictTextToFloat, StopsAtEmbeddedNul) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL inside the string, giving four characters: 1, 2, NUL, 3. The text
    // is rejected as a whole and not read as 12. Splitting the literal keeps \0 and 3 from joining
    // into one octal escape.
    EXPECT_EQ(StrictTextToFloat("12\0"s
                                "3"s),
              std::nullopt);
}

TEST(StrictTextToFloat, DecimalPointIsAlwaysADotWhateverTheLocale) {
    // Only a locale with a decimal comma shows anything here.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    if (std::string(std::localeconv()->decimal_point) != ",") {
        std::setlocale(LC_ALL, previous.c_str());
        GTEST_SKIP() << "de_DE.UTF-8 has no decimal comma here";
    }
    EXPECT_EQ(StrictTextToFloat("1234.5"), 1234.5f);
    EXPECT_EQ(StrictTextToFloat("1234,5"), std::nullopt);
    EXPECT_EQ(FloatToText(1234.5f), "1234.5");
    std::setlocale(LC_ALL, previous.c_str());
}

// The readers take any string_view: one cut from a longer text reads only what it shows,
// whatever follows it in memory.
struct CutCase {
    const char* whole;
    std::size_t length; // of the view cut from its start
    std::optional<double> strict;
    double leading;
};
void PrintTo(const CutCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.whole, c.length);
}

class CutViewTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutViewTest, ReadsNothingPastTheView) {
    const CutCase& c = GetParam();
    const std::string whole = c.whole;
    const std::string_view view(whole.data(), c.length);
    EXPECT_EQ(StrictTextToNumber(view), c.strict);
    EXPECT_EQ(LeadingNumber(view), c.leading);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutViewTest,
    ::testing::Values(CutCase{"123", 2, 12.0, 12.0}, CutCase{"-5", 1, std::nullopt, 0.0},
                      CutCase{"+7", 1, std::nullopt, 0.0}, CutCase{"12.5", 3, 12.0, 12.0},
                      CutCase{"12.5", 2, 12.0, 12.0}, CutCase{"1e5", 2, std::nullopt, 1.0},
                      CutCase{"1e+5", 3, std::nullopt, 1.0}, CutCase{"1e-5", 3, std::nullopt, 1.0},
                      CutCase{"2e15", 3, 2e1, 2e1}, CutCase{".5", 1, std::nullopt, 0.0},
                      CutCase{"0.25", 0, std::nullopt, 0.0}));

// ---- strict text to integers ----------------------------------------------------------

struct Int32Case {
    const char* text;
    std::optional<std::int32_t> value;
};
void PrintTo(const Int32Case& c, std::ostream* os) {
    skein::test::PrintFields(os, c.text, c.value);
}

class StrictTextToInt32Test : public ::testing::TestWithParam<Int32Case> {};

TEST_P(StrictTextToInt32Test, ConvertsRoundingHalvesToEven) {
    EXPECT_EQ(StrictTextToInt32(GetParam().text), GetParam().value)
        << '"' << GetParam().text << '"';
}

// Halves go to the even neighbour: 254.5 gives 254, 255.5 gives 256 and -2.5 gives -2.
// 2147483647.5 would round to 2147483648, one above the maximum, so it is rejected. 2147483647
// must come back exactly, which rules out going through float, where the nearest value is
// 2147483648.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrictTextToInt32Test,
    ::testing::Values(Int32Case{"16777215", 16777215}, Int32Case{"0", 0}, Int32Case{"-1", -1},
                      Int32Case{" 255 ", 255}, Int32Case{"254.5", 254}, Int32Case{"255.5", 256},
                      Int32Case{"-2.5", -2}, Int32Case{"65535.4", 65535}, Int32Case{"1e3", 1000},
                      Int32Case{"2147483647", 2147483647},
                      Int32Case{"-2147483648", std::numeric_limits<std::int32_t>::min()},
                      Int32Case{"2147483647.5", std::nullopt},
                      Int32Case{"2147483648", std::nullopt}, Int32Case{"-2147483649", std::nullopt},
                      Int32Case{"1e300", std::nullopt}, Int32Case{"1e400", std::nullopt},
                      Int32Case{"", std::nullopt}, Int32Case{"red", std::nullopt},
                      Int32Case{"255red", std::nullopt}, Int32Case{"&HFF", std::nullopt}));

struct Int16Case {
    const char* text;
    std::optional<std::int16_t> rounded; // the Options dialog's reading
    std::optional<std::int16_t> floored; // the main window's reading
};
void PrintTo(const Int16Case& c, std::ostream* os) {
    skein::test::PrintFields(os, c.text, c.rounded, c.floored);
}

class StrictTextToInt16Test : public ::testing::TestWithParam<Int16Case> {};

TEST_P(StrictTextToInt16Test, RoundsForTheDialog) {
    EXPECT_EQ(StrictTextToInt16(GetParam().text), GetParam().rounded) << GetParam().text;
}

// Runs over the same table as the rounding test, so each text states both readings side by side.
TEST_P(StrictTextToInt16Test, RoundsDownForTheWindow) {
    EXPECT_EQ(StrictTextToInt16Floor(GetParam().text), GetParam().floored) << GetParam().text;
}

// The limits show that the range check follows the rounding. 32767.9 rounds to 32768, which does
// not fit, but rounds down to 32767, which does. -32768.2 is the reverse: it rounds to -32768 but
// goes down to -32769. Rounding down means towards minus infinity, not towards zero, so -0.5 gives
// -1.
INSTANTIATE_TEST_SUITE_P(Cases, StrictTextToInt16Test,
                         ::testing::Values(Int16Case{"180", 180, 180}, Int16Case{"180.5", 180, 180},
                                           Int16Case{"181.5", 182, 181},
                                           Int16Case{"180.7", 181, 180}, Int16Case{"19.9", 20, 19},
                                           Int16Case{"-0.5", 0, -1}, Int16Case{"-1.2", -1, -2},
                                           Int16Case{"32767", 32767, 32767},
                                           Int16Case{"32767.9", std::nullopt, 32767},
                                           Int16Case{"32768", std::nullopt, std::nullopt},
                                           Int16Case{"-32768.2", -32768, std::nullopt},
                                           Int16Case{"-32769", std::nullopt, std::nullopt},
                                           Int16Case{"", std::nullopt, std::nullopt},
                                           Int16Case{"180x", std::nullopt, std::nullopt}));

// ---- lenient leading number ("kbps") --------------------------------------------------

struct LeadingCase {
    const char* text;
    std::optional<std::int32_t> value;
};
void PrintTo(const LeadingCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.text, c.value);
}

class LeadingNumberTest : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberThatBeginsTheText) {
    EXPECT_EQ(LeadingNumberToInt32(GetParam().text), GetParam().value)
        << '"' << GetParam().text << '"';
}

// Reading stops at the first character that cannot continue the number: "1,024" gives 1 and "12
// 34" gives 12. An exponent without digits is left out, so "5e+" is 5, while "1e3x" is 1000. The
// last case lies just under half of the smallest positive double, so it rounds to zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumberTest,
    ::testing::Values(LeadingCase{"512abc", 512}, LeadingCase{"abc", 0}, LeadingCase{"", 0},
                      LeadingCase{"300.5", 300}, LeadingCase{"301.5", 302}, LeadingCase{"-1", -1},
                      LeadingCase{"0", 0}, LeadingCase{"2048", 2048}, LeadingCase{"  128 kb", 128},
                      LeadingCase{"\t\r\n64", 64}, LeadingCase{"+256", 256},
                      LeadingCase{"1e3x", 1000}, LeadingCase{"5e", 5}, LeadingCase{"5e+", 5},
                      LeadingCase{"5.x", 5}, LeadingCase{".", 0}, LeadingCase{"-", 0},
                      LeadingCase{"-.4", 0}, LeadingCase{"1,024", 1}, LeadingCase{"12 34", 12},
                      LeadingCase{"kb512", 0}, LeadingCase{"2147483647", 2147483647},
                      LeadingCase{"2147483648", std::nullopt},
                      LeadingCase{"99999999999", std::nullopt}, LeadingCase{"1e400", std::nullopt},
                      LeadingCase{"-1e400", std::nullopt},
                      // Too small for a double: the zero it rounds to.
                      LeadingCase{"1e-400", 0}, LeadingCase{"-1e-400kb", 0},
                      LeadingCase{"2.4703282292062327e-324", 0}));

TEST(LeadingNumber, KeepsTheFraction) {
    // The number comes back before any rounding to an integer; LeadingNumberToInt32 turns "300.5"
    // into 300.
    EXPECT_EQ(LeadingNumber("300.5kb"), 300.5);
    EXPECT_EQ(LeadingNumber("no number"), 0.0);
    // The smallest positive double must be kept and not flushed to zero as too small.
    EXPECT_EQ(LeadingNumber("4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
}

TEST(LeadingNumber, ReadsANumberTooSmallForADoubleAsZero) {
    EXPECT_EQ(LeadingNumber("1e-400"), 0.0);
    // The digits alone stand for 10^1000000, far too large for a double, but the exponent brings
    // the value down to 10^-9000000. Whether it is too large or too small has to be judged from
    // digits and exponent together.
    EXPECT_EQ(LeadingNumber("1" + std::string(1'000'000, '0') + "e-10000000 kb"), 0.0);
    // Too large is reported as nullopt, unlike too small, since no double is near the value.
    EXPECT_EQ(LeadingNumber("1e400"), std::nullopt);
}

} // namespace
} // namespace skein
