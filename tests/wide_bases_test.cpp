#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "power_sums/detail/width_engine.h"
#include "power_sums/power_sums.h"
#include "tests/complete_search_runs.h"
#include "tests/digit_oracle.h"

namespace varnok {
namespace {

using test::Sanitized;

std::vector<std::string> Find(const TSearchScope& scope, unsigned jobs) {
  return test::AllNumbers(test::Find(scope, jobs));
}

// The oracle: every multiset of `width` digits of the base, each one in
// turn, its power sum taken in 64 bits and its digits compared with the
// multiset. It shares nothing with the search but the question.
class TMultisetOracle {
 public:
  TMultisetOracle(int base, int power, int width)
      : base_(base), width_(width), counts_(static_cast<std::size_t>(base)) {
    for (int digit = 0; digit < base; ++digit) {
      std::uint64_t term = 1;
      for (int i = 0; i < power; ++i) term *= static_cast<std::uint64_t>(digit);
      powers_.push_back(term);
    }
    lowest_ = 1;
    for (int i = 1; i < width; ++i) lowest_ *= static_cast<std::uint64_t>(base);
  }

  // The numbers of the width, increasing, in decimal.
  std::vector<std::string> Numbers() {
    found_.clear();
    Choose(base_ - 1, width_, 0);
    std::sort(found_.begin(), found_.end());
    std::vector<std::string> text;
    for (const std::uint64_t number : found_) text.push_back(std::to_string(number));
    return text;
  }

 private:
  // Chooses how many of `digit` among the `left` digits still to come.
  void Choose(int digit, int left, std::uint64_t sum) {
    if (digit == 0) {
      counts_[0] = left;
      Check(sum);
      return;
    }
    for (int count = 0; count <= left; ++count) {
      counts_[static_cast<std::size_t>(digit)] = count;
      Choose(digit - 1, left - count,
             sum + static_cast<std::uint64_t>(count) * powers_[static_cast<std::size_t>(digit)]);
    }
  }

  void Check(std::uint64_t sum) {
    if (sum < lowest_ || sum / lowest_ >= static_cast<std::uint64_t>(base_)) return;
    std::vector<int> digits(static_cast<std::size_t>(base_));
    for (std::uint64_t rest = sum; rest > 0; rest /= static_cast<std::uint64_t>(base_)) {
      ++digits[static_cast<std::size_t>(rest % static_cast<std::uint64_t>(base_))];
    }
    if (digits == counts_) found_.push_back(sum);
  }

  int base_;
  int width_;
  std::vector<int> counts_;
  std::vector<std::uint64_t> powers_;
  std::uint64_t lowest_ = 1;
  std::vector<std::uint64_t> found_;
};

struct TOracleCase {
  int Base;
  int Power;  // 0: the width
  int LastWidth;
};

class WideBasesOracleTest : public testing::TestWithParam<TOracleCase> {};

// Each kind of wide base: 17 (5-bit digits, 128-bit tally), 20 (5-bit, a
// tally of three words), 31 (5-bit, five words), 33 and 36 (6-bit), with
// power = width and fixed powers, every width up to where the oracle's
// multisets pass about a million.
TEST_P(WideBasesOracleTest, SmallWidthsMatchAPlainMultisetEnumeration) {
  const TOracleCase& c = GetParam();
  const int lastWidth = Sanitized ? c.LastWidth - 1 : c.LastWidth;
  std::vector<std::string> expected;
  for (int width = 1; width <= lastWidth; ++width) {
    const std::vector<std::string> numbers =
        TMultisetOracle(c.Base, c.Power == 0 ? width : c.Power, width).Numbers();
    expected.insert(expected.end(), numbers.begin(), numbers.end());
  }
  EXPECT_EQ(Find({c.Base, c.Power, lastWidth}, 4), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WideBasesOracleTest,
                         testing::Values(TOracleCase{17, 0, 8}, TOracleCase{17, 3, 8},
                                         TOracleCase{17, 9, 7}, TOracleCase{20, 0, 7},
                                         TOracleCase{22, 5, 6}, TOracleCase{23, 0, 6},
                                         TOracleCase{31, 0, 5}, TOracleCase{32, 4, 5},
                                         TOracleCase{33, 0, 5}, TOracleCase{36, 0, 5},
                                         TOracleCase{36, 7, 4}),
                         [](const auto& param) {
                           return "Base" + std::to_string(param.param.Base) + "Power" +
                                  std::to_string(param.param.Power);
                         });

// Past the oracle's reach, several words of sums: one thread finds what
// eight find, and every number found equals its digits' power sum.
TEST(WideBasesTest, OneThreadAndEightAgreeAndEveryNumberIsTrue) {
  struct TCase {
    int Base, Power, LastWidth;
  };
  for (const TCase c : {TCase{17, 0, Sanitized ? 14 : 18}, TCase{17, 30, 14}, TCase{24, 0, 10},
                        TCase{36, 0, Sanitized ? 8 : 10}}) {
    const TSearchScope scope{c.Base, c.Power, c.LastWidth};
    const std::vector<std::string> one = Find(scope, 1);
    EXPECT_EQ(one, Find(scope, 8)) << "base " << c.Base;
    EXPECT_FALSE(one.empty());
    for (const std::string& number : one) {
      EXPECT_TRUE(test::EqualsItsDigitPowerSum(number, c.Base, c.Power))
          << number << " in base " << c.Base;
    }
  }
}

// The shards of 3 and of 7 of the scope, each run on its own, find together
// what the whole search finds.
void ExpectShardsMakeTheWholeList(const TSearchScope& scope) {
  const std::vector<TTask> tasks = ListTasks(scope);
  std::vector<double> costs;
  for (const TTask& task : tasks) costs.push_back(task.Cost);
  std::vector<std::string> whole = Find(scope, 2);
  std::sort(whole.begin(), whole.end());
  for (const int shards : {3, 7}) {
    std::vector<std::string> together;
    for (int index = 1; index <= shards; ++index) {
      const std::vector<std::size_t> selected = SelectShard(costs, {index, shards});
      const std::atomic<bool> stop{false};
      RunTasks(scope, tasks, selected, 2, stop,
               [&](std::size_t, const std::vector<std::string>& numbers, const TWalkTrace&) {
                 together.insert(together.end(), numbers.begin(), numbers.end());
               });
    }
    std::sort(together.begin(), together.end());
    EXPECT_EQ(together, whole) << shards << " shards";
  }
}

// Shards of two different counts: in base 17, and in base 20, whose dearest
// tasks are split by their third count.
TEST(WideBasesTest, ShardsOfTwoCountsMakeTheWholeList) {
  for (const TSearchScope& scope :
       {TSearchScope{17, 0, Sanitized ? 13 : 16}, TSearchScope{20, 0, Sanitized ? 10 : 12}}) {
    ExpectShardsMakeTheWholeList(scope);
  }
}

// The plans of the wide bases at the edges of their kinds and words.
TEST(WideBasesTest, EachBaseGetsThePlanOfItsKind) {
  struct TCase {
    int Base, Width;
    TPlanShape Shape;
  };
  for (const TCase c : {TCase{16, 116, {"wide", 8}},
                        TCase{17, 11, {"5-bit, 128-bit tally", 1}},
                        TCase{17, 12, {"5-bit, 128-bit tally", 2}},
                        TCase{17, 126, {"5-bit, 128-bit tally", 11}},
                        TCase{18, 1, {"5-bit, tally of 2 words of 5-bit counts", 1}},
                        TCase{25, 31, {"5-bit, tally of 2 words of 5-bit counts", 3}},
                        TCase{18, 32, {"5-bit, tally of 2 words of 6-bit counts", 3}},
                        TCase{21, 63, {"5-bit, tally of 2 words of 6-bit counts", 6}},
                        TCase{26, 31, {"5-bit, tally of 3 words of 5-bit counts", 3}},
                        TCase{22, 32, {"5-bit, tally of 3 words of 6-bit counts", 3}},
                        TCase{31, 63, {"5-bit, tally of 3 words of 6-bit counts", 6}},
                        TCase{18, 64, {"5-bit, tally of 2 words of 7-bit counts", 6}},
                        TCase{19, 127, {"5-bit, tally of 2 words of 7-bit counts", 11}},
                        TCase{18, 128, {"5-bit, tally of 3 words", 11}},
                        TCase{22, 64, {"5-bit, tally of 3 words", 6}},
                        TCase{22, 177, {"5-bit, tally of 3 words", 15}},
                        TCase{23, 64, {"5-bit, tally of 5 words", 6}},
                        TCase{32, 32, {"6-bit, tally of 4 words of 6-bit counts", 4}},
                        TCase{32, 287, {"5-bit, tally of 5 words", 24}},
                        TCase{33, 9, {"6-bit, tally of 3 words of 5-bit counts", 1}},
                        TCase{33, 10, {"6-bit, tally of 3 words of 5-bit counts", 2}},
                        TCase{36, 32, {"6-bit, tally of 4 words of 6-bit counts", 4}},
                        TCase{36, 63, {"6-bit, tally of 4 words of 6-bit counts", 7}},
                        TCase{36, 64, {"6-bit, tally of 5 words", 7}},
                        TCase{36, 333, {"6-bit, tally of 5 words", 34}}}) {
    EXPECT_EQ(PlanShapeOf({c.Base, 0, c.Width}, c.Width), c.Shape)
        << "base " << c.Base << ", width " << c.Width;
  }
}

// A plan of the widest width of every base can be made: its words and its
// tally hold it.
TEST(WideBasesTest, TheWidestWidthOfEveryBaseHasAPlan) {
  for (const int base : {17, 22, 23, 32, 33, 36}) {
    for (const int power : {0, MaxFixedPower}) {
      const TSearchScope scope = CompleteSearch(base, power);
      EXPECT_NO_THROW(TWidthEngine(scope, scope.LastWidth)) << "base " << base;
    }
  }
}

}  // namespace
}  // namespace varnok
