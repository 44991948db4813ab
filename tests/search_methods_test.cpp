#include "search/methods.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "combinatorics/combo_set.h"
#include "numeric/integer_power.h"
#include "search/leading_zero_skip.h"
#include "search/run_frame.h"
#include "tests/recording_view.h"

namespace varnok {
namespace {

using test::TRecordingView;
using Lines = std::vector<std::string>;

using TSearch = void (*)(TSearchRun&);

TRecordingView RunSearch(TSearch search, int power, int stopAtLetThrough = 0) {
  TRecordingView view(power, stopAtLetThrough);
  TSearchRun run(view);
  search(run);
  return view;
}

Lines Header(const std::string& title, const std::string& ordinal, const std::string& tuples,
             const std::string& sums, const std::string& power) {
  return {title,
          "Searching integers whose sum of " + ordinal + " powers of digits equals the number",
          "There are " + tuples + " " + power + "-tuples and " + sums +
              " sums of powers of digits of " + power + "-tuples",
          ""};
}

Lines Concat(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

struct TMemoCase {
  int Power;
  Lines Memo;
};

template <typename TCase>
std::string PowerName(const ::testing::TestParamInfo<TCase>& param) {
  std::string name = "N";
  name += std::to_string(param.param.Power);
  return name;
}

// ---- Method 2 -------------------------------------------------------------

class SearchByCountingMemoTest : public ::testing::TestWithParam<TMemoCase> {};

TEST_P(SearchByCountingMemoTest, WholeMemo) {
  const TMemoCase& c = GetParam();
  const TRecordingView view = RunSearch(SearchByCounting, c.Power);
  EXPECT_EQ(view.Memo, c.Memo);
  EXPECT_FALSE(view.ExplainVisible);
}

INSTANTIATE_TEST_SUITE_P(
    Powers, SearchByCountingMemoTest,
    ::testing::Values(
        TMemoCase{2, Concat(Header("Method 2", "second", "100", "55", "2"), {"No solutions"})},
        TMemoCase{3, Concat(Header("Method 2", "third", "1,000", "220", "3"),
                            {"153", "370", "371", "407", "4 solutions"})},
        TMemoCase{4, Concat(Header("Method 2", "fourth", "10,000", "715", "4"),
                            {"1634", "8208", "9474", "3 solutions"})},
        TMemoCase{5, Concat(Header("Method 2", "fifth", "100,000", "2,002", "5"),
                            {"4150", "4151", "54748", "92727", "93084", "5 solutions"})},
        TMemoCase{6, Concat(Header("Method 2", "sixth", "1,000,000", "5,005", "6"),
                            {"548834", "1 solution"})},
        TMemoCase{7, Concat(Header("Method 2", "seventh", "10,000,000", "11,440", "7"),
                            {"1741725", "4210818", "9800817", "9926315", "4 solutions"})}),
    PowerName<TMemoCase>);

TEST(SearchByCountingTest, LetsEventsThroughAfterEachSolution) {
  const TRecordingView view = RunSearch(SearchByCounting, 5);
  EXPECT_EQ(view.LetThroughCount, 1 + 5);
}

// STOP pressed when events are let through after the solution 1741725 takes
// effect at the next checkpoint, 2 * 2^20.
TEST(SearchByCountingTest, StopAfterASolutionWaitsForTheNextCheckpoint) {
  TRecordingView view(7, 3);
  TSearchRun run(view, test::TStepClock(0.0, 1.0));
  SearchByCounting(run);
  EXPECT_EQ(view.Results(), (Lines{"1741725", "1 solution"}));
  EXPECT_EQ(
      view.Statuses,
      (Lines{"Total run time  0.0 seconds", "0 seconds", "1.0 seconds, checking 1048576 ",
             "2.0 seconds, checking 2097152 ", "Total run time  3.00 seconds  - Interrupted"}));
}

// ---- Method 1 -------------------------------------------------------------

class SearchAllTuplesMemoTest : public ::testing::TestWithParam<TMemoCase> {};

TEST_P(SearchAllTuplesMemoTest, WholeMemoAndEveryTupleCounted) {
  const TMemoCase& c = GetParam();
  TRecordingView view(c.Power);
  TSearchRun run(view);
  SearchAllTuples(run);
  EXPECT_EQ(view.Memo, c.Memo);
  EXPECT_EQ(run.LoopCount, 9 * IntegerPower(10, c.Power - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Powers, SearchAllTuplesMemoTest,
    ::testing::Values(TMemoCase{2, Concat(Header("Button 1", "second", "100", "55", "2"),
                                          {"No solutions"})},
                      TMemoCase{3, Concat(Header("Button 1", "third", "1,000", "220", "3"),
                                          {"153", "370", "371", "407", "4 solutions"})},
                      TMemoCase{4, Concat(Header("Button 1", "fourth", "10,000", "715", "4"),
                                          {"1634", "8208", "9474", "3 solutions"})},
                      TMemoCase{5, Concat(Header("Button 1", "fifth", "100,000", "2,002", "5"),
                                          {"54748", "92727", "93084", "3 solutions"})},
                      TMemoCase{6, Concat(Header("Button 1", "sixth", "1,000,000", "5,005", "6"),
                                          {"548834", "1 solution"})}),
    PowerName<TMemoCase>);

// The walk passes over the tuples with a leading zero in one step.
TEST(SkipLeadingZeroTuplesTest, NextTupleIsTheFirstWithoutALeadingZero) {
  for (const int power : {2, 3, 15}) {
    TComboSet combo;
    combo.Prepare(static_cast<std::uint16_t>(power), 10, TComboOrder::RepPerms);
    SkipLeadingZeroTuples(combo);
    ASSERT_TRUE(combo.NextArrangement()) << "N = " << power;
    EXPECT_EQ(combo.Picks[1], 2) << "N = " << power;
    for (int i = 2; i <= power; ++i) {
      EXPECT_EQ(combo.Picks[i], 1) << "N = " << power << ", position " << i;
    }
  }
}

TEST(SkipLeadingZeroTuplesTest, LeavesExactlyTheTuplesWithoutALeadingZero) {
  TComboSet combo;
  combo.Prepare(3, 10, TComboOrder::RepPerms);
  SkipLeadingZeroTuples(combo);
  int tuples = 0;
  while (combo.NextArrangement()) {
    ASSERT_GT(combo.Picks[1], 1);
    ++tuples;
  }
  EXPECT_EQ(tuples, 900);
}

TEST(SearchAllTuplesTest, LetsEventsThroughAfterEachSolution) {
  const TRecordingView view = RunSearch(SearchAllTuples, 3);
  EXPECT_EQ(view.LetThroughCount, 1 + 4);
}

// N = 5 counts 90,000 tuples: one checkpoint, at the 65,536th (75535).
TEST(SearchAllTuplesTest, StopEndsTheRunAtTheCheckpoint) {
  TRecordingView view(5, 1);
  TSearchRun run(view, test::TStepClock(0.0, 0.5));
  SearchAllTuples(run);
  EXPECT_EQ(run.LoopCount, 65536);
  EXPECT_EQ(view.Results(), (Lines{"54748", "1 solution"}));
  EXPECT_EQ(view.Statuses[2], "0.5 seconds, checking  7xxxx");
  EXPECT_EQ(view.Statuses.back(), "Total run time  1.00 seconds  - Interrupted");
}

// ---- Method 3 -------------------------------------------------------------

Lines Solutions(const Lines& numbers, const std::string& total) {
  Lines lines;
  for (const std::string& number : numbers) {
    lines.push_back("Solution: " + number);
  }
  lines.push_back(total);
  return lines;
}

class SearchMultisetsMemoTest : public ::testing::TestWithParam<TMemoCase> {};

TEST_P(SearchMultisetsMemoTest, WholeMemo) {
  const TMemoCase& c = GetParam();
  const TRecordingView view = RunSearch(SearchMultisets, c.Power);
  EXPECT_EQ(view.Memo, c.Memo);
  EXPECT_TRUE(view.ExplainVisible);
  EXPECT_EQ(view.LetThroughCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Powers, SearchMultisetsMemoTest,
    ::testing::Values(
        TMemoCase{2, Concat(Header("Method 3", "second", "100", "55", "2"), {"No solutions"})},
        TMemoCase{3, Concat(Header("Method 3", "third", "1,000", "220", "3"),
                            Solutions({"370", "407", "153", "371"}, "4 solutions"))},
        TMemoCase{4, Concat(Header("Method 3", "fourth", "10,000", "715", "4"),
                            Solutions({"8208", "1634", "9474"}, "3 solutions"))},
        TMemoCase{5, Concat(Header("Method 3", "fifth", "100,000", "2,002", "5"),
                            Solutions({"4150", "4151", "93084", "92727", "54748"}, "5 solutions"))},
        TMemoCase{6, Concat(Header("Method 3", "sixth", "1,000,000", "5,005", "6"),
                            Solutions({"548834"}, "1 solution"))},
        TMemoCase{7,
                  Concat(Header("Method 3", "seventh", "10,000,000", "11,440", "7"),
                         Solutions({"9800817", "4210818", "1741725", "9926315"}, "4 solutions"))},
        TMemoCase{8, Concat(Header("Method 3", "eighth", "100,000,000", "24,310", "8"),
                            Solutions({"24678050", "24678051", "88593477"}, "3 solutions"))}),
    PowerName<TMemoCase>);

struct TResultsCase {
  int Power;
  Lines Results;
  std::int64_t Multisets;
};

class SearchMultisetsResultsTest : public ::testing::TestWithParam<TResultsCase> {};

TEST_P(SearchMultisetsResultsTest, SolutionsInMemoOrder) {
  const TResultsCase& c = GetParam();
  TRecordingView view(c.Power);
  TSearchRun run(view);
  SearchMultisets(run);
  EXPECT_EQ(view.Results(), c.Results);
  EXPECT_EQ(run.LoopCount, c.Multisets);
}

INSTANTIATE_TEST_SUITE_P(
    Powers, SearchMultisetsResultsTest,
    ::testing::Values(
        TResultsCase{9,
                     Solutions({"146511208", "912985153", "472335975", "534494836"}, "4 solutions"),
                     72930},
        TResultsCase{10, Solutions({"4679307774"}, "1 solution"), 140998},
        TResultsCase{11,
                     Solutions({"32164049650", "40028394225", "42678290603", "49388550606",
                                "32164049651", "94204591914", "44708635679", "82693916578"},
                               "8 solutions"),
                     260338},
        TResultsCase{12, {"No solutions"}, 461890},
        TResultsCase{13, Solutions({"564240140138"}, "1 solution"), 791350},
        TResultsCase{14, Solutions({"28116440335967"}, "1 solution"), 1314610},
        TResultsCase{15, {"No solutions"}, 2124694}),
    PowerName<TResultsCase>);

// N = 2 runs only the pass over 2 digits: a pass over one digit is skipped.
TEST(SearchMultisetsTest, MultisetsExaminedForSmallPowers) {
  for (const auto& [power, multisets] : {std::pair{2, 55}, std::pair{3, 55 + 220}}) {
    TRecordingView view(power);
    TSearchRun run(view);
    SearchMultisets(run);
    EXPECT_EQ(run.LoopCount, multisets) << "N = " << power;
  }
}

// N = 9 passes one checkpoint, in the pass over 9 digits, at the multiset
// 233455777.
TEST(SearchMultisetsTest, ProgressLineShowsTheSmallestDigit) {
  const TRecordingView view = RunSearch(SearchMultisets, 9);
  ASSERT_EQ(view.Statuses.size(), 4u);
  EXPECT_EQ(view.Statuses[2].substr(view.Statuses[2].find(" seconds")),
            " seconds, checking  2xxxxxxxx");
}

// For N = 11 the first checkpoint falls in the pass over 10 digits. STOP there
// ends that pass only: the pass over 11 digits still begins, runs on with the
// same count, and ends at the next checkpoint, 2 * 65,536.
TEST(SearchMultisetsTest, StopEndsOnlyThePassInProgress) {
  TRecordingView view(11, 2);
  TSearchRun run(view, test::TStepClock(0.0, 1.0));
  SearchMultisets(run);
  EXPECT_EQ(run.LoopCount, 2 * 65536);
  EXPECT_EQ(view.Results(), Solutions({"32164049650", "40028394225", "42678290603", "49388550606",
                                       "32164049651", "94204591914"},
                                      "6 solutions"));
  EXPECT_EQ(view.Statuses.back(), "Total run time  3.00 seconds  - Interrupted");
  EXPECT_TRUE(view.ExplainVisible);
}

}  // namespace
}  // namespace varnok
