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

  // `count` (at most 16) digits from `lowPlace` up, as one word with the
  // digit at lowPlace in the lowest nibble and zeros above `count`.
  constexpr std::uint64_t Window(int lowPlace, int count) const {
    const auto word = static_cast<std::size_t>(lowPlace / 16);
    const int shift = 4 * (lowPlace % 16);
    std::uint64_t window = Words_[word] >> shift;
    if (shift != 0 && word + 1 < Words_.size()) {
      window |= Words_[word + 1] << (64 - shift);
    }
    return count >= 16 ? window : window & ((std::uint64_t{1} << (4 * count)) - 1);
  }

  // Whether the value made of the lowest `places` digits is at least `bound`.
  constexpr bool LowPlacesReach(const TPackedDecimal& bound, int places) const {
    for (int word = Words - 1; word >= 0; --word) {
      const int placesInWord = places - 16 * word;
      std::uint64_t mine = Words_[static_cast<std::size_t>(word)];
      if (placesInWord <= 0) {
        mine = 0;
      } else if (placesInWord < 16) {
        mine &= (std::uint64_t{1} << (4 * placesInWord)) - 1;
      }
      const std::uint64_t theirs = bound.Words_[static_cast<std::size_t>(word)];
      if (mine != theirs) {
        return mine > theirs;
      }
    }
    return true;
  }

  // The lowest place from `place` up whose digit is not 9, or MaxDigits
  // when there is none.
  constexpr int FirstNonNineFrom(int place) const {
    while (place < MaxDigits && Digit(place) == 9) {
      ++place;
    }
    return place;
  }

  // 10^places minus the value, which must be below 10^places: the nines'
  // complement of the lowest `places` digits, plus one.
  constexpr TPackedDecimal TensComplement(int places) const {
    TPackedDecimal complement;
    for (int word = 0; word < Words; ++word) {
      const int placesInWord = places - 16 * word;
      std::uint64_t nines = placesInWord <= 0 ? 0 : ~std::uint64_t{0};
      if (placesInWord > 0 && placesInWord < 16) {
        nines = (std::uint64_t{1} << (4 * placesInWord)) - 1;
      }
      complement.Words_[static_cast<std::size_t>(word)] =
          (NineInEveryNibble & nines) - Words_[static_cast<std::size_t>(word)];
    }
    TPackedDecimal one;
    one.Words_[0] = 1;
    return complement += one;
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
  static constexpr std::uint64_t NineInEveryNibble = 0x9999'9999'9999'9999ULL;
  // The lowest bit of nibbles 1..15: where a carry out of the nibble below
  // arrives.
  static constexpr std::uint64_t NibbleCarryBits = 0x1111'1111'1111'1110ULL;

  std::array<std::uint64_t, Words> Words_{};
};

}  // namespace varnok
