// A non-negative integer of fixed capacity, with just the operations exact decimal
// conversion needs: multiply by a small factor or a power of five, shift left, add,
// divide by a small divisor and compare. No allocation; a value that would outgrow the
// capacity keeps its low words only and reports it (callers size their inputs so that
// this never happens).
#pragma once

#include <array>
#include <cstdint>

namespace skein {

class BigUnsigned {
  public:
    // Enough for the exact comparisons of a double read from 800 significant digits
    // (about 2,700 bits).
    static constexpr int kWords = 100;

    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
    void MultiplyByPowerOfFive(int exponent);
    void ShiftLeft(int bits);
    // Divides in place and returns the remainder; divisor must not be 0.
    std::uint32_t DivideBy(std::uint32_t divisor);

    bool IsZero() const { return size_ == 0; }
    // True once an operation carried past the capacity (the value is then wrong).
    bool Overflowed() const { return overflowed_; }

    // -1, 0 or 1 as a is less than, equal to or greater than b.
    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

  private:
    void Push(std::uint32_t word);

    // The size comes first so that an indexing error runs off the end of the object,
    // where the address sanitizer sees it.
    int size_ = 0; // words in use; the highest one is non-zero
    bool overflowed_ = false;
    std::array<std::uint32_t, kWords> words_{}; // least significant first
};

} // namespace skein
