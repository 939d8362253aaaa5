#include "meter/rate_text.h"

#include <cstddef>

namespace skein::meter {

namespace {

// Each unit is a thousand times the one before; Gb/s takes whatever is larger.
constexpr const char* kUnits[] = {" kb/s", " Mb/s", " Gb/s"};
constexpr int kLargestUnit = 2;
constexpr int kSignificantDigits = 3;

std::string Grouped(const std::string& digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

int DigitCount(std::uint64_t value) {
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

std::uint64_t PowerOfTen(int exponent) {
    std::uint64_t power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

std::string MagnitudeText(std::uint64_t kilobits) {
    // The figure as three significant digits times a power of ten of kilobits.
    int exponent = DigitCount(kilobits) - kSignificantDigits;
    std::uint64_t significant = kilobits;
    if (exponent > 0) {
        const std::uint64_t scale = PowerOfTen(exponent);
        significant = kilobits / scale + (kilobits % scale >= scale / 2 ? 1 : 0);
        if (significant == PowerOfTen(kSignificantDigits)) {
            // 999.5 rounds to 1000: one digit fewer, one power more.
            significant /= 10;
            ++exponent;
        }
    } else {
        exponent = 0;
    }
    // The unit leaves one to three digits before the point; Gb/s may leave more.
    int unit = (exponent + kSignificantDigits - 1) / 3;
    if (unit > kLargestUnit)
        unit = kLargestUnit;
    const int pointShift = exponent - 3 * unit; // digits are significant * 10^pointShift
    std::string digits = std::to_string(significant);
    if (pointShift >= 0) {
        digits.append(static_cast<std::size_t>(pointShift), '0');
        return Grouped(digits) + kUnits[unit];
    }
    const std::size_t whole = digits.size() - static_cast<std::size_t>(-pointShift);
    return digits.substr(0, whole) + "." + digits.substr(whole) + kUnits[unit];
}

} // namespace

std::string RateText(std::int64_t kilobits) {
    if (kilobits < 0) {
        // Built by appending: GCC 12's release build warns falsely (-Wrestrict) about
        // "-" + a temporary string.
        std::string text(1, '-');
        text += MagnitudeText(0 - static_cast<std::uint64_t>(kilobits));
        return text;
    }
    return MagnitudeText(static_cast<std::uint64_t>(kilobits));
}

std::string SampleText(std::int64_t download, std::int64_t upload, std::int64_t graphMax) {
    return "Download " + RateText(download) + "\r\nUpload " + RateText(upload) +
           "\r\nGraph maximum " + RateText(graphMax);
}

} // namespace skein::meter
