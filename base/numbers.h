// The program's number rules: floating-point values become integers by rounding to the
// nearest integer with halves to the even neighbour, and a result that does not fit its
// 16- or 32-bit target is an overflow (here: no value). Integer sums, differences and
// products of 32-bit values wrap modulo 2^32 instead of failing.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace skein {

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN and infinities
// come back unchanged.
inline double RoundHalfEven(double v) {
    if (!std::isfinite(v))
        return v;
    const double lower = std::floor(v);
    const double fraction = v - lower;
    if (fraction > 0.5)
        return lower + 1.0;
    if (fraction < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

template <typename Int> std::optional<Int> RoundToInt(double v) {
    const double r = RoundHalfEven(v);
    // max + 1 is a power of two, exact as a double even where max itself is not (64 bits).
    if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r >= static_cast<double>(std::numeric_limits<Int>::max()) + 1.0)
        return std::nullopt;
    return static_cast<Int>(r);
}

inline std::optional<std::int16_t> ToInt16(double v) {
    return RoundToInt<std::int16_t>(v);
}
inline std::optional<std::int32_t> ToInt32(double v) {
    return RoundToInt<std::int32_t>(v);
}

// Halves to even. No value for a factor that is not positive or a result beyond 32 bits.
inline std::optional<std::int32_t> TwipsToPixelCount(float twips, float twipsPerPixel) {
    if (!(twipsPerPixel > 0.0f))
        return std::nullopt;
    return ToInt32(static_cast<double>(twips) / twipsPerPixel);
}

// 32-bit arithmetic modulo 2^32, read back as signed.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace skein
