#pragma once

// Boost's fixed-size 256-bit integer with the decimal helpers the search
// calls on its number type, so that the benchmark can run the same walk on
// it. Include before search/width_search.h.

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <string>

namespace varnok {

using TBoostUint256 = boost::multiprecision::uint256_t;

// As for the search's own types: 19 digits per division.
inline void WriteDecimalDigits(TBoostUint256 value, int width, std::uint8_t* digits) {
  constexpr std::uint64_t chunkBase = 10'000'000'000'000'000'000ULL;
  for (int end = width; end > 0; end -= 19) {
    auto chunk = static_cast<std::uint64_t>(value % chunkBase);
    value /= chunkBase;
    for (int i = end - 1; i >= 0 && i >= end - 19; --i) {
      digits[i] = static_cast<std::uint8_t>(chunk % 10);
      chunk /= 10;
    }
  }
}

inline std::string ToDecimalString(const TBoostUint256& value) { return value.str(); }

}  // namespace varnok
