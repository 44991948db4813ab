/*
 * Runs the power sum search over many bases and fixed powers and judges it by other means: brute
 * force for small widths, published totals for complete searches, digit-string arithmetic for the
 * numbers found, and Method 3 for the widths both cover. A power of 0 makes a number's own digit
 * count the exponent. Find groups the numbers by width, and AllNumbers turns that into the single
 * list that is checked for increasing order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "power_sums/power_sums.h"
#include "search/methods.h"
#include "search/run_frame.h"
#include "tests/complete_search_runs.h"
#include "tests/digit_oracle.h"
#include "tests/recording_view.h"

namespace varnok {
namespace {

using test::AllNumbers;
using test::Find;
using test::Sanitized;

// Every number found is a true one, checked in its own base by arithmetic
// on digit strings, and the numbers come in increasing order.
void ExpectTrueAndIncreasing(const std::vector<std::string>& numbers, int base, int power) {
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_TRUE(test::EqualsItsDigitPowerSum(numbers[i], base, power))
        << numbers[i] << " in base " << base;
    if (i > 0) {
      const std::string& before = numbers[i - 1];
      // Without leading zeros a shorter string is a smaller number, so text is compared only at
      // equal length: a plain compare would put "1634" before "371". Equal neighbours fail too,
      // which catches duplicates.
      EXPECT_TRUE(before.size() < numbers[i].size() ||
                  (before.size() == numbers[i].size() && before < numbers[i]))
          << before << " before " << numbers[i];
    }
  }
}

// The numbers below base^width that equal their digits' power sum, found by
// trying each one with 64-bit arithmetic.
std::vector<std::string> BruteForce(int base, int power, int width) {
  std::vector<std::string> numbers;
  std::int64_t end = 1;
  for (int i = 0; i < width; ++i) end *= base;
  for (std::int64_t n = 1; n < end; ++n) {
    std::vector<int> digits;
    for (std::int64_t rest = n; rest > 0; rest /= base)
      digits.push_back(static_cast<int>(rest % base));
    // With power 0 the exponent follows the length of n: in base 10, 153 is tested with cubes and
    // 1634 with fourth powers.
    const int exponent = power == 0 ? static_cast<int>(digits.size()) : power;
    std::int64_t sum = 0;
    for (const int digit : digits) {
      std::int64_t term = 1;
      for (int i = 0; i < exponent; ++i) term *= digit;
      sum += term;
    }
    if (sum == n) numbers.push_back(std::to_string(n));
  }
  return numbers;
}

// Widths up to where base^width passes a few hundred thousand.
int BruteForceWidth(int base, int power) {
  int width = 1;
  std::int64_t size = base;
  // Testing size * base before multiplying keeps base^width at 300,000 or less. Base 10 goes from
  // 10 to 100,000 and stops at width 5, as 1,000,000 is too many.
  while (size * base <= 300'000) {
    size *= base;
    ++width;
  }
  // Base 2 with power 0 would reach width 18, but its bound is 2. No solution is wider than the
  // bound, so cutting there loses nothing.
  return std::min(width, CompletenessBound(base, power));
}

TEST(PowerSumsBasesTest, SmallWidthsOfEveryBaseMatchBruteForce) {
  for (int base = MinBase; base <= MaxBase; ++base) {
    for (const int power : {0, 1, 2, 3, 5}) {
      const int width = BruteForceWidth(base, power);
      EXPECT_EQ(AllNumbers(Find({base, power, width}, 4)), BruteForce(base, power, width))
          << "base " << base << ", power " << power << ", widths 1 to " << width;
    }
  }
}

struct TTotalCase {
  int Base;
  int FixedPower;
  std::size_t Total;
};

class PowerSumsTotalTest : public testing::TestWithParam<TTotalCase> {};

// GoogleTest needs unique names within an instantiation. The base is enough in Bases, and the
// power in Powers as long as its cases all share base 10.
std::string CaseName(const testing::TestParamInfo<TTotalCase>& param) {
  const TTotalCase& c = param.param;
  return c.FixedPower == 0 ? "Base" + std::to_string(c.Base)
                           : "Power" + std::to_string(c.FixedPower);
}

// The published totals: every number of every width up to the bound.
TEST_P(PowerSumsTotalTest, WholeSearchFindsThePublishedTotal) {
  const auto [base, power, total] = GetParam();
  if (Sanitized && base >= 11) GTEST_SKIP() << "release build only";
  const std::vector<std::string> numbers = AllNumbers(Find(CompleteSearch(base, power), 0));
  // The count catches missing numbers, and the check after it catches false or repeated ones;
  // neither would do alone.
  EXPECT_EQ(numbers.size(), total);
  ExpectTrueAndIncreasing(numbers, base, power);
}

// Zero is not counted. Base 2 has the total 1: up to its bound of two digits there are 1, 10 and
// 11, and 10 gives the sum 1 and 11 gives 2.
INSTANTIATE_TEST_SUITE_P(Bases, PowerSumsTotalTest,
                         testing::Values(TTotalCase{2, 0, 1}, TTotalCase{3, 0, 5},
                                         TTotalCase{4, 0, 11}, TTotalCase{5, 0, 17},
                                         TTotalCase{6, 0, 30}, TTotalCase{7, 0, 59},
                                         TTotalCase{8, 0, 62}, TTotalCase{9, 0, 58},
                                         TTotalCase{11, 0, 134}, TTotalCase{12, 0, 87}),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(Powers, PowerSumsTotalTest,
                         testing::Values(TTotalCase{10, 1, 9}, TTotalCase{10, 2, 1},
                                         TTotalCase{10, 3, 5}, TTotalCase{10, 4, 4},
                                         TTotalCase{10, 5, 7}, TTotalCase{10, 6, 2},
                                         TTotalCase{10, 7, 6}, TTotalCase{10, 8, 4},
                                         TTotalCase{10, 9, 5}, TTotalCase{10, 10, 2},
                                         TTotalCase{10, 11, 9}, TTotalCase{10, 12, 1}),
                         CaseName);

TEST(PowerSumsBasesTest, OneThreadAndSeveralAgreeOnEveryBaseUpToTwelve) {
  for (int base = MinBase; base <= 12; ++base) {
    if (Sanitized && base >= 11) continue;
    const TSearchScope scope = CompleteSearch(base, 0);
    EXPECT_EQ(Find(scope, 1), Find(scope, 6)) << "base " << base;
  }
}

// 194979 has six digits and 14459929 has eight, one more than their powers 5 and 7, so a search of
// N - 1 and N digits passes them by. For power 3 it misses the one-digit 1.
TEST(PowerSumsBasesTest, FixedPowersFindTheNumbersMethodThreeMisses) {
  EXPECT_EQ(AllNumbers(Find(CompleteSearch(10, 3), 2)),
            (std::vector<std::string>{"1", "153", "370", "371", "407"}));
  const std::vector<std::string> fifth = AllNumbers(Find(CompleteSearch(10, 5), 2));
  EXPECT_NE(std::find(fifth.begin(), fifth.end(), "194979"), fifth.end());
  const std::vector<std::string> seventh = AllNumbers(Find(CompleteSearch(10, 7), 2));
  EXPECT_NE(std::find(seventh.begin(), seventh.end(), "14459929"), seventh.end());
}

// The window's Method 3 looks at N - 1 and N digits: what it finds for N is
// what the complete search finds of those widths for the power N.
TEST(PowerSumsBasesTest, FixedPowerAgreesWithMethodThreeOnItsWidths) {
  for (int power = 3; power <= 15; ++power) {
    test::TRecordingView view(power);
    TSearchRun run(view);
    SearchMultisets(run);
    std::set<std::string> methodThree;
    for (const std::string& line : view.Results()) {
      // Searching backwards from position 0 is a starts-with test. The prefix has ten characters,
      // so substr(10) leaves the bare number; lines without it are passed over.
      if (line.rfind("Solution: ", 0) == 0) methodThree.insert(line.substr(10));
    }
    std::set<std::string> complete;
    for (const auto& [width, numbers] : Find(CompleteSearch(10, power), 0)) {
      if (width == power - 1 || width == power) complete.insert(numbers.begin(), numbers.end());
    }
    EXPECT_EQ(complete, methodThree) << "N = " << power;
  }
}

TEST(PowerSumsBasesTest, HighPowersAndWideBasesRunToTheirBound) {
  for (const auto& [base, power] : {std::pair{16, 0}, std::pair{10, 200}, std::pair{16, 200}}) {
    // The bounds are 116, 194 and 198, so the three searches are each cut to 12 digits. No total
    // is asserted: an empty result passes, and whatever is found must be true and in order.
    const TSearchScope scope{base, power, std::min(CompletenessBound(base, power), 12)};
    const std::vector<std::string> numbers = AllNumbers(Find(scope, 0));
    ExpectTrueAndIncreasing(numbers, base, power);
  }
}

}  // namespace
}  // namespace varnok
