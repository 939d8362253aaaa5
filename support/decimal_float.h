// Decimal text to binary floating point and back, without the C library: its mingw-w64
// implementation (gdtoa) makes up a sixth of this small program.
//
// Reading takes a number of the form [+|-]digits[.digits][(e|E)[+|-]digits], with at least
// one mantissa digit and nothing around it; any other text gives no value. The result is
// the float (double) nearest to the decimal value, halves to even, as the C library would
// give it. A value beyond the largest finite float (double) after rounding, or a non-zero
// value that rounds to zero, gives no value. Zero keeps its sign ("-0" is -0.0).
//
// Writing uses fixed notation: "-" when negative, the integer digits, and a fraction only
// when it is needed, with as few digits as read back as the same float. There is never
// an exponent, so the largest float is written as its 39 integer digits and the smallest
// subnormal as "0." followed by 44 zeros and a 1. Zero of either sign is "0"; so are the
// infinities and NaN, which the program never stores.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skein {

std::optional<float> DecimalToFloat(std::string_view number);
std::optional<double> DecimalToDouble(std::string_view number);

std::string FloatToFixedDecimal(float value);

} // namespace skein
