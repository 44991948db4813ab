#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "power_sums/big_integer.h"
#include "power_sums/packed_digits.h"
#include "power_sums/search_scope.h"

namespace varnok {

// What the walk needs to know of one multiple c * d^p, kept together so that
// testing a branch touches one place in memory. Multiples of B^w or more
// leave the width's range whatever is added to them: they are held as B^w.
template <int Words>
struct TDigitMultiple {
  TPackedDigits<Words> Digits;  // min(c * d^p, B^w)
  int Places = 0;               // how many digits it has, k
  int WordsFilled = 0;          // how many words its digits reach
  // B^k - Digits: the least value of the low k digits of a sum that makes
  // adding this multiple carry into place k.
  TPackedDigits<Words> CarryFrom;
  typename TPackedDigits<Words>::TLowPlaces LowPlaces;  // the places below k
  // Bit g is set when some c digits, each at most d, have residue gaps (see
  // TWidthPlan::ResidueGap) adding up to g modulo B - 1; in ClosableGaps,
  // when they can bring a gap of g to a multiple of B - 1.
  std::uint16_t ReachableGaps = 0;
  std::uint16_t ClosableGaps = 0;
  int Gap = 0;  // c times the residue gap of d, modulo B - 1
};

// What one width's search needs, computed once and shared read-only by every
// thread: the multiples of the digit powers and the range of w-digit
// numbers, as packed base-B digits, and the tally format's byte table. The
// walk adds and compares only those, exactly. The words hold w + 1 digits:
// a sum the walk handles is below B^w + B^w <= B^(w + 1).
template <int Words, class TFormat>
struct TWidthPlan {
  using TDigits = TPackedDigits<Words>;
  using TMultiple = TDigitMultiple<Words>;

  TWidthPlan(const TSearchScope& scope, int width)
      : Base(scope.Base),
        Width(width),
        Power(scope.PowerOf(width)),
        Modulus(scope.Base - 1),
        Nibbles(scope.Base),
        Multiples(static_cast<std::size_t>(Base * (width + 1))),
        Lowest(FromBig(BigPower(Base, width - 1))),
        PastHighest(FromBig(BigPower(Base, width))),
        Highest(FromBig(BigPower(Base, width) - 1)),
        TopPlace(TDigits::PlaceOf(width - 1)),
        PastPlace(TDigits::PlaceOf(width)),
        ByteTallies(TFormat::MakeByteTallies(Base)) {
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
  TNibbleBase Nibbles;
  std::vector<TMultiple> Multiples;                // c * d^p at d * (Width + 1) + c, c = 0..Width
  std::array<const TMultiple*, 16> MultiplesOf{};  // of each digit d, at d * (Width + 1)
  // (d^p - d) mod (B - 1): what a digit d adds to the difference between a
  // number and its digit sum, modulo B - 1.
  std::array<int, 16> ResidueGap{};
  TDigits Lowest;                      // B^(w - 1)
  TDigits PastHighest;                 // B^w
  TDigits Highest;                     // B^w - 1
  typename TDigits::TPlace TopPlace;   // w - 1, the place of a w-digit number's leading digit
  typename TDigits::TPlace PastPlace;  // w, whose digit is not zero in a sum past the range
  std::array<typename TFormat::TTally, 256> ByteTallies;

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
        multiple.Digits.Add(power, Nibbles);
        if (multiple.Digits > PastHighest) multiple.Digits = PastHighest;
      }
      multiple.Places = multiple.Digits.HighestDifference(TDigits{}) + 1;
      multiple.WordsFilled = (multiple.Places + 15) / 16;
      multiple.CarryFrom = multiple.Digits.ComplementBelow(multiple.Places, Nibbles);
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
  std::uint16_t GapsReachable(int digit, int remaining) const {
    if (digit == 0) return 1;
    const unsigned all = (1U << Modulus) - 1;
    unsigned reachable = 0;
    for (int count = 0; count <= remaining; ++count) {
      const int shift = count * ResidueGap[static_cast<std::size_t>(digit)] % Modulus;
      const unsigned below = Multiple(digit - 1, remaining - count).ReachableGaps;
      reachable |= (below << shift) | (below >> (Modulus - shift));
    }
    return static_cast<std::uint16_t>(reachable & all);
  }

  std::uint16_t GapsClosable(std::uint16_t reachable) const {
    unsigned closable = 0;
    for (int gap = 0; gap < Modulus; ++gap) {
      closable |= ((reachable >> ((Modulus - gap) % Modulus)) & 1U) << gap;
    }
    return static_cast<std::uint16_t>(closable);
  }

  // The packed digits of a value below B^(16 Words).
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
