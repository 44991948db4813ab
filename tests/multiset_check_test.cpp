#include "search/multiset_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace varnok {
namespace {

TDigitsObj DigitsOf(std::initializer_list<int> digits) {
  TDigitsObj object;
  std::size_t j = 0;
  for (const int digit : digits) {
    object.Digits[j++] = static_cast<std::uint8_t>(digit);
  }
  return object;
}

TEST(SignaturesAgreeTest, SolutionsAgreeWithTheirMultiset) {
  EXPECT_TRUE(SignaturesAgree(DigitsOf({0, 3, 7}), 3, 370));
  EXPECT_TRUE(SignaturesAgree(DigitsOf({0, 3, 7}), 3, 703));
  EXPECT_TRUE(SignaturesAgree(DigitsOf({1, 4, 5, 0}), 4, 4150));
}

// The test alone looks only at the low k digits: leading zeros and extra
// leading digits pass it.
TEST(SignaturesAgreeTest, HigherDigitsOfTheSumAreNotLookedAt) {
  EXPECT_TRUE(SignaturesAgree(DigitsOf({0, 0, 1}), 3, 1));
  EXPECT_TRUE(SignaturesAgree(DigitsOf({0, 5, 5}), 3, 5505));
}

TEST(SignaturesAgreeTest, OtherDigitsDisagree) {
  EXPECT_FALSE(SignaturesAgree(DigitsOf({0, 3, 7}), 3, 371));
  EXPECT_FALSE(SignaturesAgree(DigitsOf({1, 1, 2}), 3, 122));
  EXPECT_FALSE(SignaturesAgree(DigitsOf({1, 2, 3}), 3, 3210));
}

// Only the low k digits of the sum enter its signature, so a sum with one
// digit more than the multiset can pass; the double check must reject it.
struct TRejectedCase {
  std::vector<int> Digits;
  std::int32_t Power;
  std::int64_t Sum;
  std::int64_t Recomputed;
};

class DoubleCheckTest : public ::testing::TestWithParam<TRejectedCase> {};

TEST_P(DoubleCheckTest, RejectsASumWithAnExtraLeadingDigit) {
  const TRejectedCase& c = GetParam();
  TDigitsObj digits;
  std::int64_t sum = 0;
  for (std::size_t j = 0; j < c.Digits.size(); ++j) {
    digits.Digits[j] = static_cast<std::uint8_t>(c.Digits[j]);
    sum += IntegerPower(c.Digits[j], c.Power);
  }
  const int k = static_cast<int>(c.Digits.size());
  ASSERT_EQ(sum, c.Sum);
  EXPECT_TRUE(SignaturesAgree(digits, k, sum));
  EXPECT_EQ(DoubleCheckSum(sum, c.Power), c.Recomputed);
}

INSTANTIATE_TEST_SUITE_P(Sums, DoubleCheckTest,
                         ::testing::Values(TRejectedCase{{4, 6, 8}, 4, 5648, 6273},
                                           TRejectedCase{{0, 1, 1, 1, 2, 2, 2, 3, 5, 7, 7, 9, 9, 9},
                                                         15,
                                                         627199051329172,
                                                         627669236313748}));

TEST(DoubleCheckSumTest, GivesSolutionsBack) {
  EXPECT_EQ(DoubleCheckSum(370, 3), 370);
  EXPECT_EQ(DoubleCheckSum(4679307774, 10), 4679307774);
  EXPECT_EQ(DoubleCheckSum(28116440335967, 14), 28116440335967);
  EXPECT_EQ(DoubleCheckSum(0, 5), 0);
}

}  // namespace
}  // namespace varnok
