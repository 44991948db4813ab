#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace varnok {

// What the arithmetic of packed digits needs to know of the base B (2..16),
// computed once per plan.
struct TNibbleBase {
  explicit constexpr TNibbleBase(int base)
      : Base(base),
        Bias(static_cast<std::uint64_t>(16 - base)),
        BiasInEveryNibble(Bias * EveryNibble),
        TopDigitInEveryNibble(static_cast<std::uint64_t>(base - 1) * EveryNibble),
        StopperBiasInEveryByte(static_cast<std::uint64_t>(18 - base) * EveryByte) {}

  static constexpr std::uint64_t EveryNibble = 0x1111'1111'1111'1111ULL;
  static constexpr std::uint64_t EveryByte = 0x0101'0101'0101'0101ULL;

  // Bit 4k is set where nibble k of a word of digits holds at most B - 3:
  // a carry of 1 or 2 into that digit stops there.
  constexpr std::uint64_t CarryStoppers(std::uint64_t word) const {
    // Each nibble alone in a byte: adding 18 - B sets the byte's bit 4
    // exactly where the digit is B - 2 or more.
    constexpr std::uint64_t LowNibbles = 0x0F0F'0F0F'0F0F'0F0FULL;
    const std::uint64_t even = (word & LowNibbles) + StopperBiasInEveryByte;
    const std::uint64_t odd = ((word >> 4) & LowNibbles) + StopperBiasInEveryByte;
    const std::uint64_t passing = ((even >> 4) & EveryByte) | (odd & (EveryByte << 4));
    return ~passing & EveryNibble;
  }

  int Base;
  // A nibble holds 0..15: adding 16 - B to a digit makes a carry out of it
  // in base B a carry out of the nibble in binary. Base 16 needs none.
  std::uint64_t Bias;
  std::uint64_t BiasInEveryNibble;
  std::uint64_t TopDigitInEveryNibble;   // B - 1 in every nibble
  std::uint64_t StopperBiasInEveryByte;  // 18 - B in every byte (see CarryStoppers)
};

// A nonnegative integer of up to 16 * Words digits in a base B from 2 to 16,
// one digit per 4-bit nibble, the least significant in the lowest nibble of
// the first word. Addition works on 16 digits at once, so the search follows
// the digits of its sums without dividing. The value does not know its
// base: the operations that depend on it take the base's TNibbleBase.
template <int Words>
class TPackedDigits {
 public:
  static constexpr int MaxDigits = 16 * Words;

  constexpr TPackedDigits() = default;

  // The value whose digits (most significant first) are digits[0..count).
  static constexpr TPackedDigits FromDigits(const std::uint8_t* digits, int count) {
    TPackedDigits result;
    for (int i = 0; i < count; ++i) {
      const int place = count - 1 - i;
      result.words_[static_cast<std::size_t>(place / 16)] |= std::uint64_t{digits[i]}
                                                             << (4 * (place % 16));
    }
    return result;
  }

  // Where a place's digit is kept: its word and the shift of its nibble.
  struct TPlace {
    unsigned Word = 0;
    unsigned Shift = 0;
  };

  static constexpr TPlace PlaceOf(int place) {
    const auto at = static_cast<unsigned>(place);
    return {at / 16, 4 * (at % 16)};
  }

  // The digit at the given place, 0 being the units.
  constexpr int Digit(int place) const { return Digit(PlaceOf(place)); }
  constexpr int Digit(const TPlace& place) const {
    return static_cast<int>((words_[place.Word] >> place.Shift) & 0xF);
  }

  // The 16 digits from `lowPlace` up as one word, the digit at lowPlace in
  // the lowest nibble; places past the top read as zeros. Reads without
  // branching on where the window falls.
  constexpr std::uint64_t Window(int lowPlace) const {
    const auto at = static_cast<unsigned>(lowPlace);
    const unsigned word = at / 16;
    const unsigned shift = 4 * (at % 16);
    const std::uint64_t next = word + 1 < Words ? words_[std::min(word + 1, Words - 1U)] : 0;
    // Shifting left by 64 - shift in two steps keeps each below 64.
    return (words_[word] >> shift) | ((next << (63 - shift)) << 1);
  }

  // The lowest `places` digits of a value: the word holding the highest of
  // them and the nibbles of it they fill.
  struct TLowPlaces {
    unsigned TopWord = 0;
    std::uint64_t TopMask = 0;
  };

  // At most MaxDigits places.
  static constexpr TLowPlaces LowPlaces(int places) {
    if (places == 0) return {};
    const auto last = static_cast<unsigned>(places - 1);
    const unsigned filled = last % 16 + 1;
    return {last / 16, filled == 16 ? ~std::uint64_t{0} : (std::uint64_t{1} << (4 * filled)) - 1};
  }

  // Whether the value of the low places is at least `bound`, which must be
  // below B^places: mostly one comparison of one word.
  constexpr bool LowPlacesReach(const TPackedDigits& bound, const TLowPlaces& low) const {
    std::uint64_t mine = words_[low.TopWord] & low.TopMask;
    for (unsigned word = low.TopWord;; --word) {
      if (mine != bound.words_[word]) return mine > bound.words_[word];
      if (word == 0) return true;
      mine = words_[word - 1];
    }
  }

  // The lowest place from `place` up whose digit is not B - 1, or MaxDigits
  // when there is none.
  constexpr int FirstNonTopDigitFrom(int place, const TNibbleBase& base) const {
    for (auto at = static_cast<unsigned>(place); at < static_cast<unsigned>(MaxDigits);
         at = (at / 16 + 1) * 16) {
      // A nibble of the word xor B - 1 is zero exactly where the digit is B - 1.
      const std::uint64_t other = (words_[at / 16] ^ base.TopDigitInEveryNibble) >> (4 * (at % 16));
      if (other != 0) return static_cast<int>(at) + std::countr_zero(other) / 4;
    }
    return MaxDigits;
  }

  // B^places minus the value, which must be below B^places: the digits'
  // complements to B - 1 in the lowest `places` places, plus one.
  constexpr TPackedDigits ComplementBelow(int places, const TNibbleBase& base) const {
    TPackedDigits complement;
    for (std::size_t word = 0; word < Words; ++word) {
      const int placesInWord = places - 16 * static_cast<int>(word);
      std::uint64_t mask = placesInWord <= 0 ? 0 : ~std::uint64_t{0};
      if (placesInWord > 0 && placesInWord < 16)
        mask = (std::uint64_t{1} << (4 * placesInWord)) - 1;
      complement.words_[word] = (base.TopDigitInEveryNibble & mask) - words_[word];
    }
    TPackedDigits one;
    one.words_[0] = 1;
    return complement.Add(one, base);
  }

  // The highest place where the two values differ, or -1 when they are equal.
  constexpr int HighestDifference(const TPackedDigits& other) const {
    int place = -1;
    for (std::size_t word = 0; word < Words; ++word) {
      const std::uint64_t differing = words_[word] ^ other.words_[word];
      const int top = 16 * static_cast<int>(word) + (63 - std::countl_zero(differing | 1)) / 4;
      place = differing != 0 ? top : place;
    }
    return place;
  }

  // Addition in base B, 16 digits per step: each nibble is first biased by
  // 16 - B so that a carry in base B becomes a binary one; the bias is taken
  // back from the nibbles that did not carry, as one multiple of them. A
  // carry out of the top digit is lost. No step branches on the digits.
  // The words of `other` from otherWords up must be zero: there only a
  // carry is taken up, as long as there is one.
  [[gnu::always_inline]] constexpr TPackedDigits& Add(const TPackedDigits& other,
                                                      const TNibbleBase& base,
                                                      int otherWords = Words) {
    bool carry = false;
    std::size_t i = 0;
    for (; i < static_cast<std::size_t>(otherWords); ++i) {
      carry = AddToWord(i, other.words_[i], carry, base);
    }
    for (; carry && i < Words; ++i) carry = AddToWord(i, 0, true, base);
    return *this;
  }

  // The lowest 16 digits of the sum of two words of 16 digits.
  [[gnu::always_inline]] static constexpr std::uint64_t AddWords(std::uint64_t word,
                                                                 std::uint64_t other,
                                                                 const TNibbleBase& base) {
    bool carryOut = false;
    return SumOfWords(word, other, false, base, carryOut);
  }

  friend constexpr bool operator==(const TPackedDigits&, const TPackedDigits&) = default;

  // Numeric order: nibbles of the same place hold digits below the base, so
  // the words compare like the numbers, most significant word first.
  friend constexpr std::strong_ordering operator<=>(const TPackedDigits& left,
                                                    const TPackedDigits& right) {
    for (std::size_t i = Words; i-- > 0;) {
      if (left.words_[i] != right.words_[i]) return left.words_[i] <=> right.words_[i];
    }
    return std::strong_ordering::equal;
  }

 private:
  // Adds a word of digits and a carry to word i; answers the carry out.
  [[gnu::always_inline]] constexpr bool AddToWord(std::size_t i, std::uint64_t other, bool carry,
                                                  const TNibbleBase& base) {
    bool carryOut = false;
    words_[i] = SumOfWords(words_[i], other, carry, base, carryOut);
    return carryOut;
  }

  // The sum of two words of digits and a carry, and the carry out.
  [[gnu::always_inline]] static constexpr std::uint64_t SumOfWords(std::uint64_t word,
                                                                   std::uint64_t other, bool carry,
                                                                   const TNibbleBase& base,
                                                                   bool& carryOut) {
    const std::uint64_t biased = word + base.BiasInEveryNibble;
    std::uint64_t sum = 0;
    const bool carriedByOther = __builtin_add_overflow(biased, other, &sum);
    const bool carriedByCarry = __builtin_add_overflow(sum, std::uint64_t{carry}, &sum);
    carryOut = carriedByOther || carriedByCarry;
    // Bit 4k of carriesIn is the carry that came into nibble k; the carry
    // out of the top nibble (60..63) is carryOut, whose place is bit 64.
    const std::uint64_t carriesIn = sum ^ biased ^ other;
    const std::uint64_t quiet =
        ((~carriesIn & NibbleCarryBits) >> 4) | (std::uint64_t{!carryOut} << 60);
    return sum - quiet * base.Bias;
  }

  // The lowest bit of nibbles 1..15: where a carry out of the nibble below
  // arrives.
  static constexpr std::uint64_t NibbleCarryBits = 0x1111'1111'1111'1110ULL;

  std::array<std::uint64_t, Words> words_{};
};

}  // namespace varnok
