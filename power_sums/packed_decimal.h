#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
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
    const auto at = static_cast<unsigned>(place);
    return static_cast<int>((Words_[at / 16] >> (4 * (at % 16))) & 0xF);
  }

  // `count` (at most 16) digits from `lowPlace` up, as one word with the
  // digit at lowPlace in the lowest nibble and zeros above `count`. Reads
  // without branching on where the window falls.
  constexpr std::uint64_t Window(int lowPlace, int count) const {
    const auto at = static_cast<unsigned>(lowPlace);
    const unsigned word = at / 16;
    const unsigned shift = 4 * (at % 16);
    const std::uint64_t next = word + 1 < Words ? Words_[std::min(word + 1, Words - 1U)] : 0;
    // Shifting left by 64 - shift in two steps keeps each below 64.
    const std::uint64_t window = (Words_[word] >> shift) | ((next << (63 - shift)) << 1);
    return count >= 16 ? window : window & ((std::uint64_t{1} << (4 * count)) - 1);
  }

  // Whether the value made of the lowest `places` digits is at least `bound`.
  constexpr bool LowPlacesReach(const TPackedDecimal& bound, int places) const {
    const auto partial = static_cast<unsigned>(places) % 16;
    const auto wordsHeld = std::min<unsigned>(static_cast<unsigned>(places + 15) / 16, Words);
    for (unsigned word = Words; word-- > wordsHeld;) {
      if (bound.Words_[word] != 0) {
        return false;
      }
    }
    for (unsigned word = wordsHeld; word-- > 0;) {
      std::uint64_t mine = Words_[word];
      if (word + 1 == wordsHeld && partial != 0 && 16 * word + 16 > static_cast<unsigned>(places)) {
        mine &= (std::uint64_t{1} << (4 * partial)) - 1;
      }
      if (mine != bound.Words_[word]) {
        return mine > bound.Words_[word];
      }
    }
    return true;
  }

  // The lowest `places` digits of a value, as LowPlacesReach reads them: the
  // word holding the highest of them and the nibbles of it they fill.
  struct TLowPlaces {
    unsigned TopWord = 0;
    std::uint64_t TopMask = 0;
  };

  // At most MaxDigits places.
  static constexpr TLowPlaces LowPlaces(int places) {
    if (places == 0) {
      return {};
    }
    const auto last = static_cast<unsigned>(places - 1);
    const unsigned filled = last % 16 + 1;
    return {last / 16, filled == 16 ? ~std::uint64_t{0} : (std::uint64_t{1} << (4 * filled)) - 1};
  }

  // The same as LowPlacesReach for a bound below 10^places, the places
  // given by LowPlaces: mostly one comparison of one word.
  constexpr bool LowPlacesReach(const TPackedDecimal& bound, const TLowPlaces& low) const {
    std::uint64_t mine = Words_[low.TopWord] & low.TopMask;
    for (unsigned word = low.TopWord;; --word) {
      if (mine != bound.Words_[word]) {
        return mine > bound.Words_[word];
      }
      if (word == 0) {
        return true;
      }
      mine = Words_[word - 1];
    }
  }

  // The lowest place from `place` up whose digit is not 9, or MaxDigits
  // when there is none.
  constexpr int FirstNonNineFrom(int place) const {
    for (auto at = static_cast<unsigned>(place); at < static_cast<unsigned>(MaxDigits);
         at = (at / 16 + 1) * 16) {
      // A nibble of the word xor nines is zero exactly where the digit is 9.
      const std::uint64_t notNine = (Words_[at / 16] ^ NineInEveryNibble) >> (4 * (at % 16));
      if (notNine != 0) {
        return static_cast<int>(at) + __builtin_ctzll(notNine) / 4;
      }
    }
    return MaxDigits;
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
    int place = -1;
    for (std::size_t word = 0; word < Words_.size(); ++word) {
      const std::uint64_t differing = Words_[word] ^ other.Words_[word];
      const int top = 16 * static_cast<int>(word) + (63 - __builtin_clzll(differing | 1)) / 4;
      place = differing != 0 ? top : place;
    }
    return place;
  }

  // Decimal addition, 16 digits per step: each nibble is first biased by 6
  // so that a decimal carry becomes a binary one; the bias is taken back
  // from the nibbles that did not carry. A carry out of the top digit is
  // lost. No step branches on the digits.
  constexpr TPackedDecimal& operator+=(const TPackedDecimal& other) {
    bool carry = false;
    for (std::size_t i = 0; i < Words_.size(); ++i) {
      const std::uint64_t biased = Words_[i] + SixInEveryNibble;
      std::uint64_t sum = 0;
      const bool carryOut = __builtin_add_overflow(biased, other.Words_[i], &sum) |
                            __builtin_add_overflow(sum, std::uint64_t{carry}, &sum);
      const std::uint64_t carriesIn = sum ^ biased ^ other.Words_[i];
      // The lowest bit of each nibble that did not carry, times 6.
      const std::uint64_t quiet =
          ((~carriesIn & NibbleCarryBits) >> 4) | (std::uint64_t{!carryOut} << 60);
      Words_[i] = sum - quiet * 6;
      carry = carryOut;
    }
    return *this;
  }

  friend constexpr TPackedDecimal operator+(TPackedDecimal left, const TPackedDecimal& right) {
    return left += right;
  }

  friend constexpr bool operator==(const TPackedDecimal&, const TPackedDecimal&) = default;

  // Numeric order: nibbles of the same place hold digits 0..9, so the words
  // compare like the numbers, most significant word first.
  friend constexpr std::strong_ordering operator<=>(const TPackedDecimal& left,
                                                    const TPackedDecimal& right) {
    for (std::size_t i = left.Words_.size(); i-- > 0;) {
      if (left.Words_[i] != right.Words_[i]) {
        return left.Words_[i] <=> right.Words_[i];
      }
    }
    return std::strong_ordering::equal;
  }

 private:
  static constexpr std::uint64_t SixInEveryNibble = 0x6666'6666'6666'6666ULL;
  static constexpr std::uint64_t NineInEveryNibble = 0x9999'9999'9999'9999ULL;
  // The lowest bit of nibbles 1..15: where a carry out of the nibble below
  // arrives.
  static constexpr std::uint64_t NibbleCarryBits = 0x1111'1111'1111'1110ULL;

  std::array<std::uint64_t, Words> Words_{};
};

}  // namespace varnok
