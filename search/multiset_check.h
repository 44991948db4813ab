#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "numeric/integer_power.h"
#include "search/run_frame.h"

namespace varnok {

// The digits of one multiset of Method 3, smallest first; only the first k
// of them are filled. Lives for one combination.
struct TDigitsObj {
  std::array<std::uint8_t, MaxPower> Digits{};
};

// Counts of the digits 0..9.
using TDigitSignature = std::array<std::int64_t, 10>;

// Whether the low k digits of `sum` are the same multiset as Digits[0..k-1].
// The sum's higher digits, if it has more than k, are not looked at: the
// double check settles those.
constexpr bool SignaturesAgree(const TDigitsObj& digits, int k, std::int64_t sum) {
  TDigitSignature sumSignature{};
  TDigitSignature pickSignature{};
  std::int64_t rest = sum;
  for (std::size_t j = 0; j < static_cast<std::size_t>(k); ++j) {
    ++sumSignature[static_cast<std::size_t>(rest % 10)];
    rest /= 10;
    ++pickSignature[digits.Digits[j]];
  }
  return sumSignature == pickSignature;
}

// The sum of the power-th powers of every digit of `sum`, computed afresh
// rather than from the run's table, as a guard against a fault in the fast
// path. A solution is a sum for which this gives the sum back.
constexpr std::int64_t DoubleCheckSum(std::int64_t sum, std::int32_t power) {
  std::int64_t acc = 0;
  for (std::int64_t rest = sum; rest > 0; rest /= 10) {
    acc += IntegerPower(rest % 10, power);
  }
  return acc;
}

}  // namespace varnok
