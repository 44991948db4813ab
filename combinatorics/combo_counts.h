#pragma once

#include <cstdint>
#include <limits>

#include "numeric/uint128.h"

namespace varnok {

// The number reported for a count that does not fit a signed 64-bit integer.
inline constexpr std::int64_t CountOverflow = std::numeric_limits<std::int64_t>::max();

namespace detail {

inline constexpr TUint128 CountLimit = static_cast<TUint128>(CountOverflow);

}  // namespace detail

// m choose k, exactly. As in the generator's own table of counts, m <= k and
// k <= 0 give 1. Each partial product is itself a binomial coefficient,
// C(m - k + i, i), so every division is exact and the partial values only grow:
// once one passes 2^63 - 1, the result is CountOverflow.
constexpr std::int64_t Binomial(std::int64_t m, std::int64_t k) {
  if (m <= k || k <= 0) {
    return 1;
  }
  if (k > m - k) {
    k = m - k;
  }
  TUint128 acc = 1;
  for (std::int64_t i = 1; i <= k; ++i) {
    acc = acc * static_cast<TUint128>(m - k + i) / static_cast<TUint128>(i);
    if (acc > detail::CountLimit) {
      return CountOverflow;
    }
  }
  return static_cast<std::int64_t>(acc);
}

// n^r for n >= 0, exactly; r <= 0 gives 1, and a power past 2^63 - 1 gives
// CountOverflow.
constexpr std::int64_t PowerTotal(std::int64_t n, std::int64_t r) {
  if (r <= 0) {
    return 1;
  }
  if (n <= 1) {
    return n;
  }
  TUint128 acc = 1;
  for (std::int64_t i = 0; i < r; ++i) {
    acc *= static_cast<TUint128>(n);
    if (acc > detail::CountLimit) {
      return CountOverflow;
    }
  }
  return static_cast<std::int64_t>(acc);
}

// The number of r-permutations of n distinct objects, n! / (n - r)!, exactly;
// r <= 0 gives 1, r > n gives 0, and a count past 2^63 - 1 gives CountOverflow.
constexpr std::int64_t PermutationCount(std::int64_t n, std::int64_t r) {
  if (r > n) {
    return 0;
  }
  TUint128 acc = 1;
  for (std::int64_t i = 0; i < r; ++i) {
    acc *= static_cast<TUint128>(n - i);
    if (acc > detail::CountLimit) {
      return CountOverflow;
    }
  }
  return static_cast<std::int64_t>(acc);
}

}  // namespace varnok
