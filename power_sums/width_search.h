#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "power_sums/decimal_digits.h"
#include "power_sums/digit_tally.h"
#include "power_sums/packed_decimal.h"

namespace varnok {

inline constexpr int MaxDigitCount = 60;  // of one digit in one number

// What the walk needs to know of one multiple c * d^Width, kept together so
// that testing a branch touches one place in memory.
template <int Words>
struct TDigitMultiple {
  TPackedDecimal<Words> Digits;  // c * d^Width
  int Places = 0;                // how many digits it has, k
  // 10^k - Digits: the least value of the low k digits of a sum that makes
  // adding this multiple carry into place k.
  TPackedDecimal<Words> CarryFrom;
  typename TPackedDecimal<Words>::TLowPlaces LowPlaces;  // the places below k
  // Bit g is set when some c digits, each at most d, have gaps (see
  // TWidthPlan::NinesGap) adding up to g modulo 9; in ClosableGaps, when
  // they can bring a gap of g to a multiple of 9.
  std::uint16_t ReachableGaps = 0;
  std::uint16_t ClosableGaps = 0;
};

// What one width's search needs, computed once and shared read-only by every
// thread: the multiples of the digit powers and the range of width-digit
// numbers, as packed decimal digits. The walk adds and compares only those,
// exactly; the powers themselves are computed in the binary type TNum. Words
// must hold Width + 1 digits: a sum the walk handles is below
// 10^Width + Width * 9^Width < 10^(Width + 1).
template <class TNum, int Words>
struct TWidthPlan {
  using TDecimal = TPackedDecimal<Words>;

  explicit TWidthPlan(int width) : Width(width) {
    for (int digit = 0; digit < 10; ++digit) {
      const TDecimal power = DecimalOf(PowerOf(static_cast<std::uint64_t>(digit), width));
      NinesGap[digit] = (DigitPowerModNine(digit, width) - digit % 9 + 9) % 9;
      for (int count = 0; count <= width; ++count) {
        TDigitMultiple<Words>& multiple = Multiples[digit][count];
        if (count > 0) {
          multiple.Digits = Multiples[digit][count - 1].Digits + power;
        }
        multiple.Places = multiple.Digits.HighestDifference(TDecimal{}) + 1;
        multiple.CarryFrom = multiple.Digits.TensComplement(multiple.Places);
        multiple.LowPlaces = TDecimal::LowPlaces(multiple.Places);
        multiple.ReachableGaps = GapsReachable(digit, count);
        multiple.ClosableGaps = GapsClosable(multiple.ReachableGaps);
      }
    }
    Lowest = DecimalOf(PowerOf(10, width - 1));
    Highest = DecimalOf(PowerOf(10, width) - 1);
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

  static TDecimal DecimalOf(const TNum& value) {
    std::array<std::uint8_t, TDecimal::MaxDigits> digits{};
    WriteDecimalDigits(value, TDecimal::MaxDigits, digits.data());
    return TDecimal::FromDigits(digits.data(), TDecimal::MaxDigits);
  }

  int Width;
  // Multiples[d][c] for c * d^Width, c = 0..Width.
  std::array<std::array<TDigitMultiple<Words>, MaxDigitCount + 1>, 10> Multiples{};
  // (d^Width - d) mod 9: what a digit d adds to the difference between a
  // number and its digit sum, modulo 9.
  std::array<int, 10> NinesGap{};
  TDecimal Lowest;   // 10^(Width-1)
  TDecimal Highest;  // 10^Width - 1
};

// The tally of the digits at places from..to of a packed decimal value (none
// when to < from), to below value's MaxDigits. The walk's prefixes mostly
// grow by a few digits, so the first eight are tallied without a loop.
template <int Words>
TDigitTally TallyOfPlaces(const TPackedDecimal<Words>& value, int from, int to) {
  constexpr int firstPart = 8;
  const int count = std::max(to - from + 1, 0);
  const std::uint64_t absent = count < 16 ? ~std::uint64_t{0} << (4 * count) : 0;
  const std::uint64_t window = value.Window(from, 16) | absent;
  TDigitTally tally = 0;
  for (int byte = 0; byte < firstPart / 2; ++byte) {
    tally += tally_detail::ByteTallies[(window >> (8 * byte)) & 0xFF];
  }
  for (int place = from + firstPart; place <= to; place += 16) {
    const int part = std::min(16, to - place + 1);
    tally += TallyOfWindow(value.Window(place, part), part);
  }
  return tally;
}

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
    TBranch top{Plan.Multiples[9][nines].Digits + Plan.Multiples[8][eights].Digits,
                {0, 0},
                HeadroomOf(9, nines) + HeadroomOf(8, eights),
                (nines * Plan.NinesGap[9] + eights * Plan.NinesGap[8]) % 9};
    if (!IsPastRange(top.Sum) && GapCanClose(7, remaining, top.Gap) &&
        MayReachSolution(7, remaining, remaining, TPrefix{}, top)) {
      Descend(7, remaining, top);
    }
    return !Stopped;
  }

 private:
  // The leading digits shared by every sum a branch can reach.
  struct TPrefix {
    TDigitTally Tally = 0;  // how many of each digit they hold
    int Length = 0;
  };

  // A branch of the walk: the counts of some top digits are chosen. The
  // smaller digits its prefix holds are part of every solution below it, so
  // they are counted in already: in its sum and gap, and as the least count
  // of each digit still to choose.
  struct TBranch {
    TDecimal Sum;          // power sum of the digits chosen and of those fixed
    TPrefix Prefix;        // shared by every sum the branch reaches
    TDigitTally Headroom;  // the chosen counts as limits (see HeadroomOf)
    int Gap;               // of the same digits, modulo 9 (see GapCanClose)
  };

  // Counts of the digits above `digit` are chosen; `remaining` digits, each
  // at most `digit`, are still to come, those of the prefix among them.
  void Descend(int digit, int remaining, const TBranch& branch) {
    if (Stop.load(std::memory_order_relaxed)) {
      Stopped = true;
      return;
    }
    if (digit == 0) {
      Counts[0] = remaining;
      CheckLeaf(branch.Sum);
      return;
    }
    // The prefix already holds `fewest` of this digit; `free` of the digits
    // to come are not in it.
    const int fewest = CountIn(branch.Prefix.Tally, digit);
    const int free = remaining - CountUpTo(branch.Prefix.Tally, digit);
    // The sum is made only for counts whose gap can close: those are the
    // ones that may leave the range and end the loop.
    for (int extra = 0, gap = branch.Gap; extra <= free && !Stopped; ++extra) {
      if (GapCanClose(digit - 1, free - extra, gap)) {
        TBranch child{branch.Sum + Plan.Multiples[digit][extra].Digits, {}, 0, gap};
        if (IsPastRange(child.Sum)) {
          return;
        }
        const int count = fewest + extra;
        Counts[digit] = count;
        child.Headroom = branch.Headroom + HeadroomOf(digit, count);
        if (MayReachSolution(digit - 1, free - extra, remaining - count, branch.Prefix, child)) {
          Descend(digit - 1, remaining - count, child);
        }
      }
      gap += Plan.NinesGap[digit];
      gap -= gap >= 9 ? 9 : 0;
    }
  }

  // Whether the sum is past the highest width-digit number: the walk's sums
  // stay below 10^(Width + 1) (see TWidthPlan).
  bool IsPastRange(const TDecimal& sum) const { return sum.Digit(Plan.Width) != 0; }

  // A number leaves the same remainder modulo 9 as its digit sum, so the
  // gaps d^Width - d of its digits add up to a multiple of 9: whether the
  // digits still to come can bring `gap` (of the digits chosen) to one.
  bool GapCanClose(int digit, int remaining, int gap) const {
    return (Plan.Multiples[digit][remaining].ClosableGaps >> gap) & 1;
  }

  // Whether some choice of `free` digits, each at most `digit`, added to
  // the branch's sum can give a width-digit number made of the chosen
  // digits and `remaining` digits at most `digit`; fills in the prefix that
  // all such sums share, knowing that it begins with `known`, and counts the
  // prefix's new small digits in.
  bool MayReachSolution(int digit, int free, int remaining, const TPrefix& known,
                        TBranch& branch) const {
    branch.Prefix = known;
    if (!ExtendPrefix(digit, free, remaining, branch)) {
      return false;
    }
    AddFixedDigits(digit, known.Tally, branch);
    return !IsPastRange(branch.Sum) &&
           GapCanClose(digit, remaining - CountUpTo(branch.Prefix.Tally, digit), branch.Gap);
  }

  // Extends the branch's prefix to what all sums of `free` more digits, each
  // at most `digit`, share; answers whether the chosen counts and the
  // `remaining` digits to come can hold it. The branch's sum is not past the
  // range, so it is below it exactly when its digit at place Width - 1 is
  // zero; the highest sum it reaches, sum + m, is past the range exactly
  // when the two differ at place Width or above.
  bool ExtendPrefix(int digit, int free, int remaining, TBranch& branch) const {
    const int width = Plan.Width;
    const auto& span = Plan.Multiples[digit][free];
    int firstDifference = FirstDifference(span, branch.Sum);
    const bool belowRange = branch.Sum.Digit(width - 1) == 0;
    if (belowRange) {
      if (firstDifference < width - 1) {
        return false;  // sum + m is below the range too
      }
      firstDifference = firstDifference >= width
                            ? width - 1
                            : Plan.Lowest.HighestDifference(branch.Sum + span.Digits);
    } else if (firstDifference >= width) {
      firstDifference = branch.Sum.HighestDifference(Plan.Highest);
    }
    branch.Prefix =
        ExtendPrefix(branch.Prefix, belowRange ? Plan.Lowest : branch.Sum, firstDifference);
    return !ExceedsHeadroom(branch.Prefix.Tally, branch.Headroom) &&
           CountUpTo(branch.Prefix.Tally, digit) <= remaining;
  }

  // Counts into the branch's sum and gap the digits 1..digit that its
  // prefix holds beyond `before`, one digit value at a time.
  void AddFixedDigits(int digit, TDigitTally before, TBranch& branch) const {
    const TDigitTally fieldsOneUp = TallyOf(digit + 1) - TallyOf(1);  // every bit of 1..digit
    TDigitTally added = (branch.Prefix.Tally - before) & fieldsOneUp;
    while (added != 0) {
      const int smaller = __builtin_ctzll(added) / TallyFieldBits;
      const int count = CountIn(added, smaller);
      branch.Sum += Plan.Multiples[smaller][count].Digits;
      branch.Gap = (branch.Gap + count * Plan.NinesGap[smaller]) % 9;
      added -= TallyOf(smaller, count);
    }
  }

  // The highest place where low and low + m differ, m having k digits:
  // place k - 1 when the addition does not carry into place k; otherwise
  // the carry runs up through nines to the first other digit.
  static int FirstDifference(const TDigitMultiple<Words>& span, const TDecimal& low) {
    if (!low.LowPlacesReach(span.CarryFrom, span.LowPlaces)) {
      return span.Places - 1;
    }
    return low.FirstNonNineFrom(span.Places);
  }

  // The prefix whose highest differing place is firstDifference, knowing
  // that it begins with `known`: the digits in between are added to its tally.
  TPrefix ExtendPrefix(TPrefix known, const TDecimal& low, int firstDifference) const {
    const int top = Plan.Width - 1 - known.Length;  // highest place not yet tallied
    known.Tally += TallyOfPlaces(low, firstDifference + 1, top);
    known.Length = Plan.Width - 1 - firstDifference;
    return known;
  }

  // Compares the digits of the sum with the chosen counts.
  void CheckLeaf(const TDecimal& sum) {
    if (sum < Plan.Lowest) {
      return;
    }
    TDigitTally counts = 0;
    for (int digit = 0; digit < 10; ++digit) {
      counts += TallyOf(digit, Counts[digit]);
    }
    if (TallyOfPlaces(sum, 0, Plan.Width - 1) == counts) {
      Found->push_back(TextOf(sum));
    }
  }

  std::string TextOf(const TDecimal& sum) const {
    std::string text;
    for (int place = Plan.Width - 1; place >= 0; --place) {
      text += static_cast<char>('0' + sum.Digit(place));
    }
    return text;
  }

  const TPlan& Plan;
  const std::atomic<bool>& Stop;
  std::array<int, 10> Counts{};
  std::vector<std::string>* Found = nullptr;
  bool Stopped = false;
};

}  // namespace varnok
