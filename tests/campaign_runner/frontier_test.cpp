/*
 * Checks how stored journals of width ranges are judged together, and the texts made from frontier
 * figures and run logs. The fixture runs real searches and passes their journals, whole or
 * altered, to JudgeFrontier, which gives either a state or a status with a one-line error. The
 * readme, table and log tests need no search: they feed fixed figures to the text functions and
 * pin wording, rounding and blank lines. StatedWidths and its neighbours read titles worded like
 * the first line of the readme, so a change of that wording touches both groups of tests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "campaign_runner/frontier_judgement.h"
#include "campaign_runner/frontier_readme.h"
#include "campaign_runner/frontier_tables.h"
#include "power_sums/power_sums.h"
#include "runs/journal_format.h"
#include "runs/search_tasks.h"
#include "tests/campaign_runner/whole_search_journals.h"

namespace varnok {
namespace {

// The journal of widths first to last of base 7 (its bound is 35), run
// here whole; and the numbers of widths 1 to 13.
class FrontierOfBase7 : public testing::Test {
 protected:
  // The scope takes the last width before the first, the reverse of the parameters here. With one
  // shard, the front journal holds the whole range.
  static std::string RangeJournal(int base, int first, int last) {
    return WholeSearchJournals({base, 0, last, first}, 1).front();
  }

  static std::vector<std::string> NumbersTo(int width) {
    std::vector<std::string> found;
    const std::atomic<bool> stop = false;
    FindPowerSums({7, 0, width, 1}, 1, stop, [&](int, const std::vector<std::string>& numbers) {
      found.insert(found.end(), numbers.begin(), numbers.end());
    });
    return found;
  }

  // The name is built from the widths claimed, not from those in the text, so a test can store a
  // journal under a range it does not cover.
  static TStoredRange Stored(int first, int last, const std::string& text) {
    return {{first, last},
            {"widths-" + std::to_string(first) + "-" + std::to_string(last), ParseJournal(text)}};
  }

  // These two are searched once, as statics are initialised, and shared; the tests alter copies of
  // them.
  static inline const std::string OneToNine = RangeJournal(7, 1, 9);
  static inline const std::string TenToThirteen = RangeJournal(7, 10, 13);
};

TEST_F(FrontierOfBase7, RangesThatMeetFromWidthOneAreSearchedToTheLast) {
  // The later range is handed in first, yet the state lists the ranges by width. Its task count is
  // the sum of both journals: 115 and 216, by the refusals below, make 331.
  const TFrontierJudgement judged =
      JudgeFrontier(7, {Stored(10, 13, TenToThirteen), Stored(1, 9, OneToNine)});
  ASSERT_TRUE(judged.State) << judged.Error;
  EXPECT_EQ(judged.State->Searched, 13);
  EXPECT_EQ(judged.State->Bound, 35);
  EXPECT_EQ(judged.State->Ranges, (std::vector<TWidthRange>{{1, 9}, {10, 13}}));
  EXPECT_EQ(judged.State->Tasks, ParseJournal(OneToNine).Search.TaskCount +
                                     ParseJournal(TenToThirteen).Search.TaskCount);
  EXPECT_EQ(judged.State->Numbers, NumbersTo(13));
}

TEST_F(FrontierOfBase7, NoJournalIsNothingSearched) {
  // Nothing stored is a valid state with 0 widths searched, not an error.
  const TFrontierJudgement judged = JudgeFrontier(7, {});
  ASSERT_TRUE(judged.State);
  EXPECT_EQ(judged.State->Searched, 0);
  EXPECT_TRUE(judged.State->Ranges.empty());
}

// Each is refused in one line, status 2.
TEST_F(FrontierOfBase7, RefusesAGapAForeignNarrowerDamagedOrIncompleteJournal) {
  std::string damaged = OneToNine;
  damaged[damaged.find('\n') + 1] ^= 1;  // the checksum of the first task record
  // Drops the last record: the search starts before the final newline, finds the one that ends the
  // record before, and keeps the text up to and including it.
  const std::string lacking = OneToNine.substr(0, OneToNine.rfind('\n', OneToNine.size() - 2) + 1);
  // Each case alters one thing: widths 10 to 13 left out between 9 and 14, a foreign base, a name
  // wider than its journal, a flipped bit, a last record cut off, or a start at width 10. The
  // error must name the journal or the widths at fault, and for a second range also the widths in
  // which the task is missing.
  const struct {
    const char* Case;
    std::vector<TStoredRange> Stored;
    std::string Error;
  } cases[] = {
      {"a gap",
       {Stored(1, 9, OneToNine), Stored(14, 14, RangeJournal(7, 14, 14))},
       "the stored journals of base 7: the search is not complete: no journal of widths 10 to 13"},
      {"another base",
       {Stored(1, 9, RangeJournal(6, 1, 9))},
       "widths-1-9 is not of varnok-cli --all --base 7, widths 1 to 9 but of base 6, power = "
       "width, widths 1 to 9, shard 1/1"},
      {"narrower than its name",
       {Stored(1, 13, OneToNine)},
       "widths-1-13 is not of varnok-cli --all --base 7, widths 1 to 13 but of base 7, power = "
       "width, widths 1 to 9, shard 1/1"},
      {"damaged",
       {Stored(1, 9, damaged)},
       "the stored journals of base 7 do not merge: widths-1-9: the record on line 2 is damaged"},
      {"a task lacking",
       {Stored(1, 9, lacking)},
       "the stored journals of base 7: the search is not complete: 1 of 115 tasks are missing: "
       "shard 1 lacks 1 task (in widths-1-9)"},
      {"a task lacking in the second range",
       {Stored(1, 9, OneToNine),
        Stored(10, 13,
               TenToThirteen.substr(0, TenToThirteen.rfind('\n', TenToThirteen.size() - 2) + 1))},
       "the stored journals of base 7: the search is not complete: widths 10 to 13: 1 of 216 "
       "tasks are missing: shard 1 lacks 1 task (in widths-10-13)"},
      {"not from width 1",
       {Stored(10, 13, TenToThirteen)},
       "the stored journals of base 7 begin at width 10, not 1"},
  };
  for (const auto& refused : cases) {
    const TFrontierJudgement judged = JudgeFrontier(7, refused.Stored);
    EXPECT_FALSE(judged.State) << refused.Case;
    EXPECT_EQ(judged.Status, 2) << refused.Case;
    EXPECT_EQ(judged.Error.find('\n'), std::string::npos) << refused.Case;
    EXPECT_EQ(judged.Error, refused.Error) << refused.Case;
  }
}

TEST(FrontierReadme, SaysCompleteToTheWidthBelowTheBoundAndCompleteAtIt) {
  // The numbers are given twice, in decimal for the state and in base 7 for the list: 2626 is
  // 2*343 + 6*49 + 2*7 + 6 = 1000. Their lengths 1, 1 and 4 give the 3 numbers of 2 distinct
  // widths from 1 to 4.
  TFrontierReadme readme{
      7, {13, 35, 120, {{1, 9}, {10, 13}}, {"1", "2", "1000"}}, {"1", "2", "2626"}, "0.01", false};
  std::string text = FrontierReadmeText(readme);
  EXPECT_EQ(text.substr(0, text.find('\n')), "# Base 7: complete to width 13 of the bound 35");
  EXPECT_NE(text.find("raised to the number of digits: 3 numbers of 2 distinct widths from 1 to "
                      "4, found by `varnok-cli --all --base 7`\nwidth range by width range and "
                      "merged from the journals stored here.\nNumbers of 14 to 35 digits are "
                      "not searched yet: this is the list of base 7\ncomplete to width 13, not "
                      "its whole list.\n\n| | |\n"),
            std::string::npos);
  EXPECT_NE(text.find("| largest | 2626 (in decimal 1000) |\n| tasks | 120, in the journals "
                      "`widths-1-9.journal.xz`, `widths-10-13.journal.xz` |\n| core-hours | "
                      "0.01, the processor time"),
            std::string::npos);
  // With no double checks their paragraph is empty, which leaves one more blank line before the
  // heading.
  EXPECT_NE(text.find("a line each).\n\n\n## Check it\n"), std::string::npos);
  EXPECT_NE(text.find("scripts/frontier 7 --to 14   # runs width 14 alone"), std::string::npos);
  // Searched now equals the bound, so the title changes and the paragraph on widths not searched
  // yet drops out, leaving its blank line.
  readme.State.Searched = 35;
  readme.DoubleChecked = true;
  text = FrontierReadmeText(readme);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "# Base 7: complete: every width to the bound, 35, is searched");
  EXPECT_NE(text.find("merged from the journals stored here.\n\n\n| | |\n"), std::string::npos);
  EXPECT_NE(text.find("a line each).\n\nTasks walked again and compared with their records: "
                      "[`double-checks.md`](double-checks.md).\n\n## Check it\n"),
            std::string::npos);
}

// Has what the sums must cope with: a first run over many widths at once, a width 29 that ended
// with status 143 and was run again, and a last width 32 that did not finish with status 0.
constexpr std::string_view Log =
    "Start\tHost\tWidths\tStatus\tWallSeconds\tUserSeconds\tSystemSeconds\n"
    "2027-01-03T21:55:07Z\tvm\t1-27\t0\t176.857\t1099.144\t0.036\n"
    "2027-01-03T22:41:30Z\tvm\t28-28\t0\t56.1\t256.55\t0.02\n"
    "2027-01-03T22:48:17Z\tvm\t29-29\t143\t19.4\t100.10\t0.20\n"
    "2027-01-03T22:58:47Z\tvm\t29-29\t0\t99.4\t298.16\t0.06\n"
    "2027-01-03T23:28:11Z\tvm\t30-30\t0\t162.8\t929.07\t0.16\n"
    "2027-01-04T00:43:12Z\tvm\t31-31\t0\t116.8\t1493.03\t0.05\n"
    "2027-01-04T01:32:52Z\tvm\t32-32\t143\t57.4\t958.38\t0.15\n";

TEST(FrontierTables, RowsOfTheTableAndOfTheWidths) {
  // User and system seconds of all rows are added, those of status 143 too: 5134.434 + 0.676 =
  // 5135.11. Divided by 3600 that is 1.426, shown as 1.43 core-hours.
  EXPECT_NEAR(LogSeconds(Log), 5135.11, 1e-9);
  EXPECT_EQ(CoreHoursText(Log), "1.43");
  EXPECT_EQ(TableRow("24", {31, 199}, "1\n2\n3\n", "1\n2\nn3k\n", Log),
            "| 24 | 3 | 1–31 of 199 | 3 | 1.43 |");
  // Widths run alone up to the one searched whole (31): the two runs of 29 added up.
  EXPECT_EQ(WidthsRow("24", 31, Log), "| 24 | 28: 257, 29: 399, 30: 929, 31: 1493 | 1.61 |");
  // The last column is the time of the last width over that of the width before: above, 1493.08 /
  // 929.23 = 1.61. Width 28 has no such neighbour, as 27 was run within 1-27, so the cell stays
  // empty.
  EXPECT_EQ(WidthsRow("24", 28, Log), "| 24 | 28: 257 |  |");
  EXPECT_EQ(WidthsRow("3", 0, Log), "| 3 |  |  |");
}

TEST(FrontierTables, TitlesStateTheWidths) {
  // The title alone is read: the text after its line end does not matter, while words added on the
  // title line itself, as in the (old) case, make it no match.
  EXPECT_EQ(StatedWidths("# Base 24: complete to width 35 of the bound 199\n\nEvery")->Searched,
            35);
  EXPECT_FALSE(StatedWidths("# Base 3: complete: every width to the bound, 7, is searched\n"));
  EXPECT_FALSE(StatedWidths("# Base 24: complete to width 35 of the bound 199 (old)\n"));
  EXPECT_EQ(SearchedOfReadme("# Base 24: complete to width 35 of the bound 199\n"), 35);
  // A title without its bound counts as 0 widths searched.
  EXPECT_EQ(SearchedOfReadme("# Base 24: complete to width 35\n"), 0);
  EXPECT_TRUE(BelowItsBound("# Base 24: complete to width 35 of the bound 199\n"));
  EXPECT_FALSE(BelowItsBound("# Base 3: complete: every width to the bound, 7, is searched\n"));
}

TEST(FrontierTables, TheRowOfARun) {
  // Wall time keeps one decimal and processor times two. The double nearest 0.015 lies just under
  // it, so it prints as 0.01 and not 0.02.
  EXPECT_EQ(FrontierLogRow({"2027-01-03T22:41:30Z", "vm", 28, 28, 143, 56.06, 256.554, 0.015}),
            "2027-01-03T22:41:30Z\tvm\t28-28\t143\t56.1\t256.55\t0.01");
}

TEST(FrontierTables, WidensTheFrontierWithTheFewestSecondsBelowTheBudget) {
  const std::vector<TFrontierSpent> frontiers{
      {"base18", 900}, {"base19", 500}, {"base20", 500}, {"base21", 1000}};
  const struct {
    long long Budget;
    std::optional<std::string> Chosen;
  } cases[] = {{1001, "base19"}, {501, "base19"}, {500, std::nullopt}, {0, std::nullopt}};
  // The budget of 1001 admits all four, yet base19 is chosen over base18, which comes first: the
  // fewest seconds decide. base19 and base20 tie at 500 and the earlier one wins. A budget of 500
  // chooses none, since the seconds must be strictly below it.
  for (const auto& widen : cases) {
    EXPECT_EQ(FrontierToWiden(frontiers, widen.Budget), widen.Chosen) << widen.Budget;
  }
  EXPECT_EQ(FrontierToWiden({}, 1000), std::nullopt);
}

}  // namespace
}  // namespace varnok
