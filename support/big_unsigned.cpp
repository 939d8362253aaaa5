/*
 * Exact integer arithmetic, done in place on 32-bit words with 64-bit intermediates that hold the
 * carries. The operations rely on and restore one rule, that the highest word in use is non-zero;
 * zero therefore has no words, and comparison can go by length first. The overflow flag is never
 * cleared here once set.
 */
#include "support/big_unsigned.h"

namespace skein {

BigUnsigned::BigUnsigned(std::uint64_t value) {
    Push(static_cast<std::uint32_t>(value));
    Push(static_cast<std::uint32_t>(value >> 32));
    // The high half is pushed even when zero: 5 arrives as the words 5, 0 and is cut to one.
    while (size_ > 0 && words_[size_ - 1] == 0)
        --size_;
}

void BigUnsigned::Push(std::uint32_t word) {
    // At capacity a zero word loses nothing, so only a non-zero one counts as overflow.
    if (size_ == kWords) {
        overflowed_ = overflowed_ || word != 0;
        return;
    }
    words_[size_++] = word;
}

void BigUnsigned::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
        // The largest case, (2^32 - 1)^2 + (2^32 - 1), still fits 64 bits.
        const std::uint64_t product = std::uint64_t{words_[i]} * factor + carry;
        words_[i] = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0)
        Push(static_cast<std::uint32_t>(carry));
    while (size_ > 0 && words_[size_ - 1] == 0)
        --size_;
}

void BigUnsigned::MultiplyByPowerOfFive(int exponent) {
    constexpr std::uint32_t kFiveTo13 = 1220703125; // the largest power of five in 32 bits
    // 5^30 becomes two rounds of 5^13 and a last factor of 5^4 = 625.
    for (; exponent >= 13; exponent -= 13)
        MultiplyAdd(kFiveTo13, 0);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 5;
    MultiplyAdd(rest, 0);
}

void BigUnsigned::ShiftLeft(int bits) {
    if (size_ == 0 || bits <= 0)
        return;
    const int wordShift = bits / 32;
    const int bitShift = bits % 32;
    // Asks for one spare word even if no bits spill into it; on overflow the value stays
    // unshifted.
    if (size_ + wordShift + 1 > kWords) {
        overflowed_ = true;
        return;
    }
    std::uint32_t high = 0;
    // Shifting a 32-bit word by 32 is undefined, hence the test for whole-word shifts.
    if (bitShift != 0)
        high = words_[size_ - 1] >> (32 - bitShift);
    // From the top down, so each word is read before a shifted one overwrites it.
    for (int i = size_ - 1; i >= 0; --i) {
        const std::uint32_t lower = (bitShift != 0 && i > 0) ? words_[i - 1] >> (32 - bitShift) : 0;
        words_[i + wordShift] = (words_[i] << bitShift) | lower;
    }
    for (int i = 0; i < wordShift; ++i)
        words_[i] = 0;
    size_ += wordShift;
    if (high != 0)
        words_[size_++] = high;
}

std::uint32_t BigUnsigned::DivideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
        // The remainder is below the divisor, so each quotient fits 32 bits.
        const std::uint64_t part = (remainder << 32) | words_[i];
        words_[i] = static_cast<std::uint32_t>(part / divisor);
        remainder = part % divisor;
    }
    while (size_ > 0 && words_[size_ - 1] == 0)
        --size_;
    return static_cast<std::uint32_t>(remainder);
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.size_ != b.size_)
        return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
        if (a.words_[i] != b.words_[i])
            return a.words_[i] < b.words_[i] ? -1 : 1;
    }
    return 0;
}

} // namespace skein
