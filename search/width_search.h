#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "search/decimal_digits.h"
#include "search/digit_tally.h"
#include "search/packed_decimal.h"

namespace varnok {

inline constexpr int MaxDigitCount = 60;  // of one digit in one number

// What the walk needs to know of one multiple c * d^Width, kept together so
// that testing a branch touches one place in memory.
template <class TNum, int Words>
struct TDigitMultiple {
  TNum Value{};
  TPackedDecimal<Words> Digits;  // the same in decimal
  int Places = 0;                // how many digits it has, k
  // 10^k - Value: the least value of the low k digits of a sum that makes
  // adding this multiple carry into place k.
  TPackedDecimal<Words> CarryFrom;
  // Bit g is set when some c digits, each at most d, have gaps (see
  // TWidthPlan::NinesGap) adding up to g modulo 9; in ClosableGaps, when
  // they can bring a gap of g to a multiple of 9.
  std::uint16_t ReachableGaps = 0;
  std::uint16_t ClosableGaps = 0;
};

// What one width's search needs, computed once and shared read-only by every
// thread: the digit powers, their multiples, and the range of width-digit
// numbers, each both as a binary number (TNum, the exact value the search
// compares) and as packed decimal digits (what the digit tests read).
template <class TNum, int Words>
struct TWidthPlan {
  using TDecimal = TPackedDecimal<Words>;

  explicit TWidthPlan(int width) : Width(width) {
    for (int digit = 0; digit < 10; ++digit) {
      const TNum power = PowerOf(static_cast<std::uint64_t>(digit), width);
      const TDecimal powerDigits = DecimalOf(power);
      NinesGap[digit] = (DigitPowerModNine(digit, width) - digit % 9 + 9) % 9;
      for (int count = 0; count <= width; ++count) {
        TDigitMultiple<TNum, Words>& multiple = Multiples[digit][count];
        if (count > 0) {
          multiple.Value = Multiples[digit][count - 1].Value + power;
          multiple.Digits = Multiples[digit][count - 1].Digits + powerDigits;
        }
        multiple.Places = multiple.Digits.HighestDifference(TDecimal{}) + 1;
        multiple.CarryFrom = multiple.Digits.TensComplement(multiple.Places);
        multiple.ReachableGaps = GapsReachable(digit, count);
        multiple.ClosableGaps = GapsClosable(multiple.ReachableGaps);
      }
    }
    Lowest = PowerOf(10, width - 1);
    Highest = Lowest * 10 - 1;
    LowestDigits = DecimalOf(Lowest);
    HighestDigits = DecimalOf(Highest);
  }

  static TNum PowerOf(std::uint64_t base, int exponent) {
    TNum result = 1;
    for (int i = 0; i < exponent; ++i) {
      result = result * base;
    }
    return result;
  }

  // The gaps modulo 9 that `remaining` digits, each at most `digit`, can
  // add up to, from those of the smaller digits.
  std::uint16_t GapsReachable(int digit, int remaining) const {
    if (digit == 0) {
      return 1;
    }
    unsigned reachable = 0;
    for (int count = 0; count <= remaining; ++count) {
      const int shift = count * NinesGap[digit] % 9;
      const unsigned below = Multiples[digit - 1][remaining - count].ReachableGaps;
      reachable |= (below << shift) | (below >> (9 - shift));
    }
    return static_cast<std::uint16_t>(reachable & 0x1FF);
  }

  static std::uint16_t GapsClosable(std::uint16_t reachable) {
    unsigned closable = 0;
    for (int gap = 0; gap < 9; ++gap) {
      closable |= ((reachable >> ((9 - gap) % 9)) & 1U) << gap;
    }
    return static_cast<std::uint16_t>(closable);
  }

  static int DigitPowerModNine(int digit, int exponent) {
    int residue = 1;
    for (int i = 0; i < exponent; ++i) {
      residue = residue * digit % 9;
    }
    return residue;
  }

  TDecimal DecimalOf(const TNum& value) const {
    std::array<std::uint8_t, TDecimal::MaxDigits> digits{};
    WriteDecimalDigits(value, TDecimal::MaxDigits, digits.data());
    return TDecimal::FromDigits(digits.data(), TDecimal::MaxDigits);
  }

  const TNum& Power(int digit) const { return Multiples[digit][1].Value; }
  const TDecimal& DecimalPower(int digit) const { return Multiples[digit][1].Digits; }

  int Width;
  // Multiples[d][c] for c * d^Width, c = 0..Width.
  std::array<std::array<TDigitMultiple<TNum, Words>, MaxDigitCount + 1>, 10> Multiples{};
  // (d^Width - d) mod 9: what a digit d adds to the difference between a
  // number and its digit sum, modulo 9.
  std::array<int, 10> NinesGap{};
  TNum Lowest{};   // 10^(Width-1)
  TNum Highest{};  // 10^Width - 1
  TDecimal LowestDigits;
  TDecimal HighestDigits;
};

// A depth-first walk over the digit multisets of one width: it chooses how
// many of each digit, from 9 down to 0, carrying the power sum of the digits
// chosen so far. A branch is dropped as soon as the sums it can still reach
// leave the range of width-digit numbers, or when the leading digits those
// sums all share need more of a digit than the branch can hold.
template <class TNum, int Words>
class TMultisetWalk {
 public:
  using TPlan = TWidthPlan<TNum, Words>;
  using TDecimal = TPackedDecimal<Words>;

  TMultisetWalk(const TPlan& plan, const std::atomic<bool>& stop) : Plan(plan), Stop(stop) {}

  // Walks the multisets with the given numbers of nines and eights; answers
  // false when the stop flag cut the walk short.
  bool WalkFrom(int nines, int eights, std::vector<std::string>& found) {
    Found = &found;
    const int remaining = Plan.Width - nines - eights;
    if (remaining < 0) {
      return true;
    }
    Counts[9] = nines;
    Counts[8] = eights;
    const TBranch top{Plan.Multiples[9][nines].Value + Plan.Multiples[8][eights].Value,
                      Plan.Multiples[9][nines].Digits + Plan.Multiples[8][eights].Digits,
                      {0, 0},
                      HeadroomOf(9, nines) + HeadroomOf(8, eights),
                      (nines * Plan.NinesGap[9] + eights * Plan.NinesGap[8]) % 9};
    TPrefix prefix;
    if (top.Sum <= Plan.Highest && GapCanClose(7, remaining, top.Gap) &&
        MayReachSolution(7, remaining, top, prefix)) {
      Descend(7, remaining, {top.Sum, top.SumDigits, prefix, top.Headroom, top.Gap});
    }
    return !Stopped;
  }

 private:
  // The leading digits shared by every sum a branch can reach.
  struct TPrefix {
    TDigitTally Tally = 0;  // how many of each digit they hold
    int Length = 0;
  };

  // A branch of the walk: the counts of some top digits are chosen.
  struct TBranch {
    TNum Sum;              // power sum of the digits chosen
    TDecimal SumDigits;    // the same sum in decimal
    TPrefix Prefix;        // shared by every sum the branch reaches
    TDigitTally Headroom;  // the chosen counts as limits (see HeadroomOf)
    int Gap;               // of the digits chosen, modulo 9 (see GapCanClose)
  };

  // Counts of the digits above `digit` are chosen; `remaining` digits, each
  // at most `digit`, are still to come.
  void Descend(int digit, int remaining, TBranch branch) {
    if (Stop.load(std::memory_order_relaxed)) {
      Stopped = true;
      return;
    }
    if (digit == 0) {
      Counts[0] = remaining;
      CheckLeaf(branch.Sum);
      return;
    }
    const TNum& power = Plan.Power(digit);
    const TDecimal& powerDigits = Plan.DecimalPower(digit);
    const TDigitTally headroom = branch.Headroom;
    // The prefix already holds `fewest` of this digit, and the smaller
    // digits it holds need places of their own.
    const int fewest = CountIn(branch.Prefix.Tally, digit);
    const int most = remaining - CountUpTo(branch.Prefix.Tally, digit - 1);
    branch.Sum += Plan.Multiples[digit][fewest].Value;
    branch.SumDigits += Plan.Multiples[digit][fewest].Digits;
    int gap = (branch.Gap + fewest * Plan.NinesGap[digit]) % 9;
    for (int count = fewest; count <= most && branch.Sum <= Plan.Highest && !Stopped; ++count) {
      Counts[digit] = count;
      branch.Headroom = headroom + HeadroomOf(digit, count);
      TPrefix prefix;
      if (GapCanClose(digit - 1, remaining - count, gap) &&
          MayReachSolution(digit - 1, remaining - count, branch, prefix)) {
        Descend(digit - 1, remaining - count,
                {branch.Sum, branch.SumDigits, prefix, branch.Headroom, gap});
      }
      branch.Sum += power;
      branch.SumDigits += powerDigits;
      gap += Plan.NinesGap[digit];
      gap -= gap >= 9 ? 9 : 0;
    }
  }

  // A number leaves the same remainder modulo 9 as its digit sum, so the
  // gaps d^Width - d of its digits add up to a multiple of 9: whether the
  // digits still to come can bring `gap` (of the digits chosen) to one.
  bool GapCanClose(int digit, int remaining, int gap) const {
    return (Plan.Multiples[digit][remaining].ClosableGaps >> gap) & 1;
  }

  // Whether some choice of `remaining` digits, each at most `digit`, added
  // to the branch's sum can give a width-digit number made of the chosen
  // digits; fills in the prefix that all such sums share. The branch's sum
  // is at most the highest width-digit number.
  bool MayReachSolution(int digit, int remaining, const TBranch& branch, TPrefix& prefix) const {
    const TNum high = branch.Sum + Plan.Multiples[digit][remaining].Value;
    if (high < Plan.Lowest) {
      return false;
    }
    const bool belowRange = branch.Sum < Plan.Lowest;
    const TDecimal& lowDigits = belowRange ? Plan.LowestDigits : branch.SumDigits;
    const int firstDifference = belowRange || high > Plan.Highest
                                    ? ClampedFirstDifference(digit, remaining, branch, high)
                                    : FirstDifference(digit, remaining, branch.SumDigits);
    prefix = ExtendPrefix(branch.Prefix, lowDigits, firstDifference);
    return !ExceedsHeadroom(prefix.Tally, branch.Headroom) &&
           CountUpTo(prefix.Tally, digit) <= remaining;
  }

  // The highest place where low and low + m differ, m = remaining * digit^Width
  // having k digits: place k - 1 when the addition does not carry into place
  // k; otherwise the carry runs up through nines to the first other digit.
  int FirstDifference(int digit, int remaining, const TDecimal& low) const {
    const auto& span = Plan.Multiples[digit][remaining];
    if (!low.LowPlacesReach(span.CarryFrom, span.Places)) {
      return span.Places - 1;
    }
    return low.FirstNonNineFrom(span.Places);
  }

  // The same when the reachable sums reach out of the range of width-digit
  // numbers and are cut to it.
  int ClampedFirstDifference(int digit, int remaining, const TBranch& branch,
                             const TNum& high) const {
    const TDecimal& low = branch.Sum < Plan.Lowest ? Plan.LowestDigits : branch.SumDigits;
    if (high > Plan.Highest) {
      return low.HighestDifference(Plan.HighestDigits);
    }
    return low.HighestDifference(branch.SumDigits + Plan.Multiples[digit][remaining].Digits);
  }

  // The prefix whose highest differing place is firstDifference, knowing
  // that it begins with `known`: the digits in between are added to its tally.
  TPrefix ExtendPrefix(TPrefix known, const TDecimal& low, int firstDifference) const {
    const int top = Plan.Width - 1 - known.Length;  // highest place not yet tallied
    for (int place = firstDifference + 1; place <= top; place += 16) {
      const int count = std::min(16, top - place + 1);
      known.Tally += TallyOfWindow(low.Window(place, count), count);
    }
    known.Length = Plan.Width - 1 - firstDifference;
    return known;
  }

  // Compares the digits of the sum, taken afresh from its binary value, with
  // the chosen counts.
  void CheckLeaf(const TNum& sum) {
    if (sum < Plan.Lowest || sum > Plan.Highest) {
      return;
    }
    std::array<std::uint8_t, MaxDigitCount> digits{};
    WriteDecimalDigits(sum, Plan.Width, digits.data());
    std::array<int, 10> sumCounts{};
    for (int i = 0; i < Plan.Width; ++i) {
      ++sumCounts[digits[static_cast<std::size_t>(i)]];
    }
    if (sumCounts == Counts) {
      Found->push_back(ToDecimalString(sum));
    }
  }

  const TPlan& Plan;
  const std::atomic<bool>& Stop;
  std::array<int, 10> Counts{};
  std::vector<std::string>* Found = nullptr;
  bool Stopped = false;
};

}  // namespace varnok
