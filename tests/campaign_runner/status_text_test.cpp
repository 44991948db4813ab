/*
 * Pins the status report of a campaign as exact text, from facts set by hand, so no journal or log
 * is read. PartWay gives a campaign under way, and most tests change a few of its fields and
 * compare the whole report or the lines concerned. The figures are chosen so that shares, hours
 * and time left can be worked out by hand. TimeLines cuts out the two lines on time, which lets
 * one table of cases cover them.
 */
#include "campaign_runner/status_text.h"

#include <gtest/gtest.h>

#include <string>

namespace varnok {
namespace {

// 10186 of 16776 tasks of base 10 in 4 shards, 2 of them complete, every
// width to 21 whole; 2 core-hours spent (7200 s), on 2 machines.
TStatusFacts PartWay() {
  TStatusFacts facts;
  facts.Name = "base10";
  facts.Survey.Shards = 4;
  facts.Survey.Tasks = 16776;
  facts.Survey.Done = 10186;
  facts.Survey.ShardsComplete = 2;
  facts.Survey.Searched = 21;
  facts.Survey.LastWidth = 60;
  // Work done, then work left. The 7200 seconds spent on 3600 of work make 2 seconds for each
  // unit, so the 1800 left need 3600 seconds: 1.00 core-hours, or 30 minutes on 2 cores.
  facts.Survey.Work = {3600, 1800};
  facts.Survey.Numbers = {"153", "370"};
  // Processor seconds and their rows, then run seconds and machines: 7200 is the 2.00 core-hours
  // spent, 14400 the 4.00 hours that the shards ran.
  facts.Times = {7200, 2, 14400, 2};
  facts.Cores = 2;
  return facts;
}

TEST(StatusText, TellsTheProgressTheTimeAndTheNumbersSoFar) {
  EXPECT_EQ(StatusText(PartWay()),
            "campaign base10 (4 shards): 10186 of 16776 tasks done (60.7 %), 2 of 4 shards "
            "complete\n"
            "widest width searched whole so far: 21 (of widths 1 to 60)\n"
            "core-hours spent: 2.00 on 2 machines (processor time; the shards ran for 4.00 hours)\n"
            "time left at the pace so far (by the work left): about 30 minutes on 2 cores (1.00 "
            "core-hours)\n"
            "numbers found so far: 2 (not a complete list: the search is not complete)\n"
            "  153\n"
            "  370\n");
}

// The third and fourth lines, the time spent and left, of the facts changed.
std::string TimeLines(const TStatusFacts& facts) {
  const std::string text = StatusText(facts);
  // Each line starts one past the line end before it. This holds only for a campaign under way,
  // whose second line tells the widest width; a complete one has no such line, and the count would
  // be off.
  const std::size_t third = text.find('\n', text.find('\n') + 1) + 1;
  const std::size_t fifth = text.find('\n', text.find('\n', third) + 1) + 1;
  return text.substr(third, fifth - third);
}

TEST(StatusText, TellsTheTimeSpentAndLeftByTheLogsAndTheWork) {
  const std::string pace = "time left at the pace so far (by the work left): about ";
  // Time left is spent seconds / work done * work left / cores. From run times alone: 5400 / 3600
  // * 1800 = 2700 seconds, or 0.75 core-hours; on 2 cores that is 22.5 minutes, told as 22. The
  // unit grows with the time: 7200 / 1 * 200 = 1440000 seconds are 400 core-hours, and 200 hours
  // on 2 cores are told as 8.3 days.
  const struct {
    TRunTimes Times;
    unsigned Cores;
    // Work done, then work left. A zero in the first place leaves nothing to divide by, so that
    // case expects no estimate.
    TWork Work;
    std::string Lines;
  } cases[] = {
      {{7200, 2, 14400, 2},
       1,
       {3600, 1800},
       "core-hours spent: 2.00 on 2 machines (processor time; the shards ran for 4.00 hours)\n" +
           pace + "60 minutes on 1 core (1.00 core-hours)\n"},
      // Shards run by a job runner that keeps no job log: their processor time.
      {{7200, 2, 0, 2},
       3,
       {3600, 1800},
       "core-hours spent: 2.00 on 2 machines (processor time)\n" + pace +
           "20 minutes on 3 cores (1.00 core-hours)\n"},
      // No processor time logged: the shards' run times, each on one core.
      {{0, 0, 5400, 1},
       2,
       {3600, 1800},
       "core-hours spent: 1.50 on 1 machine\n" + pace +
           "22 minutes on 2 cores (0.75 core-hours)\n"},
      {{7200, 2, 0, 1},
       16,
       {3600, 150},
       "core-hours spent: 2.00 on 1 machine (processor time)\n" + pace +
           "a minute or less on 16 cores (0.08 core-hours)\n"},
      {{7200, 2, 0, 1},
       1,
       {3600, 5400},
       "core-hours spent: 2.00 on 1 machine (processor time)\n" + pace +
           "3.0 hours on 1 core (3.00 core-hours)\n"},
      {{7200, 2, 0, 1},
       2,
       {1, 200},
       "core-hours spent: 2.00 on 1 machine (processor time)\n" + pace +
           "8.3 days on 2 cores (400.00 core-hours)\n"},
      // Work not measured yet: no pace to go by.
      {{7200, 2, 0, 1},
       2,
       {0, 1800},
       "core-hours spent: 2.00 on 1 machine (processor time)\n"
       "time left: not known before the first tasks are done\n"},
      {{0, 0, 0, 0},
       2,
       {3600, 1800},
       "core-hours spent: 0.00 (no run of a shard has ended yet)\n"
       "time left: not known before the first tasks are done\n"},
  };
  for (const auto& test : cases) {
    TStatusFacts facts = PartWay();
    facts.Times = test.Times;
    facts.Cores = test.Cores;
    facts.Survey.Work = test.Work;
    EXPECT_EQ(TimeLines(facts), test.Lines);
  }
}

TEST(StatusText, OfACompleteCampaignCountsTheNumbersAndTellsNoTimeLeft) {
  TStatusFacts facts = PartWay();
  // All the facts of progress must agree here: every task done, every shard complete, the last
  // width searched and no work left. The lines on the widest width and on the time left then drop
  // out.
  facts.Survey.Done = facts.Survey.Tasks;
  facts.Survey.ShardsComplete = 4;
  facts.Survey.Searched = 60;
  facts.Survey.Work = {5400, 0};
  EXPECT_EQ(StatusText(facts),
            "campaign base10 (4 shards): 16776 of 16776 tasks done (100.0 %), 4 of 4 shards "
            "complete\n"
            "core-hours spent: 2.00 on 2 machines (processor time; the shards ran for 4.00 hours)\n"
            "numbers found: 2, every one of the search\n");
  // With no run logged, a complete campaign still tells its time line, with zero hours.
  facts.Times = {};
  EXPECT_EQ(StatusText(facts),
            "campaign base10 (4 shards): 16776 of 16776 tasks done (100.0 %), 4 of 4 shards "
            "complete\n"
            "core-hours spent: 0.00 (no run of a shard has ended yet)\n"
            "numbers found: 2, every one of the search\n");
  facts.Survey.LastWidth = 30;  // a campaign that stops below the bound
  facts.Survey.Bound = 60;
  // The search from the end finds the last line, the only one that changes with the bound.
  EXPECT_EQ(StatusText(facts).substr(StatusText(facts).rfind("numbers")),
            "numbers found: 2, every one of widths 1 to 30 (of the bound 60)\n");
}

TEST(StatusText, RoundsTheShareDownAndTellsAStartWithNoWidthWhole) {
  TStatusFacts facts = PartWay();
  // 16775 / 16776 is 99.994 %, which rounding to the nearest tenth would show as 100.0 with a task
  // still to do.
  facts.Survey.Done = facts.Survey.Tasks - 1;
  facts.Survey.Searched = 0;
  const std::string text = StatusText(facts);
  EXPECT_NE(text.find("16775 of 16776 tasks done (99.9 %)"), std::string::npos) << text;
  EXPECT_NE(text.find("\nwidest width searched whole so far: none yet (of widths 1 to 60)\n"),
            std::string::npos)
      << text;
}

TEST(StatusText, OfACampaignNotStartedOrOfOneShard) {
  // With no tasks in the facts the first line says "not started" in place of a share, and no line
  // on widths follows. A single shard is also written without the plural.
  TStatusFacts facts;
  facts.Name = "base12";
  facts.Survey.Shards = 1;
  EXPECT_EQ(StatusText(facts),
            "campaign base12 (1 shard): not started\n"
            "core-hours spent: 0.00 (no run of a shard has ended yet)\n"
            "time left: not known before the first tasks are done\n"
            "numbers found so far: 0 (not a complete list: the search is not complete)\n");
}

TEST(StatusText, TellsOfARunUnderWayAndLeavesOutTheNumbersWhenBrief) {
  TStatusFacts facts = PartWay();
  facts.RunUnderWay = true;
  const std::string text = StatusText(facts);
  // The expected text runs on into the next line, which fixes the place of the notice: right
  // before the numbers.
  EXPECT_NE(text.find("\na run is under way on this machine: its processor time is counted up "
                      "to its last store\nnumbers found so far: 2"),
            std::string::npos)
      << text;
  facts.Brief = true;
  const std::string brief = StatusText(facts);
  // A brief report is the full one cut before the notice of the run, so the notice goes along with
  // the numbers, although RunUnderWay is still set.
  EXPECT_EQ(brief, text.substr(0, text.find("a run is under way"))) << brief;
}

}  // namespace
}  // namespace varnok
