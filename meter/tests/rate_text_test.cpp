#include "meter/rate_text.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace skein::meter {
namespace {

struct RateCase {
    std::int64_t kilobits;
    const char* text;
};
void PrintTo(const RateCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.kilobits, c.text);
}

class RateTextTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateTextTest, ReadsAsThreeSignificantDigitsInTheUnitThatFits) {
    EXPECT_EQ(RateText(GetParam().kilobits), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, RateTextTest,
    ::testing::Values(
        RateCase{0, "0 kb/s"}, RateCase{1, "1 kb/s"}, RateCase{96, "96 kb/s"},
        RateCase{999, "999 kb/s"},
        // Mb/s from 1 000 kb/s, its last digit rounded half away from zero.
        RateCase{1'000, "1.00 Mb/s"}, RateCase{1'004, "1.00 Mb/s"}, RateCase{1'005, "1.01 Mb/s"},
        RateCase{9'994, "9.99 Mb/s"}, RateCase{9'995, "10.0 Mb/s"}, RateCase{10'000, "10.0 Mb/s"},
        RateCase{99'949, "99.9 Mb/s"}, RateCase{99'950, "100 Mb/s"}, RateCase{100'000, "100 Mb/s"},
        RateCase{100'499, "100 Mb/s"}, RateCase{100'500, "101 Mb/s"}, RateCase{999'499, "999 Mb/s"},
        // Rounding up to a thousand of a unit reads as one of the next.
        RateCase{999'500, "1.00 Gb/s"}, RateCase{999'999, "1.00 Gb/s"},
        RateCase{1'000'000, "1.00 Gb/s"}, RateCase{1'001'128, "1.00 Gb/s"},
        RateCase{1'004'999, "1.00 Gb/s"}, RateCase{1'005'000, "1.01 Gb/s"},
        RateCase{9'995'000, "10.0 Gb/s"}, RateCase{99'950'000, "100 Gb/s"},
        RateCase{999'499'999, "999 Gb/s"},
        // Gb/s is the largest unit: past it, whole figures in groups of three.
        RateCase{999'500'000, "1 000 Gb/s"}, RateCase{1'234'567'890, "1 230 Gb/s"},
        // The most the sampler reports (2^31 - 8 kb/s) and the graph maximum above it.
        RateCase{2'147'483'640, "2 150 Gb/s"}, RateCase{2'147'483'650, "2 150 Gb/s"},
        RateCase{std::numeric_limits<std::int64_t>::max(), "9 220 000 000 000 Gb/s"},
        // A hand-edited negative graph maximum.
        RateCase{-5, "-5 kb/s"}, RateCase{-1'500, "-1.50 Mb/s"},
        RateCase{std::numeric_limits<std::int64_t>::min(), "-9 220 000 000 000 Gb/s"}));

TEST(SampleText, ThreeLinesDownloadUploadAndGraphMaximum) {
    EXPECT_EQ(SampleText(1'000'000, 100'000, 1'000'010),
              "Download 1.00 Gb/s\r\nUpload 100 Mb/s\r\nGraph maximum 1.00 Gb/s");
    EXPECT_EQ(SampleText(0, 999, 128),
              "Download 0 kb/s\r\nUpload 999 kb/s\r\nGraph maximum 128 kb/s");
}

} // namespace
} // namespace skein::meter
