#pragma once

#include <string>

namespace varnok::test {

// Decimal arithmetic on digit strings, most significant digit first: an
// exact check that shares nothing with the search's binary arithmetic.
inline std::string MultiplyDecimal(const std::string& number, int factor) {
  std::string product = number;
  int carry = 0;
  for (auto digit = product.rbegin(); digit != product.rend(); ++digit) {
    const int value = (*digit - '0') * factor + carry;
    *digit = static_cast<char>('0' + value % 10);
    carry = value / 10;
  }
  for (; carry > 0; carry /= 10) {
    product.insert(product.begin(), static_cast<char>('0' + carry % 10));
  }
  return product;
}

inline std::string AddDecimal(const std::string& left, const std::string& right) {
  std::string sum;
  int carry = 0;
  for (std::size_t i = 0; i < left.size() || i < right.size() || carry > 0; ++i) {
    const int a = i < left.size() ? left[left.size() - 1 - i] - '0' : 0;
    const int b = i < right.size() ? right[right.size() - 1 - i] - '0' : 0;
    sum.insert(sum.begin(), static_cast<char>('0' + (a + b + carry) % 10));
    carry = (a + b + carry) / 10;
  }
  return sum;
}

inline std::string DecimalPower(int digit, int exponent) {
  std::string power = "1";
  for (int i = 0; i < exponent; ++i) {
    power = MultiplyDecimal(power, digit);
  }
  return power;
}

// The base-B digits (0-9, then a-z) of a decimal number, by long division.
inline std::string DigitsInBase(std::string decimal, int base) {
  std::string digits;
  while (decimal != "0") {
    std::string quotient;
    int remainder = 0;
    for (const char c : decimal) {
      const int value = remainder * 10 + (c - '0');
      if (!quotient.empty() || value / base != 0) quotient += static_cast<char>('0' + value / base);
      remainder = value % base;
    }
    digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[remainder]);
    decimal = quotient.empty() ? "0" : quotient;
  }
  return digits.empty() ? "0" : digits;
}

// Whether the decimal number equals the sum of its base-B digits each raised
// to `power` (0: to the number of base-B digits).
inline bool EqualsItsDigitPowerSum(const std::string& number, int base = 10, int power = 0) {
  const std::string digits = DigitsInBase(number, base);
  const int exponent = power == 0 ? static_cast<int>(digits.size()) : power;
  std::string sum = "0";
  for (const char c : digits) {
    sum = AddDecimal(sum, DecimalPower(c <= '9' ? c - '0' : c - 'a' + 10, exponent));
  }
  while (sum.size() > 1 && sum.front() == '0') {
    sum.erase(sum.begin());
  }
  return sum == number;
}

}  // namespace varnok::test
