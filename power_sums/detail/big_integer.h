#pragma once

#include <gmpxx.h>

namespace varnok {

// base^exponent, exactly (0^0 is 1).
inline mpz_class BigPower(int base, int exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), static_cast<unsigned long>(base),
                static_cast<unsigned long>(exponent));
  return power;
}

}  // namespace varnok
