#include "power_sums/power_sums.h"

#include <gmpxx.h>

#include <stdexcept>

namespace varnok {

std::string DigitsInBase(const std::string& decimal, int base) {
  return mpz_class(decimal, 10).get_str(base);
}

std::string DecimalOfDigits(const std::string& digits, int base) {
  return mpz_class(digits, base).get_str(10);
}

bool IsPowerSum(const std::string& decimal, int base, int fixedPower) {
  if (!SearchRuns(base, fixedPower)) {
    throw std::invalid_argument("no search of base " + std::to_string(base) + ", power " +
                                std::to_string(fixedPower));
  }
  mpz_class number;
  const bool decimalText =
      !decimal.empty() && decimal.find_first_not_of("0123456789") == std::string::npos;
  if (!decimalText || number.set_str(decimal, 10) != 0) {
    throw std::invalid_argument("not a decimal number: " + decimal.substr(0, 40));
  }
  if (number <= 0) return false;
  const std::string digits = number.get_str(base);
  const int width = static_cast<int>(digits.size());
  if (width > CompletenessBound(base, fixedPower)) return false;
  const auto power = static_cast<unsigned long>(TSearchScope{base, fixedPower}.PowerOf(width));
  mpz_class sum = 0, term;
  for (const char c : digits) {
    const auto digit = static_cast<unsigned long>(c <= '9' ? c - '0' : c - 'a' + 10);
    mpz_ui_pow_ui(term.get_mpz_t(), digit, power);
    sum += term;
  }
  return sum == number;
}

}  // namespace varnok
