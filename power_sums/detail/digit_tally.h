#pragma once

#include <bit>
#include <cstdint>

#include "numeric/uint128.h"

namespace varnok {

// How many times each digit occurs, packed into one unsigned word TWord of
// FieldBits bits per digit, digit d in bits FieldBits * (d - FirstDigit) and
// up. Adding two tallies adds every count at once as long as none passes
// FieldMax. With FirstDigit 1 the zeros are not tallied (Of(0, c) is 0): a
// tally of the digits of some places still tells how many zeros they hold,
// the places less its other counts (see CountAbove).
template <class TWord, int FieldBits, int FirstDigit = 0>
struct TTallyFormat {
  using TTally = TWord;
  static constexpr int Fields = static_cast<int>(sizeof(TWord)) * 8 / FieldBits;
  static constexpr int FieldMax = (1 << FieldBits) - 1;
  static constexpr int LowestTallied = FirstDigit;
  static constexpr int Digits = FirstDigit + Fields;  // digits 0..Digits - 1 can be counted

  static constexpr TTally Of(int digit, int count = 1) {
    return digit < FirstDigit ? TTally{0} : FieldOf(digit - FirstDigit, count);
  }

  // The count of a digit from FirstDigit up.
  static constexpr int CountIn(TTally tally, int digit) {
    return static_cast<int>((tally >> (FieldBits * (digit - FirstDigit))) & FieldMax);
  }

  // The lowest digit whose count is not zero; the tally must not be zero.
  static constexpr int LowestDigit(TTally tally) {
    if constexpr (sizeof(TTally) == sizeof(std::uint64_t)) {
      return FirstDigit + std::countr_zero(static_cast<std::uint64_t>(tally)) / FieldBits;
    }
    const auto low = static_cast<std::uint64_t>(tally);
    const int bit = low != 0 ? std::countr_zero(low)
                             : 64 + std::countr_zero(static_cast<std::uint64_t>(tally >> 32 >> 32));
    return FirstDigit + bit / FieldBits;
  }

  // The headroom tally of a digit allowed `count` times: adding it to a
  // count above `count` overflows that field.
  static constexpr TTally HeadroomOf(int digit, int count) { return Of(digit, FieldMax - count); }

  // Whether some count of `tally` passes its limit, the limits given as
  // headroom (see HeadroomOf; a field of zero headroom sets no limit below
  // FieldMax). A field that overflows carries into the lowest bit of the
  // next field, which shows in the sum as a bit the operands do not
  // explain; the top field's carry leaves the word.
  static constexpr bool ExceedsHeadroom(TTally tally, TTally headroom) {
    TTally sum = 0;
    const bool topCarry = __builtin_add_overflow(tally, headroom, &sum);
    const bool fieldCarry = ((sum ^ tally ^ headroom) & CarryBits) != 0;
    // The narrow format's spare bits above its top field catch its carry.
    return (HasSpareBits ? false : topCarry) | fieldCarry;
  }

  // The sum of the counts of the digits above `digit` (at least
  // FirstDigit - 1), which must be at most FieldMax. A tally of `places`
  // digits holds places - CountAbove(tally, d) digits 0..d.
  static constexpr int CountAbove(TTally tally, int digit) {
    const int shift = FieldBits * (digit + 1 - FirstDigit);
    const TTally high = shift >= FieldBits * Fields ? TTally{0} : tally >> shift;
    return static_cast<int>((high * OneInEveryField) >> (FieldBits * (Fields - 1)) & FieldMax);
  }

  // Every bit of the fields of the digits 1..digit, digit below Digits - 1.
  static constexpr TTally FieldsOneUpTo(int digit) { return Of(digit + 1) - Of(1); }

 private:
  static constexpr TTally FieldOf(int field, int count = 1) {
    return static_cast<TTally>(count) << (FieldBits * field);
  }

  // The lowest bit of each field from firstField up to lastField, as far as
  // the word reaches.
  static constexpr TTally FieldBitsFrom(int firstField, int lastField) {
    TTally bits = 0;
    for (int field = firstField; field <= lastField && FieldBits * field < 8 * int{sizeof(TWord)};
         ++field) {
      bits |= FieldOf(field);
    }
    return bits;
  }

  static constexpr bool HasSpareBits = FieldBits * Fields < 8 * int{sizeof(TWord)};
  static constexpr TTally OneInEveryField = FieldBitsFrom(0, Fields - 1);
  // Where the overflow of a field lands: the next field, or the spare bits
  // above the last one.
  static constexpr TTally CarryBits = FieldBitsFrom(1, Fields);
};

// The 64-bit tallies leave the zeros out, so that a field more fits: each
// takes a fifth to a quarter less time than the 128-bit one where it holds.
// The digits 1..10 with counts up to 63: bases up to 11, widths up to 63.
using TNarrowTally = TTallyFormat<std::uint64_t, 6, 1>;
// The digits 1..9 with counts up to 127: bases up to 10, widths up to 127.
using TNarrowLongTally = TTallyFormat<std::uint64_t, 7, 1>;
// Sixteen digits of counts up to 255: every base up to 16, widths up to 255.
using TWideTally = TTallyFormat<TUint128, 8>;
// The digits 1..16 with counts up to 255: base 17, widths up to 255.
using TWideTallyOfSeventeen = TTallyFormat<TUint128, 8, 1>;

}  // namespace varnok
