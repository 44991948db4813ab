#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "power_sums/detail/big_integer.h"
#include "power_sums/detail/packed_digits.h"
#include "power_sums/detail/window_tally.h"
#include "power_sums/power_sums.h"

namespace varnok {

// What the walk needs to know of one multiple c * d^p, kept together so that
// testing a branch touches one place in memory. Multiples of B^w or more
// leave the width's range whatever is added to them: they are held as B^w.
template <int Words, class TFields = TNibbleFields>
struct TDigitMultiple {
  using TDigits = TPackedDigits<Words, TFields>;
  // One bit for each residue modulo B - 1.
  using TGaps = std::conditional_t<(TFields::LargestBase <= 16), std::uint16_t, std::uint64_t>;

  TDigits Digits;       // min(c * d^p, B^w)
  int Places = 0;       // how many digits it has, k
  int WordsFilled = 0;  // how many words its digits reach
  // B^k - Digits: the least value of the low k digits of a sum that makes
  // adding this multiple carry into place k.
  TDigits CarryFrom;
  typename TDigits::TLowPlaces LowPlaces;  // the places below k
  // Bit g is set when some c digits, each at most d, have residue gaps (see
  // TWidthPlan::ResidueGap) adding up to g modulo B - 1; in ClosableGaps,
  // when they can bring a gap of g to a multiple of B - 1.
  TGaps ReachableGaps = 0;
  TGaps ClosableGaps = 0;
  int Gap = 0;  // c times the residue gap of d, modulo B - 1
};

// What one width's search needs, computed once and shared read-only by every
// thread: the multiples of the digit powers and the range of w-digit
// numbers, as packed base-B digits, and the tally format's table of look-ups.
// The walk adds and compares only those, exactly. The words hold w + 1
// digits: a sum the walk handles is below B^w + B^w <= B^(w + 1).
template <int Words, class TFormat, class TFields = TNibbleFields>
struct TWidthPlan {
  using TDigits = TPackedDigits<Words, TFields>;
  using TMultiple = TDigitMultiple<Words, TFields>;
  using TWindowTally = varnok::TWindowTally<TFields, TFormat>;
  using TGaps = typename TMultiple::TGaps;

  TWidthPlan(const TSearchScope& scope, int width)
      : Base(scope.Base),
        Width(width),
        Power(scope.PowerOf(width)),
        Modulus(scope.Base - 1),
        Packing(scope.Base),
        Multiples(static_cast<std::size_t>(Base * (width + 1))),
        Lowest(FromBig(BigPower(Base, width - 1))),
        PastHighest(FromBig(BigPower(Base, width))),
        Highest(FromBig(BigPower(Base, width) - 1)),
        TopPlace(TDigits::PlaceOf(width - 1)),
        PastPlace(TDigits::PlaceOf(width)),
        Tallies(TWindowTally::MakeTable(Base)) {
    for (int digit = 0; digit < Base; ++digit) {
      MultiplesOf[static_cast<std::size_t>(digit)] = &MultipleAt(digit, 0);
      ResidueGap[static_cast<std::size_t>(digit)] = ResidueGapOf(digit);
      AddMultiples(digit);
    }
  }

  // MultiplesOf points into Multiples, whose elements stay where they are
  // when the vector moves, not when it is copied.
  TWidthPlan(const TWidthPlan&) = delete;
  TWidthPlan(TWidthPlan&&) noexcept = default;
  TWidthPlan& operator=(const TWidthPlan&) = delete;
  TWidthPlan& operator=(TWidthPlan&&) noexcept = default;

  const TMultiple& Multiple(int digit, int count) const {
    return MultiplesOf[static_cast<std::size_t>(digit)][count];
  }

  int Base;
  int Width;
  int Power;
  int Modulus;  // B - 1: a number and its digit sum agree modulo B - 1
  TDigitBase<TFields> Packing;
  std::vector<TMultiple> Multiples;  // c * d^p at d * (Width + 1) + c, c = 0..Width
  std::array<const TMultiple*, TFields::LargestBase>
      MultiplesOf{};  // of digit d, at d * (Width + 1)
  // (d^p - d) mod (B - 1): what a digit d adds to the difference between a
  // number and its digit sum, modulo B - 1.
  std::array<int, TFields::LargestBase> ResidueGap{};
  TDigits Lowest;                      // B^(w - 1)
  TDigits PastHighest;                 // B^w
  TDigits Highest;                     // B^w - 1
  typename TDigits::TPlace TopPlace;   // w - 1, the place of a w-digit number's leading digit
  typename TDigits::TPlace PastPlace;  // w, whose digit is not zero in a sum past the range
  typename TWindowTally::TTable Tallies;

 private:
  TMultiple& MultipleAt(int digit, int count) {
    return Multiples[static_cast<std::size_t>(digit * (Width + 1) + count)];
  }

  void AddMultiples(int digit) {
    const mpz_class exact = BigPower(digit, Power);
    const TDigits power = exact < BigPower(Base, Width) ? FromBig(exact) : PastHighest;
    for (int count = 0; count <= Width; ++count) {
      TMultiple& multiple = MultipleAt(digit, count);
      if (count > 0) {
        multiple.Digits = MultipleAt(digit, count - 1).Digits;
        multiple.Digits.Add(power, Packing);
        if (multiple.Digits > PastHighest) multiple.Digits = PastHighest;
      }
      multiple.Places = multiple.Digits.HighestDifference(TDigits{}) + 1;
      multiple.WordsFilled = (multiple.Places + TFields::PerWord - 1) / TFields::PerWord;
      multiple.CarryFrom = multiple.Digits.ComplementBelow(multiple.Places, Packing);
      multiple.LowPlaces = TDigits::LowPlaces(multiple.Places);
      multiple.Gap = count * ResidueGap[static_cast<std::size_t>(digit)] % Modulus;
      multiple.ReachableGaps = GapsReachable(digit, count);
      multiple.ClosableGaps = GapsClosable(multiple.ReachableGaps);
    }
  }

  int ResidueGapOf(int digit) const {
    int residue = 1 % Modulus;
    for (int i = 0; i < Power; ++i) residue = residue * digit % Modulus;
    return (residue - digit % Modulus + Modulus) % Modulus;
  }

  // The gaps modulo B - 1 that `remaining` digits, each at most `digit`,
  // can add up to, from those of the smaller digits.
  TGaps GapsReachable(int digit, int remaining) const {
    if (digit == 0) return 1;
    const std::uint64_t all = (std::uint64_t{1} << Modulus) - 1;
    std::uint64_t reachable = 0;
    for (int count = 0; count <= remaining; ++count) {
      const int shift = count * ResidueGap[static_cast<std::size_t>(digit)] % Modulus;
      const std::uint64_t below = Multiple(digit - 1, remaining - count).ReachableGaps;
      reachable |= (below << shift) | (below >> (Modulus - shift));
    }
    return static_cast<TGaps>(reachable & all);
  }

  TGaps GapsClosable(TGaps reachable) const {
    std::uint64_t closable = 0;
    for (int gap = 0; gap < Modulus; ++gap) {
      closable |= ((std::uint64_t{reachable} >> ((Modulus - gap) % Modulus)) & 1U) << gap;
    }
    return static_cast<TGaps>(closable);
  }

  // The packed digits of a value below B^MaxDigits.
  TDigits FromBig(const mpz_class& value) const {
    const std::string text = value.get_str(Base);
    std::vector<std::uint8_t> digits;
    for (const char c : text) {
      digits.push_back(static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10));
    }
    return TDigits::FromDigits(digits.data(), static_cast<int>(digits.size()));
  }
};

}  // namespace varnok
