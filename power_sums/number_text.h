#pragma once

#include <string>

namespace varnok {

// Numeric order of texts of digits without leading zeros, in one base.
inline bool NumericallyBefore(const std::string& left, const std::string& right) {
  return left.size() != right.size() ? left.size() < right.size() : left < right;
}

// The digits of a decimal number in base 2..36 (0-9, then a-z), and back.
std::string DigitsInBase(const std::string& decimal, int base);
std::string DecimalOfDigits(const std::string& digits, int base);

}  // namespace varnok
