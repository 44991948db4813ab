#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace varnok {

// A tally of the digits 1..Digits - 1 of a base above 17, whose counts do
// not fit one 128-bit word: the counts of FieldBits bits each are split
// over Words 64-bit words, as many to a word as leave its top bit spare,
// digit d in field d - 1 counted from the first word. The zeros are not
// tallied, as in TTallyFormat with FirstDigit 1, and the same operations
// work word by word: no field spans two words, so no carry passes between
// them.
template <int Words, int FieldBits>
struct TSplitTally {
  static constexpr int PerWord = 63 / FieldBits;
  static constexpr int Fields = Words * PerWord;
  static constexpr int FieldMax = (1 << FieldBits) - 1;
  static constexpr int LowestTallied = 1;
  static constexpr int Digits = 1 + Fields;

  struct TTally {
    static constexpr std::size_t Count = Words;
    std::array<std::uint64_t, Count> Word{};

    constexpr TTally& operator+=(const TTally& other) {
      for (std::size_t i = 0; i < Count; ++i) Word[i] += other.Word[i];
      return *this;
    }
    // Field by field, each field of `other` at most the field of this one.
    constexpr TTally& operator-=(const TTally& other) {
      for (std::size_t i = 0; i < Count; ++i) Word[i] -= other.Word[i];
      return *this;
    }
    friend constexpr TTally operator+(TTally left, const TTally& right) { return left += right; }
    friend constexpr TTally operator-(TTally left, const TTally& right) { return left -= right; }
    friend constexpr TTally operator&(TTally left, const TTally& right) {
      for (std::size_t i = 0; i < Count; ++i) left.Word[i] &= right.Word[i];
      return left;
    }
    friend constexpr bool operator==(const TTally&, const TTally&) = default;
  };

  static constexpr TTally Of(int digit, int count = 1) {
    TTally tally;
    if (digit >= 1) tally.Word[WordOf(digit)] = std::uint64_t(count) << ShiftOf(digit);
    return tally;
  }

  // The count of a digit from 1 up.
  static constexpr int CountIn(const TTally& tally, int digit) {
    return static_cast<int>((tally.Word[WordOf(digit)] >> ShiftOf(digit)) & FieldMax);
  }

  // The lowest digit whose count is not zero; the tally must not be zero.
  static constexpr int LowestDigit(const TTally& tally) {
    int word = 0;
    while (tally.Word[At(word)] == 0) ++word;
    return 1 + PerWord * word + std::countr_zero(tally.Word[At(word)]) / FieldBits;
  }

  // As TTallyFormat::HeadroomOf.
  static constexpr TTally HeadroomOf(int digit, int count) { return Of(digit, FieldMax - count); }

  // As TTallyFormat::ExceedsHeadroom: a field that overflows carries into
  // the lowest bit of the next field of its word, or into the spare top
  // bit, which shows as a bit the operands do not explain.
  static constexpr bool ExceedsHeadroom(const TTally& tally, const TTally& headroom) {
    std::uint64_t unexplained = 0;
    for (int i = 0; i < Words; ++i) {
      const std::uint64_t sum = tally.Word[At(i)] + headroom.Word[At(i)];
      unexplained |= (sum ^ tally.Word[At(i)] ^ headroom.Word[At(i)]) & CarryBits;
    }
    return unexplained != 0;
  }

  // As TTallyFormat::CountAbove: the sum of the counts of the digits above
  // `digit` (at least 0), which must be at most FieldMax.
  static constexpr int CountAbove(const TTally& tally, int digit) {
    int count = 0;
    for (int i = 0; i < Words; ++i) {
      // The first field of word i above the digit: the digit's own field
      // index is digit - 1, so the fields from index `digit` on.
      const int first = digit - PerWord * i;
      if (first >= PerWord) continue;
      const std::uint64_t high = tally.Word[At(i)] >> (first <= 0 ? 0 : FieldBits * first);
      // The top field of high times one in every field sums all fields.
      count += static_cast<int>((high * OneInEveryField) >> (FieldBits * (PerWord - 1)) & FieldMax);
    }
    return count;
  }

  // As TTallyFormat::FieldsOneUpTo, from a table: the walk asks at every
  // branch whose prefix grew.
  static constexpr TTally FieldsOneUpTo(int digit) {
    return FieldsUpTo[static_cast<std::size_t>(digit)];
  }

 private:
  static constexpr std::size_t At(int word) { return static_cast<std::size_t>(word); }
  static constexpr std::size_t WordOf(int digit) { return At((digit - 1) / PerWord); }
  static constexpr int ShiftOf(int digit) { return FieldBits * ((digit - 1) % PerWord); }

  static constexpr std::uint64_t LowestBitOfFields(int first, int last) {
    std::uint64_t bits = 0;
    for (int field = first; field <= last; ++field) bits |= std::uint64_t{1} << (FieldBits * field);
    return bits;
  }
  static constexpr std::uint64_t OneInEveryField = LowestBitOfFields(0, PerWord - 1);

  // By digit: every bit of the fields of the digits 1..digit.
  static constexpr std::array<TTally, Digits> MakeFieldsUpTo() {
    std::array<TTally, Digits> table{};
    for (int digit = 1; digit < Digits; ++digit) {
      table[At(digit)] = table[At(digit - 1)];
      table[At(digit)].Word[WordOf(digit)] |= std::uint64_t{FieldMax} << ShiftOf(digit);
    }
    return table;
  }
  static constexpr std::array<TTally, Digits> FieldsUpTo = MakeFieldsUpTo();
  // Where the overflow of a field lands: the next field, or the spare bits
  // above the top one.
  static constexpr std::uint64_t CarryBits = LowestBitOfFields(1, PerWord);
};

// Seventeen to twenty-one digits (bases 18 to 22), or twenty-two to
// thirty-five (bases 23 to 36), with counts up to 511: seven 9-bit counts
// a word, every width of those bases.
using TSplitTally3 = TSplitTally<3, 9>;
using TSplitTally5 = TSplitTally<5, 9>;

// The narrower widths of those bases, where the frontier of each runs, in
// fewer words: counts up to 31 (twelve 5-bit counts a word), 63 (ten 6-bit
// counts) or 127 (nine 7-bit counts, where base 18's dearest widths lie). Every operation on a
// tally touches each of its words, and a tally of two words also halves the look-ups of a window of
// digits (see TWindowTally), so these take about a third less time than the 9-bit tallies where
// they hold.
using TShortTally2 = TSplitTally<2, 5>;  // bases up to 25, widths up to 31
using TShortTally3 = TSplitTally<3, 5>;  // bases up to 36, widths up to 31
using TMidTally2 = TSplitTally<2, 6>;    // bases up to 21, widths up to 63
using TMidTally3 = TSplitTally<3, 6>;    // bases up to 31, widths up to 63
using TMidTally4 = TSplitTally<4, 6>;    // bases up to 36, widths up to 63
using TLongTally2 = TSplitTally<2, 7>;   // bases up to 19, widths up to 127

}  // namespace varnok
