#include "base/numbers.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace skein {
namespace {

struct RoundCase {
    double in;
    double out;
};
void PrintTo(const RoundCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.in, c.out);
}

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, RoundsToNearestWithHalvesToEven) {
    // The comparison is by value, so a negative zero from -0.5 also equals the expected 0.
    EXPECT_EQ(RoundHalfEven(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                           RoundCase{3.5, 4}, RoundCase{-0.5, 0},
                                           RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                           RoundCase{79.5, 80}, RoundCase{78.5, 78},
                                           RoundCase{2.4999, 2}, RoundCase{2.5001, 3},
                                           RoundCase{-7.2, -7}, RoundCase{181.0, 181}));

TEST(RoundToInt, OverflowOfSixteenBitTargetIsNoValue) {
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(32767.5), std::nullopt); // rounds to 32768
    EXPECT_EQ(ToInt16(-32768.5), -32768);      // halves to even
    EXPECT_EQ(ToInt16(-32769.0), std::nullopt);
    EXPECT_EQ(ToInt16(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

TEST(RoundToInt, OverflowOfThirtyTwoBitTargetIsNoValue) {
    EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
    // Halfway between 2147483647 and 2147483648; the even one is the latter, one past the largest
    // value.
    EXPECT_EQ(ToInt32(2147483647.5), std::nullopt);
    EXPECT_EQ(ToInt32(-2147483648.0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ToInt32(1e300), std::nullopt);
}

TEST(RoundToInt, SixtyFourBitTargetStopsAtTwoToThe63) {
    // INT64_MAX is no double: the nearest, 2^63, must not be taken for it.
    EXPECT_EQ(RoundToInt<std::int64_t>(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(RoundToInt<std::int64_t>(9223372036854774784.0), 9223372036854774784);
    EXPECT_EQ(RoundToInt<std::int64_t>(-9223372036854775808.0),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(RoundToInt<std::int64_t>(2147483650.5), 2147483650); // halves to even
}

TEST(WrappingArithmetic, WrapsModuloTwoToThe32) {
    EXPECT_EQ(WrapAdd(-16, 32), 16); // 2^32-16 + 32
    // -2147483296 - 2147483000 is -4294966296, and adding 2^32 gives 1000.
    EXPECT_EQ(WrapSub(std::numeric_limits<std::int32_t>::min() + 352,
                      std::numeric_limits<std::int32_t>::max() - 647),
              1000);
    // 2^29 * 8 is exactly 2^32, which leaves 0.
    EXPECT_EQ(WrapMul(0x20000000, 8), 0);
    EXPECT_EQ(WrapMul(-5, 8), -40);
}

} // namespace
} // namespace skein
