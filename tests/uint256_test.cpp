#include "power_sums/uint256.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "power_sums/decimal_digits.h"

namespace varnok {
namespace {

constexpr std::uint64_t AllOnes = std::numeric_limits<std::uint64_t>::max();
const TUint256 Max256 = TUint256::FromLimbs(AllOnes, AllOnes, AllOnes, AllOnes);

TUint256 Power(std::uint64_t base, int exponent) {
  TUint256 result = 1;
  for (int i = 0; i < exponent; ++i) {
    result = result * base;
  }
  return result;
}

struct ProductCase {
  const char* name;
  TUint256 factor;
  std::uint64_t multiplier;
  const char* expected;  // decimal, worked out independently
};

class Uint256ProductTest : public testing::TestWithParam<ProductCase> {};

TEST_P(Uint256ProductTest, MatchesTheKnownProduct) {
  const ProductCase& c = GetParam();
  EXPECT_EQ(ToDecimalString(c.factor * c.multiplier), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Uint256ProductTest,
    testing::Values(ProductCase{"LowLimbCarriesIntoTheNext", TUint256{AllOnes}, AllOnes,
                                "340282366920938463426481119284349108225"},
                    ProductCase{"TopLimbKeepsItsLowPart", TUint256::FromLimbs(1, 0, 0, 5), 7,
                                "43939712147706765346850525962453664912716488111248241590307"},
                    ProductCase{"NinetiethPowerTimesWidth", Power(9, 60), 60,
                                "107820617994865872624790789770576302383888537652271066384060"},
                    ProductCase{"ByZero", Max256, 0, "0"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Uint256Test, NinePowerSixtyHasItsKnownDigits) {
  EXPECT_EQ(ToDecimalString(Power(9, 60)),
            "1797010299914431210413179829509605039731475627537851106401");
}

TEST(Uint256Test, AdditionCarriesThroughEveryLimb) {
  const TUint256 lowThree = TUint256::FromLimbs(0, AllOnes, AllOnes, AllOnes);
  EXPECT_EQ(lowThree + 1, TUint256::FromLimbs(1, 0, 0, 0));
  EXPECT_EQ(Max256 + 1, TUint256{0});
}

TEST(Uint256Test, SubtractionBorrowsThroughEveryLimb) {
  EXPECT_EQ(TUint256::FromLimbs(1, 0, 0, 0) - 1, TUint256::FromLimbs(0, AllOnes, AllOnes, AllOnes));
  EXPECT_EQ(TUint256{0} - 1, Max256);
}

TEST(Uint256Test, MultiplicationReportsWhatSpillsOverTheTop) {
  TUint256 value = TUint256::FromLimbs(3, 0, 0, 1);
  EXPECT_EQ(value.MultiplyBy(std::uint64_t{1} << 63), 1U);
  EXPECT_EQ(value, TUint256::FromLimbs(std::uint64_t{1} << 63, 0, 0, std::uint64_t{1} << 63));
  TUint256 fits = Power(10, 60);
  EXPECT_EQ(fits.MultiplyBy(1000), 0U);
}

TEST(Uint256Test, DivisionGivesQuotientAndRemainderAcrossLimbs) {
  TUint256 value = Power(10, 60) + 123;
  EXPECT_EQ(value.DivideBy(10'000'000'000'000'000'000ULL), 123U);
  EXPECT_EQ(ToDecimalString(value), "1" + std::string(41, '0'));
  TUint256 top = TUint256::FromLimbs(1, 0, 0, 0);
  EXPECT_EQ(top.DivideBy(2), 0U);
  EXPECT_EQ(top, TUint256::FromLimbs(0, std::uint64_t{1} << 63, 0, 0));
}

TEST(Uint256Test, TheHighestDifferingLimbDecidesTheOrder) {
  const TUint256 highOne = TUint256::FromLimbs(1, 0, 0, 0);
  const TUint256 lowFull = TUint256::FromLimbs(0, AllOnes, AllOnes, AllOnes);
  EXPECT_LT(lowFull, highOne);
  EXPECT_GT(highOne, lowFull);
  EXPECT_LT(TUint256::FromLimbs(1, 0, 0, 1), TUint256::FromLimbs(1, 0, 0, 2));
  EXPECT_EQ(TUint256::FromLimbs(2, 3, 4, 5), TUint256::FromLimbs(2, 3, 4, 5));
}

}  // namespace
}  // namespace varnok
