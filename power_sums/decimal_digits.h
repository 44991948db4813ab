#pragma once

#include <cstdint>
#include <string>

#include "power_sums/uint256.h"

namespace varnok {

// Writes the lowest `width` decimal digits of the value into digits[0..width),
// most significant first, with leading zeros when the value is shorter.
void WriteDecimalDigits(TUint256 value, int width, std::uint8_t* digits);

// The decimal digits of the value, without leading zeros ("0" for zero).
std::string ToDecimalString(TUint256 value);

}  // namespace varnok
