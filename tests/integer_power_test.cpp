/*
 * Checks IntegerPower against a table of powers at run time, with edge cases for the exponent and
 * for overflow, and once more at compile time.
 */
#include "numeric/integer_power.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace varnok {
namespace {

struct PowerCase {
  std::int64_t base;
  std::int64_t exponent;
  std::int64_t expected;
};

std::ostream& operator<<(std::ostream& out, const PowerCase& c) {
  return out << c.base << '^' << c.exponent;
}

class IntegerPowerTest : public testing::TestWithParam<PowerCase> {};

TEST_P(IntegerPowerTest, MultipliesOncePerUnitOfTheExponent) {
  const PowerCase& c = GetParam();
  EXPECT_EQ(IntegerPower(c.base, c.exponent), c.expected);
}

// An exponent of 0 or below leaves the product empty, so 0^0 and 5^-2 both give 1. The last case
// is 10^19 - 18446744073709551616 = -8446744073709551616.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerPowerTest,
    testing::Values(PowerCase{9, 15, 205891132094649}, PowerCase{10, 14, 100000000000000},
                    PowerCase{0, 0, 1}, PowerCase{0, 3, 0}, PowerCase{7, 1, 7},
                    PowerCase{-3, 3, -27}, PowerCase{5, -2, 1},
                    // The count is the low 32 bits of the exponent: 2^32 + 2 counts as 2.
                    PowerCase{3, (std::int64_t{1} << 32) + 2, 9},
                    // Past 2^63 - 1 the product wraps around modulo 2^64.
                    PowerCase{2, 63, std::numeric_limits<std::int64_t>::min()}, PowerCase{2, 64, 0},
                    PowerCase{10, 19, -8446744073709551616}));

// Compiles only while IntegerPower stays usable in constant expressions.
static_assert(IntegerPower(3, 4) == 81);

}  // namespace
}  // namespace varnok
