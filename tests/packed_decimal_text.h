#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "power_sums/packed_decimal.h"

namespace varnok::test {

// 48 digits: values and sums of the packed decimal tests cross two word
// boundaries.
using TDecimal = TPackedDecimal<3>;

// The packed value of a decimal text of digits only.
inline TDecimal FromText(const std::string& text) {
  std::vector<std::uint8_t> digits;
  for (char c : text) {
    digits.push_back(static_cast<std::uint8_t>(c - '0'));
  }
  return TDecimal::FromDigits(digits.data(), static_cast<int>(digits.size()));
}

}  // namespace varnok::test
