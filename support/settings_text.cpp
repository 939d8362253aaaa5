#include "support/settings_text.h"

#include "base/numbers.h"
#include "support/decimal_float.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace skein {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLeadingSpace(char c) {
    return IsBlank(c) || c == '\r' || c == '\n';
}

// The character at `i`, or NUL past the end: the one place the scanner reads the view, so
// a view cut from longer text is never read past its end (a NUL continues no number).
char At(std::string_view text, std::size_t i) {
    return i < text.size() ? text[i] : '\0';
}

// Length of the number that starts at text[0]: sign, mantissa, optional exponent.
// 0 when no mantissa digit is there. An "e" not followed by digits is not consumed, so
// "5e" and "5e+" are the number 5 followed by other text.
std::size_t ScanNumber(std::string_view text) {
    std::size_t i = 0;
    if (At(text, i) == '+' || At(text, i) == '-')
        ++i;
    std::size_t digits = 0;
    while (IsDigit(At(text, i))) {
        ++i;
        ++digits;
    }
    if (At(text, i) == '.') {
        ++i;
        while (IsDigit(At(text, i))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (At(text, i) == 'e' || At(text, i) == 'E') {
        std::size_t j = i + 1;
        if (At(text, j) == '+' || At(text, j) == '-')
            ++j;
        if (IsDigit(At(text, j))) {
            while (IsDigit(At(text, j)))
                ++j;
            i = j;
        }
    }
    return i;
}

// Correctly rounded and locale-free (support/decimal_float.h), unlike the C library's
// conversions, which also weigh some 40 KB in a static program (<charconv>'s 200 KB).
template <typename Float> std::optional<Float> ParseScanned(std::string_view number) {
    if constexpr (std::is_same_v<Float, float>)
        return DecimalToFloat(number);
    else
        return DecimalToDouble(number);
}

// The number of a strict text with its blanks taken off, or an empty view.
std::string_view StrictNumberPart(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    const std::size_t length = ScanNumber(text);
    if (length == 0 || length != text.size())
        return {};
    return text;
}

} // namespace

std::string IntToText(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FloatToText(float value) {
    return FloatToFixedDecimal(value);
}

std::optional<double> StrictTextToNumber(std::string_view text) {
    const std::string_view number = StrictNumberPart(text);
    if (number.empty())
        return std::nullopt;
    return ParseScanned<double>(number);
}

std::optional<float> StrictTextToFloat(std::string_view text) {
    // Parsed as a float directly: going through a double could round twice.
    const std::string_view number = StrictNumberPart(text);
    if (number.empty())
        return std::nullopt;
    return ParseScanned<float>(number);
}

std::optional<std::int32_t> StrictTextToInt32(std::string_view text) {
    const auto number = StrictTextToNumber(text);
    if (!number)
        return std::nullopt;
    return ToInt32(*number);
}

std::optional<std::int16_t> StrictTextToInt16(std::string_view text) {
    const auto number = StrictTextToNumber(text);
    if (!number)
        return std::nullopt;
    return ToInt16(*number);
}

std::optional<std::int16_t> StrictTextToInt16Floor(std::string_view text) {
    const auto number = StrictTextToNumber(text);
    if (!number)
        return std::nullopt;
    // The floor is a whole number, so the rounding inside ToInt16 only checks the range.
    return ToInt16(std::floor(*number));
}

std::optional<double> LeadingNumber(std::string_view text) {
    while (!text.empty() && IsLeadingSpace(text.front()))
        text.remove_prefix(1);
    const std::size_t length = ScanNumber(text);
    if (length == 0)
        return 0.0;
    // A number too small for a double reads as the zero it rounds to; only one too large
    // for it has no value.
    const auto number = DecimalToNearestDouble(text.substr(0, length));
    if (!number || std::isinf(*number))
        return std::nullopt;
    return number;
}

std::optional<std::int32_t> LeadingNumberToInt32(std::string_view text) {
    const auto number = LeadingNumber(text);
    if (!number)
        return std::nullopt;
    return ToInt32(*number);
}

} // namespace skein
