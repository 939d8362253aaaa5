// Decimal text to binary floating point and back, correctly rounded, with "." as the point
// whatever the locale. Reading is fast_float's, the shortest digits are dragonbox's: both
// work on integers alone (no long double, no x87 precision setting can change a result)
// and are a fraction of the size of the C library's conversions in a static program.
//
// Reading takes a number of the form [+|-]digits[.digits][(e|E)[+|-]digits], with at least
// one mantissa digit and nothing around it; any other text gives no value. The result is
// the float (double) nearest to the decimal value, halves to even, as the C library would
// give it. DecimalToFloat and DecimalToDouble give no value for a value beyond the largest
// finite float (double) after rounding, or a non-zero value that rounds to zero.
// DecimalToNearestDouble gives those as they round: an infinity, or a zero. Zero keeps its
// sign ("-0" is -0.0).
//
// Writing uses fixed notation: "-" when negative, the integer digits, and a fraction only
// when it is needed, with as few digits as read back as the same float (of two candidates
// as short, the nearer; on a tie, the even one). There is never an exponent, so the
// largest float is written as its 39 integer digits and the smallest subnormal as "0."
// followed by 44 zeros and a 1. Zero of either sign is "0"; so are the infinities and NaN,
// which the program never stores.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skein {

std::optional<float> DecimalToFloat(std::string_view number);
std::optional<double> DecimalToDouble(std::string_view number);
std::optional<double> DecimalToNearestDouble(std::string_view number);

std::string FloatToFixedDecimal(float value);

} // namespace skein
