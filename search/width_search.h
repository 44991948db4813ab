#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "search/decimal_digits.h"

namespace varnok {

// What one width's search needs to know, computed once and shared read-only
// by every thread: the digit powers and the range of width-digit numbers.
template <class TNum>
struct TWidthPlan {
  explicit TWidthPlan(int width) : Width(width) {
    for (std::uint64_t digit = 0; digit < 10; ++digit) {
      Powers[digit] = PowerOf(digit, width);
    }
    Lowest = PowerOf(10, width - 1);
    Highest = PowerOf(10, width - 1) * 10 - 1;
  }

  static TNum PowerOf(std::uint64_t base, int exponent) {
    TNum result = 1;
    for (int i = 0; i < exponent; ++i) {
      result = result * base;
    }
    return result;
  }

  int Width;
  std::array<TNum, 10> Powers{};  // Powers[d] = d^Width
  TNum Lowest;                    // 10^(Width-1)
  TNum Highest;                   // 10^Width - 1
};

// A depth-first walk over the digit multisets of one width: it chooses how
// many of each digit, from 9 down to 0, carrying the power sum of the digits
// chosen so far. A branch is dropped as soon as the sums it can still reach
// leave the range of width-digit numbers, or when the leading digits those
// sums all share need more of a digit than the branch can hold.
template <class TNum>
class TMultisetWalk {
 public:
  TMultisetWalk(const TWidthPlan<TNum>& plan, const std::atomic<bool>& stop)
      : Plan(plan), Stop(stop) {}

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
    const TNum sum = Plan.Powers[9] * static_cast<std::uint64_t>(nines) +
                     Plan.Powers[8] * static_cast<std::uint64_t>(eights);
    if (MayReachSolution(7, remaining, sum)) {
      Descend(7, remaining, sum);
    }
    return !Stopped;
  }

 private:
  using TDigits = std::array<std::uint8_t, 64>;

  // Counts of the digits above `digit` are chosen; `remaining` digits, each
  // at most `digit`, are still to come.
  void Descend(int digit, int remaining, TNum sum) {
    if (Stop.load(std::memory_order_relaxed)) {
      Stopped = true;
      return;
    }
    if (digit == 0) {
      Counts[0] = remaining;
      CheckLeaf(sum);
      return;
    }
    const TNum& power = Plan.Powers[static_cast<std::size_t>(digit)];
    for (int count = 0; count <= remaining && sum <= Plan.Highest && !Stopped; ++count) {
      Counts[digit] = count;
      if (MayReachSolution(digit - 1, remaining - count, sum)) {
        Descend(digit - 1, remaining - count, sum);
      }
      sum += power;
    }
  }

  // Whether some choice of `remaining` digits, each at most `digit`, added
  // to `sum` can give a width-digit number made of the chosen digits.
  bool MayReachSolution(int digit, int remaining, const TNum& sum) const {
    TNum high =
        sum + Plan.Powers[static_cast<std::size_t>(digit)] * static_cast<std::uint64_t>(remaining);
    if (high < Plan.Lowest || sum > Plan.Highest) {
      return false;
    }
    const TNum low = std::max(sum, Plan.Lowest);
    high = std::min(high, Plan.Highest);
    return SharedPrefixFits(digit, remaining, low, high);
  }

  // The sums low..high all begin with the digits low and high share. Those
  // digits must fit the multiset: no more of a chosen digit than chosen, and
  // no more of the digits still open than there are places left.
  bool SharedPrefixFits(int digit, int remaining, const TNum& low, const TNum& high) const {
    TDigits lowDigits;
    TDigits highDigits;
    WriteDecimalDigits(low, Plan.Width, lowDigits.data());
    WriteDecimalDigits(high, Plan.Width, highDigits.data());
    std::array<int, 10> prefixCounts{};
    for (int i = 0; i < Plan.Width && lowDigits[static_cast<std::size_t>(i)] ==
                                          highDigits[static_cast<std::size_t>(i)];
         ++i) {
      ++prefixCounts[lowDigits[static_cast<std::size_t>(i)]];
    }
    int open = 0;
    for (int d = 0; d < 10; ++d) {
      if (d > digit &&
          prefixCounts[static_cast<std::size_t>(d)] > Counts[static_cast<std::size_t>(d)]) {
        return false;
      }
      if (d <= digit) {
        open += prefixCounts[static_cast<std::size_t>(d)];
      }
    }
    return open <= remaining;
  }

  void CheckLeaf(const TNum& sum) {
    if (sum < Plan.Lowest || sum > Plan.Highest) {
      return;
    }
    TDigits digits;
    WriteDecimalDigits(sum, Plan.Width, digits.data());
    std::array<int, 10> sumCounts{};
    for (int i = 0; i < Plan.Width; ++i) {
      ++sumCounts[digits[static_cast<std::size_t>(i)]];
    }
    if (sumCounts == Counts) {
      Found->push_back(ToDecimalString(sum));
    }
  }

  const TWidthPlan<TNum>& Plan;
  const std::atomic<bool>& Stop;
  std::array<int, 10> Counts{};
  std::vector<std::string>* Found = nullptr;
  bool Stopped = false;
};

}  // namespace varnok
