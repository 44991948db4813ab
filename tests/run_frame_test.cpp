/*
 * Checks what a run shows from start to end through a view that records it: header, status lines,
 * button states and passes of events. Some tests call BeginSearch and EndSearch directly, others
 * run a whole method. Where times matter, TStepClock moves on one step at each reading, so an
 * expected time also fixes how often the run reads its clock.
 */
#include "search/run_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combinatorics/combo_set.h"
#include "search/methods.h"
#include "search/text_format.h"
#include "tests/recording_view.h"

namespace varnok {
namespace {

using test::TRecordingView;
using test::TStepClock;
using Lines = std::vector<std::string>;

// Ten digits in three places give 10^3 = 1,000 tuples; ignoring their order leaves C(12, 3) = 220
// multisets. The empty fourth line closes the header.
TEST(RunFrameTest, HeaderForPowerThree) {
  TRecordingView view(3);
  TSearchRun run(view);
  run.BeginSearch("Method 3");
  EXPECT_EQ(view.Memo,
            (Lines{"Method 3",
                   "Searching integers whose sum of third powers of digits equals the "
                   "number",
                   "There are 1,000 3-tuples and 220 sums of powers of digits of 3-tuples", ""}));
}

TEST(RunFrameTest, HeaderForPowerFifteenWithMultiByteSeparators) {
  TRecordingView view(15);
  TSearchRun run(view);
  run.BeginSearch("Method 3");
  ASSERT_EQ(view.Memo.size(), 4u);
  EXPECT_EQ(view.Memo[2],
            "There are 1,000,000,000,000,000 15-tuples and 1,307,504 sums of powers of digits of "
            "15-tuples");

  // These separators take two and three bytes in UTF-8, so code that assumes one byte would fail.
  // The counts are again at index 2, which shows that the second BeginSearch cleared the memo and
  // read the separators anew.
  view.NumberSeparators = {"\u066B", "\u202F"};
  run.BeginSearch("Method 3");
  EXPECT_EQ(view.Memo[2],
            "There are 1\u202F000\u202F000\u202F000\u202F000\u202F000 15-tuples and "
            "1\u202F307\u202F504 sums of powers of digits of 15-tuples");
}

// The header's counts are the generator's own counts for N picks of the ten
// digits, for every power, and reading them leaves the generator as it was.
TEST(RunFrameTest, HeaderCountsAreTheGeneratorsAndLeaveItAlone) {
  for (int power = MinPower; power <= MaxPower; ++power) {
    const auto count = [power](TComboOrder order) {
      TComboSet combo;
      combo.Prepare(static_cast<std::uint16_t>(power), DigitObjects, order);
      // The largest count, 10^15, is below 2^53, so the double holds it exactly.
      return FormatGrouped(static_cast<double>(combo.ArrangementCount()), ",");
    };
    const std::string n = std::to_string(power);
    // Two picks of three give 3 combinations. Neither this count nor this order is one the header
    // needs, so if BeginSearch prepared the shared generator, the checks below would show it.
    GlobalCombo.Prepare(2, 3, TComboOrder::LexCombos);
    TRecordingView view(power);
    TSearchRun run(view);
    run.BeginSearch("Method 3");
    EXPECT_EQ(view.Memo[2], "There are " + count(TComboOrder::RepPermsAlt) + " " + n +
                                "-tuples and " + count(TComboOrder::RepCombos) +
                                " sums of powers of digits of " + n + "-tuples");
    EXPECT_EQ(GlobalCombo.ArrangementCount(), 3) << "BeginSearch prepared the generator";
    EXPECT_EQ(GlobalCombo.Order, TComboOrder::LexCombos);
  }
}

TEST(RunFrameTest, OrdinalOfEveryPower) {
  const Lines ordinals = {"second",  "third",      "fourth",     "fifth",    "sixth",
                          "seventh", "eighth",     "ninth",      "tenth",    "eleventh",
                          "twelvth", "thirteenth", "fourteenth", "fifteenth"};
  for (int power = MinPower; power <= MaxPower; ++power) {
    TRecordingView view(power);
    TSearchRun run(view);
    run.BeginSearch("Method 2");
    EXPECT_EQ(view.Memo[1], "Searching integers whose sum of " +
                                ordinals[static_cast<std::size_t>(power - MinPower)] +
                                " powers of digits equals the number");
  }
}

// 9^12 is 282,429,536,481. The lower bound is 10^11, the smallest number of twelve digits, and the
// tail holds eleven x's, one for each digit after the first.
TEST(RunFrameTest, RunStateForPowerTwelve) {
  TRecordingView view(12);
  TSearchRun run(view);
  run.BeginSearch("Method 2");
  EXPECT_EQ(run.Power, 12);
  EXPECT_EQ(run.DigitPowers[9], 282429536481);
  EXPECT_EQ(run.DigitPowers[0], 0);
  EXPECT_EQ(run.LowerBound, 100000000000);
  EXPECT_EQ(run.XTail, "xxxxxxxxxxx");
}

// The power box holds 2..15; a view reporting anything else is held there.
TEST(RunFrameTest, PowerOutsideTheBoxRangeTakesTheNearerBound) {
  for (const auto& [read, used] : {std::pair{1, 2}, std::pair{-7, 2}, std::pair{16, 15}}) {
    TRecordingView view(read);
    TSearchRun run(view);
    run.BeginSearch("Method 2");
    EXPECT_EQ(run.Power, used) << "read " << read;
  }
}

TEST(RunFrameTest, BeginAndEndSetTheControls) {
  TRecordingView view(3);
  // The view starts with this button hidden, so it is shown first; otherwise the check below would
  // pass even if BeginSearch left it alone.
  view.ExplainVisible = true;
  TSearchRun run(view, TStepClock(50.0, 0.0));
  run.BeginSearch("Method 2");
  EXPECT_TRUE(view.Busy);
  EXPECT_TRUE(view.StopVisible);
  EXPECT_FALSE(view.ExplainVisible);
  EXPECT_EQ(view.LetThroughCount, 1);
  EXPECT_EQ(view.Statuses, (Lines{"Total run time  0.0 seconds", "0 seconds"}));
  run.EndSearch();
  EXPECT_FALSE(view.Busy);
  EXPECT_FALSE(view.StopVisible);
  EXPECT_EQ(view.Statuses.back(), "Total run time  0.00 seconds ");
}

struct TCountCase {
  int Solutions;
  std::string Line;
};

TEST(RunFrameTest, SolutionCountLine) {
  // A count below zero reads like zero, and only 1 takes the singular.
  for (const TCountCase& c :
       {TCountCase{0, "No solutions"}, TCountCase{-1, "No solutions"}, TCountCase{1, "1 solution"},
        TCountCase{2, "2 solutions"}, TCountCase{11, "11 solutions"}}) {
    TRecordingView view(3);
    TSearchRun run(view);
    run.BeginSearch("Method 2");
    run.SolutionCount = c.Solutions;
    run.EndSearch();
    EXPECT_EQ(view.Memo.back(), c.Line);
  }
}

TEST(RunFrameTest, FinishedRunStatuses) {
  TRecordingView view(2);
  TSearchRun run(view, TStepClock(1000.0, 0.05));
  SearchByCounting(run);
  EXPECT_EQ(view.Statuses,
            (Lines{"Total run time  0.0 seconds", "0 seconds", "Total run time  0.05 seconds "}));
}

// STOP pressed while BeginSearch lets events through ends the run at its
// first checkpoint.
TEST(RunFrameTest, InterruptedRunStatuses) {
  TRecordingView view(7, 1);
  TSearchRun run(view, TStepClock(1000.0, 1.7));
  SearchByCounting(run);
  // The clock reads 1000.0 at the start, 1001.7 at the checkpoint and 1003.4 at the end, hence 1.7
  // and 3.40 seconds.
  EXPECT_EQ(view.Statuses,
            (Lines{"Total run time  0.0 seconds", "0 seconds", "1.7 seconds, checking 1048576 ",
                   "Total run time  3.40 seconds  - Interrupted"}));
  EXPECT_EQ(view.LetThroughCount, 2);
  EXPECT_EQ(view.Results(), Lines{"No solutions"});
}

TEST(RunFrameTest, TimesUseTheDecimalSeparatorOfTheView) {
  TRecordingView view(7, 1);
  view.NumberSeparators = {"\u066B", "\u202F"};
  TSearchRun run(view, TStepClock(0.0, 1.7));
  SearchByCounting(run);
  EXPECT_EQ(view.Statuses[2], "1\u066B7 seconds, checking 1048576 ");
  EXPECT_EQ(view.Statuses[3], "Total run time  3\u066B40 seconds  - Interrupted");
}

// Method 2 with N = 5 ends below 2^20 and passes no checkpoint: the stop
// request cannot shorten it, yet the total still says it was interrupted.
TEST(RunFrameTest, StopThatReachesNoCheckpointStillMarksTheRun) {
  TRecordingView view(5, 1);
  TSearchRun run(view, TStepClock(0.0, 0.25));
  SearchByCounting(run);
  EXPECT_EQ(view.Results(), (Lines{"4150", "4151", "54748", "92727", "93084", "5 solutions"}));
  EXPECT_EQ(view.Statuses.back(), "Total run time  0.25 seconds  - Interrupted");
}

// Method 2 with N = 7 passes 9 checkpoints, one at every multiple of 2^20.
// With 1/64 s between them, the progress is shown at the first and then
// whenever 40 ms have passed since it was last shown: at every third.
TEST(RunFrameTest, ProgressIsShownAtTheFirstCheckpointAndThenEveryInterval) {
  TRecordingView view(7);
  TSearchRun run(view, TStepClock(0.0, 1.0 / 64));
  SearchByCounting(run);
  // One pass falls in BeginSearch and nine at the checkpoints; the other four match the four
  // seven-digit solutions for N = 7.
  EXPECT_EQ(view.LetThroughCount, 1 + 9 + 4);
  // Checkpoint k is read at k/64 s. After a display, 2/64 s is 31 ms and too short, while 3/64 s
  // is 47 ms and enough, so checkpoints 1, 4 and 7 are shown. The end is read at 10/64 = 0.156 s.
  // 1/64 is exact in binary, so no rounding error builds up.
  EXPECT_EQ(view.Statuses,
            (Lines{"Total run time  0.0 seconds", "0 seconds", "0.0 seconds, checking 1048576 ",
                   "0.1 seconds, checking 4194304 ", "0.1 seconds, checking 7340032 ",
                   "Total run time  0.16 seconds "}));
}

// Method 3 leaves LoopCount at 2,717 for N = 5; Method 1 counts its 90,000
// tuples from zero all the same.
TEST(RunFrameTest, BeginSearchResetsTheLoopCount) {
  TRecordingView view(5);
  TSearchRun run(view);
  SearchMultisets(run);
  // Five digits form C(14, 5) = 2,002 multisets and four digits C(13, 4) = 715, together 2,717.
  // The 90,000 below are the 9 * 10^4 five-digit tuples with a nonzero first digit.
  EXPECT_EQ(run.LoopCount, 2717);
  SearchAllTuples(run);
  EXPECT_EQ(run.LoopCount, 90000);
}

TEST(RunFrameTest, NextRunClearsTheStopRequest) {
  TRecordingView view(5, 1);
  TSearchRun run(view, TStepClock(0.0, 0.25));
  SearchByCounting(run);
  // The view keeps counting across runs, so STOP is not pressed again here, and a total without
  // "Interrupted" needs the old request cleared. The start time is taken anew as well, or the
  // total would be 0.75.
  SearchByCounting(run);
  EXPECT_EQ(view.Statuses.back(), "Total run time  0.25 seconds ");
}

}  // namespace
}  // namespace varnok
