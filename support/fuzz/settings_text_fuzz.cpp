// Settings texts of any bytes. Wherever a strict reader gives a value, the C library reads
// the same float from the same text; wherever it gives none for a plain decimal number,
// the C library's value is out of range. The lenient reader agrees with the strict one on
// strict texts and has no value only for a number that overflows. The first four bytes,
// as a float, are written and must read back, with no fraction digit to spare.
#include "support/decimal_float.h"
#include "support/settings_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

void Expect(bool condition, const char* what, const std::string& text) {
    if (condition)
        return;
    std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
    std::abort();
}

bool OnlyBlanks(const char* rest) {
    return std::strspn(rest, " \t") == std::strlen(rest);
}

// Digits, point, exponent and signs only: a text the C library reads as a plain decimal
// number, never as hex, "inf" or "nan".
bool PlainDecimalCharacters(const std::string& text) {
    return text.find_first_not_of("0123456789.eE+- \t") == std::string::npos;
}

bool NonZeroMantissa(const std::string& text) {
    for (const char c : text) {
        if (c == 'e' || c == 'E')
            return false;
        if (c >= '1' && c <= '9')
            return true;
    }
    return false;
}

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

template <typename Float>
void CheckStrict(const std::string& text, std::optional<Float> ours,
                 Float (*library)(const char*, char**)) {
    char* end = nullptr;
    const Float theirs = library(text.c_str(), &end);
    const bool wholeText =
        end != text.c_str() && OnlyBlanks(end) && text.find('\0') == std::string::npos;
    if (ours) {
        Expect(wholeText, "strict value where the C library stops early", text);
        Expect(Bits(*ours) == Bits(theirs), "strict value differs from the C library's", text);
    } else if (wholeText && PlainDecimalCharacters(text)) {
        Expect(std::isinf(theirs) || (theirs == 0 && NonZeroMantissa(text)),
               "no strict value for a number in range", text);
    }
}

void CheckWritten(float value) {
    const std::string text = skein::FloatToText(value);
    const float expected = std::isfinite(value) && value != 0 ? value : 0.0f;
    Expect(!text.empty() && text.find_first_not_of("-0123456789.") == std::string::npos,
           "written text is not plain fixed notation", text);
    Expect(skein::StrictTextToFloat(text) == expected, "written text reads back differently", text);
    Expect(std::strtof(text.c_str(), nullptr) == expected,
           "the C library reads the written text differently", text);
    const auto point = text.find('.');
    const int fractionDigits =
        point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    char buffer[128];
    // As printf rounds at the same length, when that reads back.
    std::snprintf(buffer, sizeof buffer, "%.*f", fractionDigits, static_cast<double>(expected));
    if (std::strtof(buffer, nullptr) == expected)
        Expect(text == buffer || (expected == 0 && text == "0"),
               "not the nearest text of its length", text);
    // One fraction digit fewer never reads back.
    if (fractionDigits > 0) {
        std::snprintf(buffer, sizeof buffer, "%.*f", fractionDigits - 1,
                      static_cast<double>(expected));
        Expect(std::strtof(buffer, nullptr) != expected, "a shorter text reads back", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto number = skein::StrictTextToNumber(text);
    CheckStrict<double>(text, number, std::strtod);
    const auto single = skein::StrictTextToFloat(text);
    CheckStrict<float>(text, single, std::strtof);
    // Every float is a double, so a float value means a double value.
    Expect(!single || number, "a float value but no double value", text);
    skein::StrictTextToInt32(text);
    skein::StrictTextToInt16(text);
    skein::StrictTextToInt16Floor(text);

    const auto leading = skein::LeadingNumber(text);
    skein::LeadingNumberToInt32(text);
    if (number) {
        Expect(leading.has_value() && Bits(*leading) == Bits(*number),
               "the lenient reader differs from the strict one", text);
    }
    if (!leading)
        Expect(std::isinf(std::strtod(text.c_str(), nullptr)), "no leading value without overflow",
               text);

    if (size >= 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        CheckWritten(std::bit_cast<float>(bits));
    }
    return 0;
}
