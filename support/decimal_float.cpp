#include "support/decimal_float.h"

#include "support/big_unsigned.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace skein {
namespace {

// The binary formats, and the decimal limits beyond which no digit needs to be looked at.
template <typename Float> struct Format;

template <> struct Format<float> {
    using Bits = std::uint32_t;
    static constexpr int kFractionBits = 23;
    static constexpr int kBias = 127;
    // Exact products and quotients of integers below 2^24 and powers of ten up to 10^10.
    static constexpr std::uint64_t kFastMantissaLimit = std::uint64_t{1} << 24;
    static constexpr int kFastExponentLimit = 10;
    // A value of 10^39 or more is beyond the largest float; one below 10^-46 is less than
    // half the smallest subnormal and rounds to zero.
    static constexpr long long kOverflowExponent = 39;
    static constexpr long long kUnderflowExponent = -46;
    // More than the 113 significant digits of any midpoint between two floats: digits past
    // this only tell whether the value lies above a midpoint it would otherwise equal.
    static constexpr std::size_t kMaxDigits = 200;
};

template <> struct Format<double> {
    using Bits = std::uint64_t;
    static constexpr int kFractionBits = 52;
    static constexpr int kBias = 1023;
    static constexpr std::uint64_t kFastMantissaLimit = std::uint64_t{1} << 53;
    static constexpr int kFastExponentLimit = 22;
    static constexpr long long kOverflowExponent = 309;
    static constexpr long long kUnderflowExponent = -324;
    // Midpoints between doubles have up to 767 significant digits.
    static constexpr std::size_t kMaxDigits = 800;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number as significant digits (no leading or trailing zeros) times 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;     // empty for zero
    long long exponent = 0; // of the last digit kept
    bool truncated = false; // non-zero digits were dropped after kMaxDigits
};

std::optional<Decimal> ParseDecimal(std::string_view text, std::size_t maxDigits) {
    Decimal decimal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        decimal.negative = text[i++] == '-';
    std::size_t mantissaDigits = 0;
    long long droppedOrPending = 0; // integer digits past the cap, less fraction digits kept
    bool inFraction = false;
    std::size_t pendingZeros = 0; // zeros after the last non-zero digit kept
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!IsDigit(c))
            break;
        ++mantissaDigits;
        if (inFraction)
            --droppedOrPending;
        if (c == '0') {
            if (!decimal.digits.empty())
                ++pendingZeros;
            continue;
        }
        if (decimal.truncated || decimal.digits.size() + pendingZeros + 1 > maxDigits) {
            // Past the cap every digit is only a scale (or a sign of truncation); trailing
            // zeros before it have been counted as scale already.
            decimal.truncated = true;
            droppedOrPending += static_cast<long long>(pendingZeros) + 1;
            pendingZeros = 0;
            continue;
        }
        decimal.digits.append(pendingZeros, '0');
        pendingZeros = 0;
        decimal.digits.push_back(c);
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i == text.size() || !IsDigit(text[i]))
            return std::nullopt;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            // Any exponent this large already overflows or underflows: stop counting.
            if (exponent < 1'000'000)
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size())
        return std::nullopt;
    // The digits kept end pendingZeros places before the last mantissa digit; every
    // fraction digit read moved the point one place.
    decimal.exponent = exponent + droppedOrPending + static_cast<long long>(pendingZeros);
    if (decimal.digits.empty())
        decimal.exponent = 0;
    return decimal;
}

BigUnsigned DigitsToBig(const std::string& digits) {
    BigUnsigned big;
    std::uint32_t chunk = 0;
    std::uint32_t scale = 1;
    for (const char c : digits) {
        chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
        scale *= 10;
        if (scale == 1'000'000'000) {
            big.MultiplyAdd(scale, chunk);
            chunk = 0;
            scale = 1;
        }
    }
    if (scale != 1)
        big.MultiplyAdd(scale, chunk);
    return big;
}

// -1, 0 or 1 as the decimal lies below, on or above mantissa * 2^binaryExponent.
int CompareWithBinary(const Decimal& decimal, std::uint64_t mantissa, int binaryExponent) {
    BigUnsigned left = DigitsToBig(decimal.digits);
    BigUnsigned right(mantissa);
    // decimal = digits * 5^e * 2^e: move each power to the side where it is positive.
    const int e = static_cast<int>(decimal.exponent);
    if (e >= 0)
        left.MultiplyByPowerOfFive(e);
    else
        right.MultiplyByPowerOfFive(-e);
    if (e >= binaryExponent)
        left.ShiftLeft(e - binaryExponent);
    else
        right.ShiftLeft(binaryExponent - e);
    const int order = Compare(left, right);
    // A dropped tail lies wholly between the digits kept and the next digit up, and no
    // midpoint falls strictly inside that gap (kMaxDigits).
    return order == 0 && decimal.truncated ? 1 : order;
}

// 10^exponent in long double, for the first estimate; the exact correction follows.
long double PowerOfTen(long long exponent) {
    long double result = 1.0L;
    long double square = 10.0L;
    for (long long n = exponent < 0 ? -exponent : exponent; n != 0; n >>= 1) {
        if (n & 1)
            result *= square;
        square *= square;
    }
    return exponent < 0 ? 1.0L / result : result;
}

template <typename Float> std::optional<Float> DecimalToBinary(std::string_view text) {
    using F = Format<Float>;
    using Bits = typename F::Bits;
    const auto parsed = ParseDecimal(text, F::kMaxDigits);
    if (!parsed)
        return std::nullopt;
    const Decimal& decimal = *parsed;
    const Float sign = decimal.negative ? Float{-1} : Float{1};
    if (decimal.digits.empty())
        return sign * Float{0};
    const auto count = static_cast<long long>(decimal.digits.size());
    if (count - 1 + decimal.exponent >= F::kOverflowExponent)
        return std::nullopt;
    if (count + decimal.exponent <= F::kUnderflowExponent)
        return std::nullopt;

    // The leading 19 digits fit 64 bits.
    std::uint64_t leading = 0;
    const std::size_t leadingCount = decimal.digits.size() < 19 ? decimal.digits.size() : 19;
    for (std::size_t i = 0; i < leadingCount; ++i)
        leading = leading * 10 + static_cast<std::uint64_t>(decimal.digits[i] - '0');
    const long long leadingExponent =
        decimal.exponent + count - static_cast<long long>(leadingCount);

    // Both operands exact in Float, so the one rounding of IEEE arithmetic is the right one.
    if (!decimal.truncated && leadingCount == decimal.digits.size() &&
        leading < F::kFastMantissaLimit && leadingExponent >= -F::kFastExponentLimit &&
        leadingExponent <= F::kFastExponentLimit) {
        Float power = 1;
        for (long long n = leadingExponent < 0 ? -leadingExponent : leadingExponent; n > 0; --n)
            power *= 10;
        const auto mantissa = static_cast<Float>(leading);
        return sign * (leadingExponent < 0 ? mantissa / power : mantissa * power);
    }

    // An estimate within a few units in the last place, then exact steps to the nearest.
    constexpr Bits kInfinityBits = Bits{(2 * F::kBias + 1)} << F::kFractionBits;
    const Float estimate =
        static_cast<Float>(static_cast<long double>(leading) * PowerOfTen(leadingExponent));
    Bits bits = estimate >= std::numeric_limits<Float>::infinity() ? kInfinityBits
                                                                   : std::bit_cast<Bits>(estimate);
    // Compares the decimal with the midpoint between the floats of bits b and b + 1.
    const auto compareWithMidpointAbove = [&](Bits b) {
        const Bits fraction = b & ((Bits{1} << F::kFractionBits) - 1);
        const int biased = static_cast<int>(b >> F::kFractionBits);
        const Bits mantissa = biased == 0 ? fraction : fraction | (Bits{1} << F::kFractionBits);
        const int exponent = (biased == 0 ? 1 : biased) - F::kBias - F::kFractionBits;
        return CompareWithBinary(decimal, 2 * std::uint64_t{mantissa} + 1, exponent - 1);
    };
    for (;;) {
        const bool odd = (bits & 1) != 0; // on a midpoint the even neighbour wins
        if (bits < kInfinityBits) {
            const int above = compareWithMidpointAbove(bits);
            if (above > 0 || (above == 0 && odd)) {
                ++bits;
                continue;
            }
        }
        if (bits > 0) {
            const int below = compareWithMidpointAbove(bits - 1);
            if (below < 0 || (below == 0 && odd)) {
                --bits;
                continue;
            }
        }
        break;
    }
    if (bits == 0 || bits >= kInfinityBits)
        return std::nullopt; // too small to be a Float at all, or too large
    return sign * std::bit_cast<Float>(bits);
}

// The exact decimal digits of a finite positive float and how many of them are fraction.
struct ExactDecimal {
    std::string digits;
    std::size_t fractionDigits = 0;
};

ExactDecimal ExactDigits(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t fraction = bits & 0x7fffffu;
    const int biased = static_cast<int>(bits >> 23);
    const std::uint32_t mantissa = biased == 0 ? fraction : fraction | 0x800000u;
    const int exponent = (biased == 0 ? 1 : biased) - 127 - 23;
    // m * 2^e: an integer when e >= 0, else m * 5^-e with -e fraction digits.
    BigUnsigned big(mantissa);
    ExactDecimal exact;
    if (exponent >= 0) {
        big.ShiftLeft(exponent);
    } else {
        big.MultiplyByPowerOfFive(-exponent);
        exact.fractionDigits = static_cast<std::size_t>(-exponent);
    }
    std::string reversed;
    while (!big.IsZero()) {
        std::uint32_t group = big.DivideBy(1'000'000'000);
        for (int i = 0; i < 9; ++i, group /= 10)
            reversed.push_back(static_cast<char>('0' + group % 10));
    }
    while (reversed.size() < exact.fractionDigits + 1)
        reversed.push_back('0');
    while (reversed.size() > exact.fractionDigits + 1 && reversed.back() == '0')
        reversed.pop_back();
    exact.digits.assign(reversed.rbegin(), reversed.rend());
    // Trailing fraction zeros say nothing.
    while (exact.fractionDigits > 0 && exact.digits.back() == '0') {
        exact.digits.pop_back();
        --exact.fractionDigits;
    }
    return exact;
}

// "digits" with the last fractionDigits of them after a point; no trailing fraction zeros.
std::string FixedText(std::string digits, std::size_t fractionDigits) {
    while (fractionDigits > 0 && digits.back() == '0') {
        digits.pop_back();
        --fractionDigits;
    }
    std::string integer = digits.substr(0, digits.size() - fractionDigits);
    const std::size_t firstNonZero = integer.find_first_not_of('0');
    integer.erase(0, firstNonZero == std::string::npos ? integer.size() : firstNonZero);
    if (integer.empty())
        integer.push_back('0');
    if (fractionDigits == 0)
        return integer;
    integer.push_back('.');
    integer.append(digits, digits.size() - fractionDigits, fractionDigits);
    return integer;
}

std::string WithSign(bool negative, std::string text) {
    if (negative)
        text.insert(text.begin(), '-');
    return text;
}

// The digit string one unit in its last place larger ("0999" -> "1000", "99" -> "100").
std::string OneUnitUp(std::string digits) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9')
        digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[i - 1];
    return digits;
}

} // namespace

std::optional<float> DecimalToFloat(std::string_view number) {
    return DecimalToBinary<float>(number);
}

std::optional<double> DecimalToDouble(std::string_view number) {
    return DecimalToBinary<double>(number);
}

std::string FloatToFixedDecimal(float value) {
    if (value == 0.0f || !std::isfinite(value))
        return "0";
    const bool negative = value < 0.0f;
    const float magnitude = negative ? -value : value;
    const ExactDecimal exact = ExactDigits(magnitude);
    const std::size_t integerDigits = exact.digits.size() - exact.fractionDigits;
    const auto readsBack = [&](const std::string& text) {
        return DecimalToFloat(text) == magnitude;
    };
    // At each length, the two decimals either side of the value; the nearer is tried first.
    // Both are needed: next to a power of two the float below is twice as close, so the
    // farther decimal can read back when the nearer does not.
    for (std::size_t decimals = 0;; ++decimals) {
        const std::string down = exact.digits.substr(0, integerDigits + decimals);
        if (decimals == exact.fractionDigits)
            return WithSign(negative, FixedText(down, decimals)); // the exact value
        const std::string_view rest = std::string_view(exact.digits).substr(down.size());
        // rest is not empty and does not end in '0', so it is exactly one half only when it
        // is "5" alone; then the even last digit goes first, as printf would round.
        const bool half = rest == "5";
        const bool downIsEven = down.empty() || (down.back() - '0') % 2 == 0;
        const bool upIsNearer = half ? !downIsEven : rest[0] >= '5';
        const std::string downText = FixedText(down, decimals);
        const std::string upText = FixedText(OneUnitUp(down), decimals);
        const std::string& nearer = upIsNearer ? upText : downText;
        const std::string& farther = upIsNearer ? downText : upText;
        if (readsBack(nearer))
            return WithSign(negative, nearer);
        if (readsBack(farther))
            return WithSign(negative, farther);
    }
}

} // namespace skein
