// Decimal text to binary floating point and back, correctly rounded, "." as the point
// whatever the locale. fast_float reads and dragonbox writes: both work on integers alone
// (no x87 precision setting can change a result) and are a fraction of the size of the C
// library's conversions in a static program.
//
// Reading takes [+|-]digits[.digits][(e|E)[+|-]digits], at least one mantissa digit and
// nothing around it, to the nearest value, halves to even. DecimalToFloat and
// DecimalToDouble give no value past the largest finite value or for a non-zero value
// that rounds to zero; DecimalToNearestDouble gives the infinity or zero. "-0" is -0.0.
//
// Writing is fixed notation, never an exponent (the largest float is 39 integer digits), a
// fraction only when needed, with the fewest digits that read back as the same float (of
// two as short, the nearer; on a tie, the even). Zeros, infinities and NaN are "0".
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
