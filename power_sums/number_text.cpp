#include "power_sums/power_sums.h"

#include <gmpxx.h>

namespace varnok {

std::string DigitsInBase(const std::string& decimal, int base) {
  return mpz_class(decimal, 10).get_str(base);
}

std::string DecimalOfDigits(const std::string& digits, int base) {
  return mpz_class(digits, base).get_str(10);
}

}  // namespace varnok
