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
      for (int count = 1; count <= width; ++count) {
        Multiples[digit][count] = Multiples[digit][count - 1] + power;
        DecimalMultiples[digit][count] = DecimalMultiples[digit][count - 1] + powerDigits;
      }
    }
    for (int digit = 0; digit < 10; ++digit) {
      NinesGap[digit] = (DigitPowerModNine(digit, width) - digit % 9 + 9) % 9;
      for (int count = 0; count <= width; ++count) {
        const TDecimal& span = DecimalMultiples[digit][count];
        SpanPlaces[digit][count] = span.HighestDifference(TDecimal{}) + 1;
        SpanComplements[digit][count] = span.TensComplement(SpanPlaces[digit][count]);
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

  const TNum& Power(int digit) const { return Multiples[digit][1]; }
  const TDecimal& DecimalPower(int digit) const { return DecimalMultiples[digit][1]; }

  int Width;
  // Multiples[d][c] = c * d^Width, for c = 0..Width.
  std::array<std::array<TNum, MaxDigitCount + 1>, 10> Multiples{};
  std::array<std::array<TDecimal, MaxDigitCount + 1>, 10> DecimalMultiples{};
  // For the multiple c * d^Width: how many digits it has (k), and 10^k - it,
  // the least value of the low k digits of a sum that makes adding the
  // multiple carry into place k.
  std::array<std::array<int, MaxDigitCount + 1>, 10> SpanPlaces{};
  std::array<std::array<TDecimal, MaxDigitCount + 1>, 10> SpanComplements{};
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
    const TBranch top{Plan.Multiples[9][nines] + Plan.Multiples[8][eights],
                      Plan.DecimalMultiples[9][nines] + Plan.DecimalMultiples[8][eights],
                      {0, 0},
                      HeadroomOf(9, nines) + HeadroomOf(8, eights)};
    TPrefix prefix;
    if (MayReachSolution(7, remaining, top, prefix)) {
      Descend(7, remaining, {top.Sum, top.SumDigits, prefix, top.Headroom});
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
    const int ninesResidue = digit == 2 ? NinesResidueAboveTwo() : 0;
    // The prefix already holds `fewest` of this digit, and the smaller
    // digits it holds need places of their own.
    const int fewest = CountIn(branch.Prefix.Tally, digit);
    const int most = remaining - CountUpTo(branch.Prefix.Tally, digit - 1);
    branch.Sum += Plan.Multiples[digit][fewest];
    branch.SumDigits += Plan.DecimalMultiples[digit][fewest];
    for (int count = fewest; count <= most && branch.Sum <= Plan.Highest && !Stopped; ++count) {
      Counts[digit] = count;
      branch.Headroom = headroom + HeadroomOf(digit, count);
      TPrefix prefix;
      if ((digit != 2 || (ninesResidue + count * Plan.NinesGap[2]) % 9 == 0) &&
          MayReachSolution(digit - 1, remaining - count, branch, prefix)) {
        Descend(digit - 1, remaining - count,
                {branch.Sum, branch.SumDigits, prefix, branch.Headroom});
      }
      branch.Sum += power;
      branch.SumDigits += powerDigits;
    }
  }

  // A number leaves the same remainder modulo 9 as its digit sum, so the
  // gaps (d^Width - d) of its digits add up to a multiple of 9. Ones and
  // zeros have no gap: once the digits 3..9 are chosen, this remainder fixes
  // the number of twos modulo 9.
  int NinesResidueAboveTwo() const {
    int residue = 0;
    for (int digit = 3; digit < 10; ++digit) {
      residue += Counts[digit] * Plan.NinesGap[digit];
    }
    return residue % 9;
  }

  // Whether some choice of `remaining` digits, each at most `digit`, added
  // to the branch's sum can give a width-digit number made of the chosen
  // digits; fills in the prefix that all such sums share.
  bool MayReachSolution(int digit, int remaining, const TBranch& branch, TPrefix& prefix) const {
    const TNum high = branch.Sum + Plan.Multiples[digit][remaining];
    if (high < Plan.Lowest || branch.Sum > Plan.Highest) {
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
    const int spanPlaces = Plan.SpanPlaces[digit][remaining];
    if (!low.LowPlacesReach(Plan.SpanComplements[digit][remaining], spanPlaces)) {
      return spanPlaces - 1;
    }
    return low.FirstNonNineFrom(spanPlaces);
  }

  // The same when the reachable sums reach out of the range of width-digit
  // numbers and are cut to it.
  int ClampedFirstDifference(int digit, int remaining, const TBranch& branch,
                             const TNum& high) const {
    const TDecimal& low = branch.Sum < Plan.Lowest ? Plan.LowestDigits : branch.SumDigits;
    if (high > Plan.Highest) {
      return low.HighestDifference(Plan.HighestDigits);
    }
    return low.HighestDifference(branch.SumDigits + Plan.DecimalMultiples[digit][remaining]);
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
