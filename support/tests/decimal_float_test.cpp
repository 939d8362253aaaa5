/*
 * Checks the reading of decimal text as float and double, and the writing of floats as fixed
 * decimal text, against chosen cases and against the C library. A case without a value expects the
 * reader to give none, whether the text is malformed or its number lies outside the range. Written
 * texts go through ExpectShortestRoundTrip, which reads them back with both the code under test
 * and strtof and holds their length against LibraryFixed. The random tests have fixed seeds, so a
 * failing text or value comes up again on the next run.
 */
#include "support/decimal_float.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>

namespace skein {
namespace {

// The C library's conversions are the reference: correctly rounded on both platforms, and
// unrelated to the code under test.
float LibraryFloat(const std::string& text) {
    // Goes straight from text to float. By way of strtod the value would be rounded twice and
    // could end one float off.
    return std::strtof(text.c_str(), nullptr);
}
double LibraryDouble(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// Fixed notation with the fewest fractional digits that the C library reads back, as
// printf rounds at each length.
std::string LibraryFixed(float value) {
    // The longest text has a sign, 39 integer digits, the point and 60 decimals, 101 characters in
    // all, so nothing is cut off and length is the number of characters in the buffer.
    char buffer[128];
    // Nine significant digits identify any float, and the smallest one starts at the 45th decimal,
    // so a finite value reads back by the 53rd at the latest.
    for (int decimals = 0; decimals <= 60; ++decimals) {
        const int length =
            std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value)
            return std::string(buffer, static_cast<std::size_t>(length));
    }
    // Reached by a NaN, which compares equal to nothing.
    return "none";
}

// Counts the digits behind the point: "0.25" has size 4 and its point at 1, so 4 - 1 - 1 = 2.
// Without a point there are none.
std::size_t FractionDigits(const std::string& text) {
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : text.size() - point - 1;
}

// Behind "0." these put the next digit at the 38th and the 45th decimal, where the smallest normal
// and the smallest subnormal float begin.
const std::string k37Zeros(37, '0');
const std::string k44Zeros(44, '0');

// ---- reading --------------------------------------------------------------------------

struct FloatCase {
    std::string text;
    // Empty for malformed text, for a number too large, and for a nonzero number that rounds to
    // zero.
    std::optional<float> value;
};
void PrintTo(const FloatCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.text, c.value);
}

class DecimalToFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(DecimalToFloatTest, GivesTheNearestFloat) {
    const auto result = DecimalToFloat(GetParam().text);
    // From here on both have a value or neither has, so the expected one can be dereferenced
    // whenever result can.
    ASSERT_EQ(result.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (result) {
        // Bits are compared because 0.0f == -0.0f, and a lost sign would pass unseen.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*result),
                  std::bit_cast<std::uint32_t>(*GetParam().value))
            << GetParam().text;
    }
}

// A zero mantissa is a value whatever its exponent, as in "0.000e99999999999", while "1e-60" is
// nonzero, rounds to zero and so gives none. Leading and trailing zeros carry no weight:
// "000123.4500e1" is 123.45 * 10 = 1234.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalToFloatTest,
    ::testing::Values(
        FloatCase{"0", 0.0f}, FloatCase{"-0", -0.0f}, FloatCase{"0.000e99999999999", 0.0f},
        FloatCase{"-0e-5", -0.0f}, FloatCase{"1", 1.0f}, FloatCase{"+2715", 2715.0f},
        FloatCase{"1234.5", 1234.5f}, FloatCase{".5", 0.5f}, FloatCase{"5.", 5.0f},
        FloatCase{"000123.4500e1", 1234.5f}, FloatCase{"0.1", 0x1.99999ap-4f},
        // Halfway between two floats: the even one. 2^24 + 1 lies between 2^24 and 2^24 + 2.
        FloatCase{"16777217", 16777216.0f}, FloatCase{"16777219", 16777220.0f},
        // Just above a halfway point, told only by a digit far beyond the first 19.
        FloatCase{"16777217.00000000000000000000000001", 16777218.0f},
        FloatCase{"16777216.99999999999999999999999999", 16777216.0f},
        // Outside the fast path: large exponents, long mantissas.
        FloatCase{"1e20", 1e20f}, FloatCase{"123456789012e-3", 123456789.012f},
        FloatCase{"3.4028234663852886e38", std::numeric_limits<float>::max()},
        FloatCase{"340282346638528859811704183484516925440", std::numeric_limits<float>::max()},
        // Up to the overflow threshold (the largest float plus half its unit) and past it.
        FloatCase{"340282356779733661637539395458142568447", std::numeric_limits<float>::max()},
        FloatCase{"340282356779733661637539395458142568448", std::nullopt},
        FloatCase{"1e39", std::nullopt}, FloatCase{"-1e39", std::nullopt},
        FloatCase{"1e99999999999999999999", std::nullopt},
        // Subnormals, and values that round to zero.
        FloatCase{"1.1754943508222875e-38", std::numeric_limits<float>::min()},
        FloatCase{"1e-45", std::numeric_limits<float>::denorm_min()},
        FloatCase{"0." + k44Zeros + "1", std::numeric_limits<float>::denorm_min()},
        // Half the smallest subnormal rounds to even (zero), anything above it up.
        FloatCase{"7.0064923216240853e-46", std::nullopt},
        FloatCase{"7."
                  "00649232162408535461864791644958065640130970938257885878534141944895541342930300"
                  "743319094181060791015625e-46",
                  std::nullopt},
        FloatCase{"7.0064923216240854e-46", std::numeric_limits<float>::denorm_min()},
        FloatCase{"1e-60", std::nullopt}, FloatCase{"-1e-99999999999", std::nullopt},
        // Not of the number form.
        FloatCase{"", std::nullopt}, FloatCase{".", std::nullopt}, FloatCase{"-", std::nullopt},
        FloatCase{"+-1", std::nullopt}, FloatCase{"1e", std::nullopt},
        FloatCase{"1e+", std::nullopt}, FloatCase{" 1", std::nullopt},
        FloatCase{"1 ", std::nullopt}, FloatCase{"1.2.3", std::nullopt},
        FloatCase{"1,5", std::nullopt}, FloatCase{"0x10", std::nullopt},
        FloatCase{"inf", std::nullopt}, FloatCase{"nan", std::nullopt},
        FloatCase{"1e5x", std::nullopt},
        FloatCase{std::string("1\0"
                              "2",
                              3),
                  std::nullopt}));

struct DoubleCase {
    std::string text;
    std::optional<double> value;
};
void PrintTo(const DoubleCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.text, c.value);
}

class DecimalToDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DecimalToDoubleTest, GivesTheNearestDouble) {
    const auto result = DecimalToDouble(GetParam().text);
    ASSERT_EQ(result.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (result) {
        // By bits again, for the sign of "-0".
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*result),
                  std::bit_cast<std::uint64_t>(*GetParam().value))
            << GetParam().text;
    }
}

// 9007199254740993 is 2^53 + 1, midway between 2^53 and 2^53 + 2; alone it goes to the even 2^53,
// and a 1 far behind the point tips it to 2^53 + 2. The texts 2.4703282292062328e-324 and
// ...327e-324 lie on either side of half the smallest subnormal, so the first rounds up to it and
// the second to zero, which gives no value.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalToDoubleTest,
    ::testing::Values(
        DoubleCase{"-0", -0.0}, DoubleCase{"254.5", 254.5},
        DoubleCase{"2147483647.5", 2147483647.5}, DoubleCase{"0.1", 0.1},
        DoubleCase{"9007199254740993", 9007199254740992.0}, // halfway: even
        DoubleCase{"9007199254740993.0000000000000000000000001", 9007199254740994.0},
        DoubleCase{"1e23", 1e23}, DoubleCase{"8.98846567431158e307", 0x1p1023},
        DoubleCase{"1.7976931348623157e308", std::numeric_limits<double>::max()},
        DoubleCase{"1.7976931348623159e308", std::nullopt}, DoubleCase{"1e400", std::nullopt},
        DoubleCase{"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        DoubleCase{"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        DoubleCase{"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
        DoubleCase{"2.4703282292062327e-324", std::nullopt}, DoubleCase{"1e-400", std::nullopt},
        // Nineteen digits and an exponent far below the normal range: a first estimate in a
        // 64-bit long double used to underflow here and the correction never ended.
        DoubleCase{"1234567890123456789e-320", 1.234567890123456789e-302},
        DoubleCase{"5e", std::nullopt}, DoubleCase{"+inf", std::nullopt},
        DoubleCase{"-nan", std::nullopt}, DoubleCase{"-infinity", std::nullopt}));

// Beyond the range the value comes back as it rounds, where the other readers give none.
TEST(DecimalToNearestDouble, GivesInfinitiesAndZerosOutsideTheRange) {
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(DecimalToNearestDouble("1e400"), infinity);
    EXPECT_EQ(DecimalToNearestDouble("-1.7976931348623159e308"), -infinity);
    EXPECT_EQ(DecimalToNearestDouble("1.7976931348623157e308"), std::numeric_limits<double>::max());
    const auto tiny = DecimalToNearestDouble("2.4703282292062327e-324");
    ASSERT_TRUE(tiny.has_value());
    // Compared by bits, as the two zeros are equal by value: the positive text must give +0 and
    // the negative one below -0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*tiny), 0u);
    const auto negativeTiny = DecimalToNearestDouble("-1e-400");
    ASSERT_TRUE(negativeTiny.has_value());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*negativeTiny), std::bit_cast<std::uint64_t>(-0.0));
    EXPECT_EQ(DecimalToNearestDouble("0.1"), 0.1);
    // A text that is not of the number form still gives nothing, and the word "inf" is such a
    // text, even though an infinity can be the result of a number.
    EXPECT_EQ(DecimalToNearestDouble("inf"), std::nullopt);
    EXPECT_EQ(DecimalToNearestDouble("1e"), std::nullopt);
}

// A mantissa of a million digits: the exponent is counted in full, however long the text.
TEST(DecimalToBinary, ReadsTheExponentOfAMegabyteText) {
    // "1" and the zeros make 10^1000000. With e-10000000 that is 10^-9000000, which rounds to
    // zero; with e-1000000 it is 1, and with e-999990 it is 10^10. Behind "0." the zeros push the
    // digits down instead: "25" stands for 0.25 * 10^-1000000, and e1000001 makes it 2.5.
    const std::string million(1'000'000, '0');
    EXPECT_EQ(DecimalToDouble("1" + million + "e-10000000"), std::nullopt);
    EXPECT_EQ(DecimalToFloat("1" + million + "e-10000000"), std::nullopt);
    EXPECT_EQ(DecimalToNearestDouble("1" + million + "e-10000000"), 0.0);
    EXPECT_EQ(DecimalToDouble("1" + million + "e-1000000"), 1.0);
    EXPECT_EQ(DecimalToDouble("1" + million + "e-999990"), 1e10);
    EXPECT_EQ(DecimalToFloat("0." + million + "25e1000001"), 2.5f);
    EXPECT_EQ(DecimalToDouble("0." + million + "1e1000001"), 1.0);
    EXPECT_EQ(DecimalToDouble("0." + million + "1e999999"), 0.01);
}

#if defined(__x86_64__) || defined(__i386__)
// Sets the x87 unit's precision control for its lifetime and restores the control word.
class X87Precision {
  public:
    // Replaces bits 8 and 9 of the control word, the precision field, and keeps the others. The
    // value 0x000 selects 24 bits. fldcw loads from memory, so the new word is given as a
    // variable.
    explicit X87Precision(std::uint16_t precisionBits) {
        asm volatile("fnstcw %0" : "=m"(saved_));
        const auto changed = static_cast<std::uint16_t>((saved_ & ~0x300u) | precisionBits);
        asm volatile("fldcw %0" : : "m"(changed));
    }
    // Runs on every way out of the scope, so the tests that follow get the earlier precision back.
    ~X87Precision() { asm volatile("fldcw %0" : : "m"(saved_)); }
    // A copy would write the saved word back a second time, at a moment of its own.
    X87Precision(const X87Precision&) = delete;
    X87Precision& operator=(const X87Precision&) = delete;

  private:
    std::uint16_t saved_ = 0;
};

// A host (a plug-in's caller, an old DirectX runtime) may leave the x87 unit at 24-bit
// precision; the reading must not depend on it.
TEST(DecimalToBinary, ReadsTheSameWithTheX87UnitAt24BitPrecision) {
    const char* const texts[] = {"1e23", "8.98846567431158e307", "1234567890123456789e-320",
                                 "2.2250738585072014e-308", "9007199254740993"};
    std::optional<double> read[std::size(texts)];
    std::optional<float> readFloat;
    {
        // The block ends the lowered precision before LibraryDouble is called, so the reference
        // values are computed with the control word as it was.
        const X87Precision single(0x000);
        for (std::size_t i = 0; i < std::size(texts); ++i)
            read[i] = DecimalToDouble(texts[i]);
        readFloat = DecimalToFloat("16777217.00000000000000000000000001");
    }
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(read[i], LibraryDouble(texts[i])) << texts[i];
    EXPECT_EQ(readFloat, 16777218.0f);
}
#endif

TEST(DecimalToFloat, ADigitFarPastTheMidpointDigitsStillCounts) {
    // The midpoint between 1 and the next float, then a 1 in the 300th place.
    const std::string midpoint = "1.000000059604644775390625";
    EXPECT_EQ(DecimalToFloat(midpoint), 1.0f); // halfway: even
    // The midpoint has 24 decimals, so 274 zeros put the 1 at the 299th decimal, the 300th digit
    // when the leading 1 is counted. That digit alone lifts the value above the tie, where zeros
    // only, as in the next check, leave it a tie.
    EXPECT_EQ(DecimalToFloat(midpoint + std::string(274, '0') + "1"), 0x1.000002p0f);
    EXPECT_EQ(DecimalToFloat(midpoint + std::string(2000, '0')), 1.0f);
    // Just under 0.99999998 and so above 1 - 2^-25, about 0.9999999702, the midpoint between 1 and
    // the float below it.
    EXPECT_EQ(DecimalToFloat("0.99999997" + std::string(3000, '9')), 1.0f);
}

TEST(DecimalToDouble, ReadsAMantissaOfThousandsOfDigits) {
    // 2^-1074 written out in full (751 significant digits) and with a long tail.
    char buffer[1200];
    // 2^-1074 has 1074 decimals, so 1100 hold all of it and 26 zeros. The 1102 characters and the
    // NUL fit the buffer.
    std::snprintf(buffer, sizeof buffer, "%.1100f", std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(DecimalToDouble(buffer), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(DecimalToDouble(std::string(buffer) + "123"),
              std::numeric_limits<double>::denorm_min());
    // 400 nines are just short of 10^400, and after e-100 the nearest double is the one for 1e300.
    EXPECT_EQ(DecimalToDouble(std::string(400, '9') + "e-100"), 1e300);
}

// Random texts of every shape, against the C library.
TEST(DecimalToBinary, AgreesWithTheCLibraryOnRandomTexts) {
    std::mt19937_64 random(20260101);
    for (int n = 0; n < 200000; ++n) {
        std::string text;
        if (random() % 2)
            text += '-';
        // One to 20 digits, and up to 60 in every tenth text, to go well past what a 64-bit
        // integer can hold.
        const int digits = 1 + static_cast<int>(random() % (n % 10 == 0 ? 60 : 20));
        // From 0 to digits. At 0 the text begins with the point; at digits the loop ends before
        // reaching it and the text has none.
        const int point = static_cast<int>(random() % (digits + 1));
        // Tells a true zero, which the readers must return, from a number that merely rounds to
        // zero.
        bool nonZero = false;
        for (int i = 0; i < digits; ++i) {
            if (i == point)
                text += '.';
            const char digit = static_cast<char>('0' + random() % 10);
            nonZero = nonZero || digit != '0';
            text += digit;
        }
        const int exponent = static_cast<int>(random() % 700) - 350;
        // Odd n use the exponent as drawn, -350 to 349, which passes both ends of the double
        // range. Even n use an eighth, -43 to 43, which keeps many of the texts within the float
        // range.
        text += 'e' + std::to_string(n % 2 ? exponent : exponent / 8);

        const float libraryFloat = LibraryFloat(text);
        const auto ourFloat = DecimalToFloat(text);
        // The library answers overflow with an infinity and underflow with zero; for both the
        // reader has to give nothing. Zero for a text of zeros only is a proper value and goes to
        // the other branch.
        if (std::isinf(libraryFloat) || (libraryFloat == 0 && nonZero)) {
            EXPECT_EQ(ourFloat, std::nullopt) << text;
        } else {
            ASSERT_TRUE(ourFloat.has_value()) << text;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(*ourFloat),
                      std::bit_cast<std::uint32_t>(libraryFloat))
                << text;
        }

        const double libraryDouble = LibraryDouble(text);
        const auto ourDouble = DecimalToDouble(text);
        // The same rule at the wider limits: 1e100 gives no float but is an ordinary double.
        if (std::isinf(libraryDouble) || (libraryDouble == 0 && nonZero)) {
            EXPECT_EQ(ourDouble, std::nullopt) << text;
        } else {
            ASSERT_TRUE(ourDouble.has_value()) << text;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*ourDouble),
                      std::bit_cast<std::uint64_t>(libraryDouble))
                << text;
        }
    }
}

// ---- writing --------------------------------------------------------------------------

struct TextCase {
    float value;
    std::string text;
};
void PrintTo(const TextCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.value, c.text);
}

class FloatToFixedDecimalTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FloatToFixedDecimalTest, WritesTheFewestFractionDigits) {
    EXPECT_EQ(FloatToFixedDecimal(GetParam().value), GetParam().text);
}

// Zeros of both signs, infinities and NaN are written as "0". Large values keep all their digits
// and get no exponent. 1.0f / 3.0f needs 8 decimals: 0.3333333 is about 4.3e-8 away, while half
// the gap between floats there is about 1.5e-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatToFixedDecimalTest,
    ::testing::Values(
        TextCase{0.0f, "0"}, TextCase{-0.0f, "0"},
        TextCase{std::numeric_limits<float>::infinity(), "0"},
        TextCase{std::numeric_limits<float>::quiet_NaN(), "0"}, TextCase{2715.0f, "2715"},
        TextCase{-500.0f, "-500"}, TextCase{1234.5f, "1234.5"}, TextCase{0.1f, "0.1"},
        TextCase{-0.25f, "-0.25"}, TextCase{8388607.5f, "8388607.5"},
        TextCase{16777216.0f, "16777216"}, TextCase{1e10f, "10000000000"},
        TextCase{1e-5f, "0.00001"}, TextCase{0.3f, "0.3"}, TextCase{1.0f / 3.0f, "0.33333334"},
        TextCase{std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
        TextCase{std::numeric_limits<float>::lowest(), "-340282346638528859811704183484516925440"},
        TextCase{std::numeric_limits<float>::min(), "0." + k37Zeros + "11754944"},
        TextCase{std::numeric_limits<float>::denorm_min(), "0." + k44Zeros + "1"}));

// Every text written reads back as the same float, here and in the C library, and is never
// longer than the C library's own shortest fixed text.
void ExpectShortestRoundTrip(float value) {
    // A failing ASSERT leaves only this function, so the loops that call it carry on with their
    // next value.
    const std::string text = FloatToFixedDecimal(value);
    // By value, not by bits, since -0.0f is written as "0" and comes back as +0.
    ASSERT_EQ(DecimalToFloat(text), value) << text;
    ASSERT_EQ(LibraryFloat(text), value) << text;
    ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    const std::string library = LibraryFixed(value);
    // LibraryFixed tries one text per length, the nearest. At a power of two the gap below is half
    // the gap above, so the nearest may fall outside on the narrow side while a farther one above
    // still reads back. Hence the text may be shorter than the library's, but at equal length the
    // two must match.
    ASSERT_LE(FractionDigits(text), FractionDigits(library)) << text << " vs " << library;
    if (FractionDigits(text) == FractionDigits(library)) {
        ASSERT_EQ(text, library);
    }
}

TEST(FloatToFixedDecimal, RoundTripsEveryPixelPositionAt96And110DotsPerInch) {
    // About 13.09, not exact in binary, so these products have long fractions. At 96 dots per inch
    // 1440 / 96 = 15 gives whole numbers of at most 1050000, which a float holds exactly.
    const float twipsPerPixel110 = 1440.0f / 110.0f;
    for (int pixels = -70000; pixels <= 70000; ++pixels) {
        ExpectShortestRoundTrip(static_cast<float>(pixels) * 15.0f);
        ExpectShortestRoundTrip(static_cast<float>(pixels) * twipsPerPixel110);
    }
}

TEST(FloatToFixedDecimal, RoundTripsRandomBitPatterns) {
    std::mt19937 random(4242);
    for (int n = 0; n < 30000; ++n) {
        // Every 32-bit pattern is some float, so both signs and subnormals can come up. Infinities
        // and NaNs are passed over, as they do not read back.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(value))
            ExpectShortestRoundTrip(value);
    }
}

TEST(FloatToFixedDecimal, RoundTripsAroundPowersOfTwo) {
    // Where the float below is twice as close as the one above.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        // From 2^-149, the smallest subnormal, to 2^127, the largest power of two a float can
        // hold; ldexp is exact for each.
        const float power = std::ldexp(1.0f, exponent);
        ExpectShortestRoundTrip(power);
        // For 2^-149 the neighbour below is zero; for 2^127 the one above is still finite.
        ExpectShortestRoundTrip(std::nextafter(power, 0.0f));
        ExpectShortestRoundTrip(std::nextafter(power, std::numeric_limits<float>::infinity()));
    }
}

} // namespace
} // namespace skein
