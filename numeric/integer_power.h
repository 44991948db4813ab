#pragma once

#include <cstdint>

namespace varnok {

// base raised to exponent by repeated multiplication. The exponent counts as a
// signed 32-bit number; a count below 1 gives 1. Like the 64-bit machine
// multiply it stands for, the product wraps around modulo 2^64 instead of
// overflowing, so it is computed in unsigned arithmetic.
constexpr std::int64_t IntegerPower(std::int64_t base, std::int64_t exponent) {
  const auto count = static_cast<std::int32_t>(exponent);
  const auto factor = static_cast<std::uint64_t>(base);
  std::uint64_t result = 1;
  for (std::int32_t i = 0; i < count; ++i) {
    result *= factor;
  }
  return static_cast<std::int64_t>(result);
}

}  // namespace varnok
