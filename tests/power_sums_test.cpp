/*
 * Checks the base 10 search, where a number's digit count is also its power, against counts per
 * width, listed numbers and digit-string arithmetic, then its behaviour with several threads and
 * with a stop. RunSearch collects the report made for each width, and the tests read that list by
 * position, so they rely on widths coming in order with empty ones included.
 */
#include "power_sums/power_sums.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/digit_oracle.h"

namespace varnok {
namespace {

using test::DecimalPower;
using test::EqualsItsDigitPowerSum;

using TFoundByWidth = std::vector<std::pair<int, std::vector<std::string>>>;

// Sixty nines sum to 60 * 9^60, about 1.08 * 10^59, which still has 60 digits. 61 * 9^61 is about
// 9.9 * 10^59 and falls short of the 61 digits it would need.
constexpr int LastDecimalWidth = 60;

TFoundByWidth RunSearch(int lastWidth, unsigned jobs, bool* complete = nullptr) {
  const std::atomic<bool> stop{false};
  TFoundByWidth found;
  const TRunOutcome outcome = FindPowerSums(
      {10, 0, lastWidth}, jobs, stop, [&](int width, const std::vector<std::string>& numbers) {
        found.emplace_back(width, numbers);
      });
  if (complete != nullptr) {
    *complete = outcome.Completed;
  }
  return found;
}

std::vector<std::string> NumbersOfWidth(int width) {
  // Width w sits at index w - 1 because the narrower widths are searched and reported too, even
  // when empty. at() throws if a report is missing.
  return RunSearch(width, 1).at(static_cast<std::size_t>(width - 1)).second;
}

// How many numbers each width holds; widths not listed hold none.
const std::map<int, int> CountByWidth = {
    {1, 9},  {3, 4},  {4, 3},  {5, 3},  {6, 1},  {7, 4},  {8, 3},  {9, 4},  {10, 1}, {11, 8},
    {14, 1}, {16, 2}, {17, 3}, {19, 4}, {20, 1}, {21, 2}, {23, 5}, {24, 3}, {25, 5}, {27, 5},
    {29, 4}, {31, 3}, {32, 1}, {33, 2}, {34, 1}, {35, 2}, {37, 1}, {38, 1}, {39, 2}};

int ExpectedCount(int width) {
  const auto entry = CountByWidth.find(width);
  return entry == CountByWidth.end() ? 0 : entry->second;
}

// Every width of the band reported once, in order, with the expected count
// of numbers, each of that width, increasing, and each a true solution.
void ExpectWidthsFound(int lastWidth, unsigned jobs) {
  bool complete = false;
  const TFoundByWidth found = RunSearch(lastWidth, jobs, &complete);
  EXPECT_TRUE(complete);
  // ASSERT_ macros return from the function, which must therefore stay void. Going on with a wrong
  // size or width would make the later counts meaningless.
  ASSERT_EQ(found.size(), static_cast<std::size_t>(lastWidth));
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto& [width, numbers] = found[i];
    ASSERT_EQ(width, 1 + static_cast<int>(i));
    EXPECT_EQ(static_cast<int>(numbers.size()), ExpectedCount(width)) << "width " << width;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      EXPECT_EQ(static_cast<int>(numbers[k].size()), width) << numbers[k];
      // A narrower number padded with a zero would pass the length check above.
      EXPECT_NE(numbers[k].front(), '0') << numbers[k];
      EXPECT_TRUE(EqualsItsDigitPowerSum(numbers[k])) << numbers[k];
      if (k > 0) {
        // Both strings should have the same width, so text order is numeric order, and the strict
        // comparison also rejects duplicates.
        EXPECT_LT(numbers[k - 1], numbers[k]);
      }
    }
  }
}

// Other tests lean on this oracle, so it is checked by itself: 153 is 1 + 125 + 27, while 154
// gives 190. 9^20 is beyond the signed 64-bit range.
TEST(DecimalCheckTest, TellsSolutionsFromNearMisses) {
  EXPECT_TRUE(EqualsItsDigitPowerSum("153"));
  EXPECT_TRUE(EqualsItsDigitPowerSum("28116440335967"));
  EXPECT_FALSE(EqualsItsDigitPowerSum("154"));
  EXPECT_FALSE(EqualsItsDigitPowerSum("5648"));  // 4^4 + 6^4 + 8^4, but 5^4 + ... = 6273
  EXPECT_EQ(DecimalPower(9, 20), "12157665459056928801");
}

TEST(NarcissisticTest, TheBoundOfBaseTenIsSixty) { EXPECT_EQ(CompletenessBound(10, 0), 60); }

TEST(NarcissisticTest, WidthsUpToTwentyFiveAreFoundAndTrue) { ExpectWidthsFound(25, 0); }

// Widths 40 to 60 must be reported as well, each with an empty list.
TEST(NarcissisticTest, EveryWidthUpToSixtyIsFoundAndTrue) {
  ExpectWidthsFound(LastDecimalWidth, 0);
}

TEST(NarcissisticTest, SmallWidthsMatchTheSixtyFourBitMethod) {
  const std::map<int, std::vector<std::string>> known = {
      {3, {"153", "370", "371", "407"}},
      {4, {"1634", "8208", "9474"}},
      {5, {"54748", "92727", "93084"}},
      {6, {"548834"}},
      {7, {"1741725", "4210818", "9800817", "9926315"}},
      {8, {"24678050", "24678051", "88593477"}},
      {9, {"146511208", "472335975", "534494836", "912985153"}},
      {10, {"4679307774"}},
      {11,
       {"32164049650", "32164049651", "40028394225", "42678290603", "44708635679", "49388550606",
        "82693916578", "94204591914"}},
      {12, {}},
      {13, {}},
      {14, {"28116440335967"}},
      {15, {}}};
  for (const auto& [width, numbers] : known) {
    EXPECT_EQ(NumbersOfWidth(width), numbers) << "width " << width;
  }
}

// 0^1 is 0 too, but the search leaves zero out.
TEST(NarcissisticTest, WidthOneHoldsTheNonzeroDigits) {
  EXPECT_EQ(NumbersOfWidth(1),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST(NarcissisticTest, TheWidestNumbersAreExact) {
  EXPECT_EQ(NumbersOfWidth(38),
            (std::vector<std::string>{"12815792078366059955099770545296129367"}));
  // The two differ only in a last digit of 0 or 1. That change adds 1 to the number and 1^39 = 1
  // to the sum, so they are solutions together, and an error in the last place would show.
  EXPECT_EQ(NumbersOfWidth(39),
            (std::vector<std::string>{"115132219018763992565095597973971522400",
                                      "115132219018763992565095597973971522401"}));
}

TEST(NarcissisticTest, OneThreadAndEightThreadsAgree) {
  EXPECT_EQ(RunSearch(LastDecimalWidth, 1), RunSearch(LastDecimalWidth, 8));
}

TEST(NarcissisticTest, StopSetBeforehandReportsNothing) {
  const std::atomic<bool> stop{true};
  int calls = 0;
  EXPECT_FALSE(
      FindPowerSums({10, 0, LastDecimalWidth}, 4, stop, [&](int, const std::vector<std::string>&) {
        ++calls;
      }).Completed);
  EXPECT_EQ(calls, 0);
}

// The stop comes from inside the report of width 3, while other threads may be at work on later
// widths. Whatever they have found by then must not be reported.
TEST(NarcissisticTest, StopDuringTheSearchReportsNoFurtherWidth) {
  std::atomic<bool> stop{false};
  std::vector<int> widths;
  const TRunOutcome outcome = FindPowerSums({10, 0, LastDecimalWidth}, 8, stop,
                                            [&](int width, const std::vector<std::string>&) {
                                              widths.push_back(width);
                                              if (width == 3) {
                                                stop = true;
                                              }
                                            });
  EXPECT_FALSE(outcome.Completed);
  EXPECT_EQ(widths, (std::vector<int>{1, 2, 3}));
}

// A search with no widths counts as finished, unlike one stopped beforehand, although neither
// makes a report.
TEST(NarcissisticTest, NoWidthsAreCompleteWithoutReports) {
  const std::atomic<bool> stop{false};
  int calls = 0;
  EXPECT_TRUE(FindPowerSums({10, 0, 0}, 2, stop, [&](int, const std::vector<std::string>&) {
                ++calls;
              }).Completed);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace varnok
