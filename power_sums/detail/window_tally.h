#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace varnok {

// The tally of a word of packed digits (TFields, see TPackedDigits) in a
// tally format TFormat, by look-ups in a table of the tallies of every
// group of Digits fields: two digits a look-up where the table of pairs
// takes at most 16 KB, half the first-level data cache (nibbles, and
// 5-bit fields with 128-bit tallies), else one.
template <class TFields, class TFormat>
struct TWindowTally {
  using TTally = typename TFormat::TTally;
  static constexpr int Digits =
      (std::size_t{1} << (2 * TFields::FieldBits)) * sizeof(TTally) <= 16384 ? 2 : 1;
  static constexpr int Bits = Digits * TFields::FieldBits;
  static constexpr std::size_t Size = std::size_t{1} << Bits;
  static constexpr int PerWord = TFields::PerWord / Digits;  // look-ups in a word
  using TTable = std::array<TTally, Size>;

  // The tallies of the digits in each group of fields of base-`base`
  // digits; fields that hold no digit of the base count nothing.
  static constexpr TTable MakeTable(int base) {
    TTable table{};
    for (std::size_t group = 0; group < Size; ++group) {
      for (int field = 0; field < Digits; ++field) {
        const auto digit =
            static_cast<int>((group >> (TFields::FieldBits * field)) & TFields::FieldMask);
        if (digit < base) table[group] += TFormat::Of(digit);
      }
    }
    return table;
  }

  // The tally of the lowest `count` digits of a word, at most Digits *
  // lookups of them (lookups from 1 to PerWord). It always makes `lookups`
  // look-ups, so that the loop has no branch on the count: the digits past
  // `count` are read as zeros and taken off again.
  static constexpr TTally Of(const TTable& table, std::uint64_t window, int count,
                             int lookups = PerWord) {
    const std::uint64_t kept =
        count == TFields::PerWord
            ? window
            : window & ((std::uint64_t{1} << (TFields::FieldBits * count)) - 1);
    TTally tally{};
    for (int lookup = 0; lookup < lookups; ++lookup) {
      tally += table[(kept >> (Bits * lookup)) & (Size - 1)];
    }
    return tally - TFormat::Of(0, Digits * lookups - count);
  }
};

}  // namespace varnok
