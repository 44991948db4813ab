#pragma once

#include <array>
#include <cstdint>

namespace varnok {

// A nonnegative integer of up to 16 * Words decimal digits, one digit per
// 4-bit nibble (packed binary-coded decimal), least significant digit in the
// lowest nibble of Words[0]. Addition works on 16 digits at once, so the
// search can follow the decimal digits of its sums without dividing.
template <int Words>
class TPackedDecimal {
 public:
  static constexpr int MaxDigits = 16 * Words;

  constexpr TPackedDecimal() = default;

  // The value whose digits (most significant first) are digits[0..count).
  static constexpr TPackedDecimal FromDigits(const std::uint8_t* digits, int count) {
    TPackedDecimal result;
    for (int i = 0; i < count; ++i) {
      const int place = count - 1 - i;
      result.Words_[static_cast<std::size_t>(place / 16)] |= std::uint64_t{digits[i]}
                                                             << (4 * (place % 16));
    }
    return result;
  }

  // The digit at the given place, 0 being the units.
  constexpr int Digit(int place) const {
    return static_cast<int>((Words_[static_cast<std::size_t>(place / 16)] >> (4 * (place % 16))) &
                            0xF);
  }

  // The highest place where the two values differ, or -1 when they are equal.
  constexpr int HighestDifference(const TPackedDecimal& other) const {
    for (int word = Words - 1; word >= 0; --word) {
      const std::uint64_t differing =
          Words_[static_cast<std::size_t>(word)] ^ other.Words_[static_cast<std::size_t>(word)];
      if (differing != 0) {
        return 16 * word + (63 - __builtin_clzll(differing)) / 4;
      }
    }
    return -1;
  }

  // Decimal addition, 16 digits per step: each nibble is first biased by 6
  // so that a decimal carry becomes a binary one; the bias is taken back
  // from the nibbles that did not carry. A carry out of the top digit is
  // lost.
  constexpr TPackedDecimal& operator+=(const TPackedDecimal& other) {
    bool carry = false;
    for (std::size_t i = 0; i < Words_.size(); ++i) {
      const std::uint64_t biased = Words_[i] + SixInEveryNibble;
      std::uint64_t sum = 0;
      const bool carryOut = __builtin_add_overflow(biased, other.Words_[i], &sum) |
                            __builtin_add_overflow(sum, std::uint64_t{carry}, &sum);
      const std::uint64_t carriesIn = sum ^ biased ^ other.Words_[i];
      const std::uint64_t quietBelowTop = ~carriesIn & NibbleCarryBits;
      std::uint64_t bias = (quietBelowTop >> 2) | (quietBelowTop >> 3);
      if (!carryOut) {
        bias |= std::uint64_t{6} << 60;
      }
      Words_[i] = sum - bias;
      carry = carryOut;
    }
    return *this;
  }

  friend constexpr TPackedDecimal operator+(TPackedDecimal left, const TPackedDecimal& right) {
    return left += right;
  }

  friend constexpr bool operator==(const TPackedDecimal&, const TPackedDecimal&) = default;

 private:
  static constexpr std::uint64_t SixInEveryNibble = 0x6666'6666'6666'6666ULL;
  // The lowest bit of nibbles 1..15: where a carry out of the nibble below
  // arrives.
  static constexpr std::uint64_t NibbleCarryBits = 0x1111'1111'1111'1110ULL;

  std::array<std::uint64_t, Words> Words_{};
};

}  // namespace varnok
