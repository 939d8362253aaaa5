#include "support/decimal_float.h"

#include <dragonbox/dragonbox.h>
#include <fast_float/fast_float.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace skein {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The float nearest to a text of the number form, infinities and zeros included.
// The sign is read here: fast_float refuses "+", and after a sign it would also take
// "inf" and "nan", which are not of the form.
template <typename Float> std::optional<Float> NearestBinary(std::string_view number) {
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    if (number.empty() || !(IsDigit(number.front()) || number.front() == '.'))
        return std::nullopt;
    Float magnitude = 0;
    const char* const end = number.data() + number.size();
    const auto result = fast_float::from_chars(number.data(), end, magnitude);
    if (result.ec != std::errc{} || result.ptr != end)
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

bool HasNonZeroMantissa(std::string_view number) {
    for (const char c : number) {
        if (c == 'e' || c == 'E')
            break;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

// No value where the nearest float is an infinity, or a zero for a value that is not.
template <typename Float> std::optional<Float> FiniteBinary(std::string_view number) {
    const auto nearest = NearestBinary<Float>(number);
    if (!nearest || std::isinf(*nearest) || (*nearest == 0 && HasNonZeroMantissa(number)))
        return std::nullopt;
    return nearest;
}

std::string UnsignedText(std::uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The exact digits of a positive whole float. Beyond 2^64 it is its 24-bit mantissa
// doubled up to 104 times, done on the decimal digits.
std::string WholeDigits(float whole) {
    if (whole < 0x1p64f)
        return UnsignedText(static_cast<std::uint64_t>(whole));
    const auto bits = std::bit_cast<std::uint32_t>(whole);
    std::string digits = UnsignedText((bits & 0x7fffffu) | 0x800000u);
    for (int doubling = static_cast<int>(bits >> 23) - 150; doubling > 0; --doubling) {
        int carry = 0;
        for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
            const int twice = (*digit - '0') * 2 + carry;
            *digit = static_cast<char>('0' + twice % 10);
            carry = twice / 10;
        }
        if (carry != 0)
            digits.insert(digits.begin(), '1');
    }
    return digits;
}

bool IsWhole(float magnitude) {
    // From 2^23 on every float is a whole number.
    return magnitude >= 0x1p23f ||
           static_cast<float>(static_cast<std::int32_t>(magnitude)) == magnitude;
}

// The shortest digits of a positive float with a fraction, placed around the point. Such
// a float is closer to no integer than half its spacing, so its shortest decimal always
// has fraction digits.
std::string FractionDigits(float magnitude) {
    namespace policy = jkj::dragonbox::policy;
    const auto shortest =
        jkj::dragonbox::to_decimal(magnitude, policy::sign::ignore, policy::trailing_zero::remove);
    std::string digits = UnsignedText(shortest.significand);
    if (shortest.exponent >= 0)
        return digits.append(static_cast<std::size_t>(shortest.exponent), '0');
    const auto fractionDigits = static_cast<std::size_t>(-shortest.exponent);
    if (digits.size() <= fractionDigits)
        digits.insert(0, fractionDigits - digits.size() + 1, '0');
    digits.insert(digits.size() - fractionDigits, 1, '.');
    return digits;
}

} // namespace

std::optional<float> DecimalToFloat(std::string_view number) {
    return FiniteBinary<float>(number);
}

std::optional<double> DecimalToDouble(std::string_view number) {
    return FiniteBinary<double>(number);
}

std::optional<double> DecimalToNearestDouble(std::string_view number) {
    return NearestBinary<double>(number);
}

std::string FloatToFixedDecimal(float value) {
    if (value == 0.0f || !std::isfinite(value))
        return "0";
    const float magnitude = value < 0.0f ? -value : value;
    // A whole float is written with all its digits, as the fixed form has no exponent to
    // stand for the zeros that its shortest digits would leave out.
    std::string text = IsWhole(magnitude) ? WholeDigits(magnitude) : FractionDigits(magnitude);
    if (value < 0.0f)
        text.insert(text.begin(), '-');
    return text;
}

} // namespace skein
