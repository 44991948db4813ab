#include "runs/merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "power_sums/power_sums.h"
#include "runs/journal.h"

namespace varnok {
namespace {

// Ten tasks of base 7, widths 1 to 4.
const TSearchTasks Tasks = {
    {"1:0", "1:1", "2:0", "2:1", "2:2", "3:0", "3:1", "3:2", "3:3", "4:0"},
    {1, 1, 2, 2, 2, 3, 3, 3, 3, 4},
    {1, 9, 2, 8, 3, 7, 4, 6, 5, 5},
    {0, 1, 0, 1, 2, 0, 1, 2, 3, 0},
};

// The least number of a task's width in base 7, plus `step`.
std::string OfTaskWidth(std::size_t task, std::size_t step) {
  std::size_t least = 1;
  for (int width = 1; width < Tasks.Widths[task]; ++width) least *= 7;
  return std::to_string(least + step);
}

// Task t found the number 7^(w - 1) + t of its width w and, for odd t, a
// second one; each of its width, and no two alike.
std::vector<std::string> NumbersOf(std::size_t task) {
  std::vector<std::string> numbers = {OfTaskWidth(task, task)};
  if (task % 2 == 1)
    numbers.push_back(OfTaskWidth(task, task + (Tasks.Widths[task] == 1 ? 3 : 20)));
  return numbers;
}

// Another number of the task's width, found by no task.
std::string OtherNumberOf(std::size_t task) {
  return OfTaskWidth(task, task + (Tasks.Widths[task] == 1 ? 2 : 10));
}

// The fingerprint the walk of task t records: t choices, its last steps
// made up from t.
TWalkFingerprint WalkOf(std::size_t task) {
  return {1, task, TLastSteps{task, task / 2, task * 977}};
}

TJournalSearch SearchOfShard(int index, int count) {
  TJournalSearch search;
  search.ProgramVersion = "1.0";
  search.Base = 7;
  search.LastWidth = 4;
  search.ShardIndex = index;
  search.ShardCount = count;
  search.TaskCount = Tasks.Keys.size();
  search.TaskListChecksum = TaskListChecksum(Tasks.Keys);
  return search;
}

// The journal of a shard that finished every task but those skipped.
TNamedJournal JournalOfShard(int index, int count, std::vector<std::size_t> skipped = {}) {
  TNamedJournal journal{"shard" + std::to_string(index), SearchRecord(SearchOfShard(index, count))};
  for (const std::size_t task : SelectShard(Tasks.Costs, {index, count})) {
    if (std::find(skipped.begin(), skipped.end(), task) != skipped.end()) continue;
    journal.Contents += TaskRecord({task, Tasks.Keys[task], NumbersOf(task), {}, WalkOf(task)});
  }
  return journal;
}

TMerged Merge(const std::vector<TNamedJournal>& journals) {
  return MergeJournals(journals, [](const TJournalSearch& search) -> std::optional<TSearchTasks> {
    if (search.Base != 7) return std::nullopt;
    return Tasks;
  });
}

std::vector<std::string> WholeSearch() {
  std::vector<std::string> numbers;
  for (std::size_t task = 0; task < Tasks.Keys.size(); ++task) {
    for (const std::string& number : NumbersOf(task)) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return numbers;
}

// A first record with a good checksum may still name any number of shards:
// more than there are tasks is refused before room is made for them.
TEST(MergeJournals, MoreShardsThanTasksAreRefused) {
  for (const int count : {11, 2000000000}) {
    const TMerged merged = Merge({JournalOfShard(1, count)});
    EXPECT_EQ(merged.State, TMergeState::Refused) << count;
    EXPECT_EQ(merged.Error, "shard1 is not a journal") << count;
  }
}

TEST(MergeJournals, AllShardsGiveTheWholeSearchInOrder) {
  for (int count = 1; count <= 5; ++count) {
    std::vector<TNamedJournal> journals;
    for (int index = count; index >= 1; --index) journals.push_back(JournalOfShard(index, count));
    const TMerged merged = Merge(journals);
    ASSERT_EQ(merged.State, TMergeState::Complete) << merged.Error;
    EXPECT_EQ(merged.Numbers, WholeSearch());
    EXPECT_EQ(merged.NumbersOfWidth, (std::vector<std::size_t>{3, 4, 6, 2}));
    EXPECT_EQ(merged.TaskCount, 10u);
    EXPECT_EQ(merged.Search.ShardCount, count);
  }
}

TEST(MergeJournals, NamesTheMissingShardsAndTasks) {
  const std::vector<std::size_t> shard3 = SelectShard(Tasks.Costs, {3, 4});
  const std::vector<std::pair<std::vector<TNamedJournal>, std::string>> cases = {
      {{JournalOfShard(1, 4), JournalOfShard(3, 4)},
       "5 of 10 tasks are missing: no journal of shards 2 and 4"},
      {{JournalOfShard(1, 4), JournalOfShard(2, 4), JournalOfShard(4, 4)},
       "2 of 10 tasks are missing: no journal of shard 3"},
      {{JournalOfShard(1, 4), JournalOfShard(2, 4), JournalOfShard(3, 4, {shard3[0]})},
       "3 of 10 tasks are missing: no journal of shard 4; shard 3 lacks 1 task"},
      {{JournalOfShard(1, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), JournalOfShard(2, 2)},
       "5 of 10 tasks are missing: shard 1 lacks 5 tasks"},
      {{JournalOfShard(1, 7), JournalOfShard(5, 7)},
       "7 of 10 tasks are missing: no journal of shards 2 to 4, 6 and 7"},
      {{JournalOfShard(3, 6)}, "8 of 10 tasks are missing: no journal of shards 1, 2 and 4 to 6"},
  };
  for (const auto& [journals, missing] : cases) {
    const TMerged merged = Merge(journals);
    EXPECT_EQ(merged.State, TMergeState::Incomplete);
    EXPECT_EQ(merged.Error, "the search is not complete: " + missing);
  }
}

// The shard of each task, of the whole search cut into count shards.
int ShardOfTask(std::size_t task, int count) {
  for (int index = 1; index <= count; ++index) {
    const std::vector<std::size_t> tasks = SelectShard(Tasks.Costs, {index, count});
    if (std::find(tasks.begin(), tasks.end(), task) != tasks.end()) return index;
  }
  return 0;
}

// Every shard of 3 but the tasks skipped: what is recorded so far, the
// widest width whole, and the numbers found so far.
TEST(MergeJournals, TellsWhatAnIncompleteSearchFoundSoFar) {
  const std::vector<std::pair<std::vector<std::size_t>, int>> cases = {
      {{}, 4}, {{9}, 3}, {{5}, 2}, {{8, 9}, 2}, {{2, 7}, 1}, {{1}, 0}, {{0, 9}, 0},
  };
  for (const auto& [skipped, widest] : cases) {
    std::vector<TNamedJournal> journals;
    for (int index = 1; index <= 3; ++index) journals.push_back(JournalOfShard(index, 3, skipped));
    const TMerged merged = Merge(journals);
    EXPECT_EQ(merged.State, skipped.empty() ? TMergeState::Complete : TMergeState::Incomplete);
    EXPECT_EQ(merged.RecordedCount, Tasks.Keys.size() - skipped.size());
    EXPECT_EQ(merged.WidestSearched, widest) << "skipped " << skipped.size();
    std::vector<std::size_t> missing(3, 0);
    std::vector<std::string> numbers = WholeSearch();
    for (const std::size_t task : skipped) {
      ++missing[static_cast<std::size_t>(ShardOfTask(task, 3) - 1)];
      for (const std::string& number : NumbersOf(task)) std::erase(numbers, number);
    }
    EXPECT_EQ(merged.MissingOfShard, missing);
    EXPECT_EQ(merged.Numbers, numbers);
  }
  const TMerged oneShard = Merge({JournalOfShard(2, 4)});
  EXPECT_EQ(oneShard.RecordedCount, SelectShard(Tasks.Costs, {2, 4}).size());
  EXPECT_EQ(oneShard.MissingOfShard[1], 0u);
  EXPECT_EQ(oneShard.MissingOfShard[0], SelectShard(Tasks.Costs, {1, 4}).size());
}

// Task t's walk made t choices: the work done is theirs, and a task not
// recorded is its cost times the measured ratio of a task like it (task 0,
// of cost 1, alone of its top count: its width's, task 1's 1 choice for a
// cost of 9).
TEST(MergeJournals, MeasuresTheWorkOfTheRecordedTasks) {
  std::vector<TNamedJournal> whole = {JournalOfShard(1, 2), JournalOfShard(2, 2)};
  EXPECT_DOUBLE_EQ(Merge(whole).Work.Done, 45);
  EXPECT_DOUBLE_EQ(Merge(whole).Work.Left, 0);
  whole[ShardOfTask(0, 2) - 1] = JournalOfShard(ShardOfTask(0, 2), 2, {0});
  EXPECT_DOUBLE_EQ(Merge(whole).Work.Done, 45);
  EXPECT_DOUBLE_EQ(Merge(whole).Work.Left, 1.0 / 9);
}

TEST(MergeJournals, DuplicateShardsMustAgree) {
  const std::vector<std::size_t> shard2 = SelectShard(Tasks.Costs, {2, 3});
  TNamedJournal copy = JournalOfShard(2, 3, {shard2[0]});
  copy.Path = "copy";
  const TMerged agreeing =
      Merge({JournalOfShard(1, 3), JournalOfShard(2, 3), copy, JournalOfShard(3, 3)});
  EXPECT_EQ(agreeing.State, TMergeState::Complete) << agreeing.Error;
  EXPECT_EQ(agreeing.Numbers, WholeSearch());

  TNamedJournal other{"other", SearchRecord(SearchOfShard(2, 3))};
  other.Contents += TaskRecord({shard2[1], Tasks.Keys[shard2[1]], {"1"}, {}, WalkOf(0)});
  const TMerged disagreeing = Merge({JournalOfShard(1, 3), JournalOfShard(2, 3), other});
  EXPECT_EQ(disagreeing.State, TMergeState::Refused);
  EXPECT_EQ(disagreeing.Error, "other and shard2 disagree on task " + std::to_string(shard2[1]) +
                                   ": they are journals of the same shard with different numbers");

  // The same numbers, but a walk of the same version that made other choices
  // or other last steps; a record of format 3, without last steps, is
  // compared by its choices; a record of another walk version is not
  // compared by its fingerprint.
  const std::size_t task = shard2[1];
  const auto withWalk = [&](TWalkFingerprint walk, int format) {
    TJournalSearch search = SearchOfShard(2, 3);
    search.FormatVersion = format;
    TNamedJournal journal{"walk", SearchRecord(search)};
    journal.Contents += TaskRecord({task, Tasks.Keys[task], NumbersOf(task), {}, walk});
    return journal;
  };
  const struct {
    TWalkFingerprint Walk;
    int Format;
    bool Refused;
  } cases[] = {
      {{1, task + 1, WalkOf(task).LastSteps}, 4, true},
      {{1, task, TLastSteps{task, task / 2, 1}}, 4, true},
      {{1, task, TLastSteps{task + 1, task / 2, task * 977}}, 4, true},
      {{1, task}, 3, false},
      {{1, task + 1}, 3, true},
      {{2, task + 1, TLastSteps{1, 1, 1}}, 4, false},
  };
  for (const auto& c : cases) {
    const TMerged merged = Merge({JournalOfShard(1, 3), JournalOfShard(2, 3),
                                  withWalk(c.Walk, c.Format), JournalOfShard(3, 3)});
    const std::string walk = FingerprintText(c.Walk);
    if (!c.Refused) {
      EXPECT_EQ(merged.State, TMergeState::Complete) << walk << ": " << merged.Error;
      continue;
    }
    EXPECT_EQ(merged.State, TMergeState::Refused) << walk;
    EXPECT_EQ(merged.Error, "walk and shard2 disagree on task " + std::to_string(task) +
                                ": the fingerprints of their walks differ (" + walk + " and " +
                                FingerprintText(WalkOf(task)) + ")");
  }
  // A record of format 3 first: the next one's last steps are those the
  // others are compared with, and its journal is the one named.
  TNamedJournal older = withWalk({1, task}, 3);
  older.Path = "older";
  const TWalkFingerprint otherSteps{1, task, TLastSteps{task, task / 2, 1}};
  const TMerged afterOlder = Merge({older, JournalOfShard(1, 3), JournalOfShard(2, 3),
                                    withWalk(otherSteps, 4), JournalOfShard(3, 3)});
  EXPECT_EQ(afterOlder.Error, "walk and shard2 disagree on task " + std::to_string(task) +
                                  ": the fingerprints of their walks differ (" +
                                  FingerprintText(otherSteps) + " and " +
                                  FingerprintText(WalkOf(task)) + ")");
}

TEST(MergeJournals, RefusesJournalsOfDifferentSearches) {
  TJournalSearch otherPower = SearchOfShard(2, 2);
  otherPower.FixedPower = 5;
  TJournalSearch otherVersion = SearchOfShard(2, 2);
  otherVersion.TaskListChecksum ^= 1;
  otherVersion.ProgramVersion = "0.9";
  TJournalSearch otherBase = SearchOfShard(1, 1);
  otherBase.Base = 8;
  const std::vector<std::pair<std::vector<TNamedJournal>, std::string>> cases = {
      {{JournalOfShard(1, 2), JournalOfShard(2, 3)},
       "shard2 and shard1 are journals of different searches (base 7, power = width, widths 1 "
       "to 4, shard 2/3; base 7, power = width, widths 1 to 4, shard 1/2)"},
      {{JournalOfShard(1, 2), {"p", SearchRecord(otherPower)}},
       "p and shard1 are journals of different searches (base 7, power = 5, widths 1 to 4, "
       "shard 2/2; base 7, power = width, widths 1 to 4, shard 1/2)"},
      {{{"v", SearchRecord(otherVersion)}},
       "v is the journal of another search (task list of 10 tasks, list 4e6bc0f8, not 10 tasks, "
       "list 4e6bc0f9)"},
      {{JournalOfShard(1, 2), {"f", "ee119508 varnok-journal format=5\n"}},
       "f is a journal of format 5, which this program does not read (formats 1 to 4)"},
      {{{"b", SearchRecord(otherBase)}}, "b is the journal of a search this program does not run"},
      {{JournalOfShard(1, 2), {"text", "hello\n"}}, "text is not a journal"},
      {{{"empty", ""}}, "empty is empty, not a journal"},
      {{}, "no journal to merge"},
  };
  for (const auto& [journals, error] : cases) {
    const TMerged merged = Merge(journals);
    EXPECT_EQ(merged.State, TMergeState::Refused);
    EXPECT_EQ(merged.Error, error);
  }
}

TEST(MergeJournals, RefusesRecordsOfAnotherShard) {
  TNamedJournal wrong{"wrong", SearchRecord(SearchOfShard(1, 2))};
  const std::size_t task = SelectShard(Tasks.Costs, {2, 2})[0];
  wrong.Contents += TaskRecord({task, Tasks.Keys[task], NumbersOf(task), {}, WalkOf(task)});
  const TMerged merged = Merge({wrong, JournalOfShard(2, 2)});
  EXPECT_EQ(merged.State, TMergeState::Refused);
  EXPECT_EQ(merged.Error, "wrong: task " + std::to_string(task) + " is not in the journal's shard");
}

// Searches of widths first..last: the tasks of those widths of the ten, their
// numbers as in the whole search but where `changed` names a task whose
// first number is another.
struct TRangeJournal {
  int First;
  int Last;
  std::size_t Changed = Tasks.Keys.size();  // none
};

TSearchTasks TasksOfWidths(int first, int last) {
  TSearchTasks range;
  for (std::size_t task = 0; task < Tasks.Keys.size(); ++task) {
    if (Tasks.Widths[task] < first || Tasks.Widths[task] > last) continue;
    range.Keys.push_back(Tasks.Keys[task]);
    range.Widths.push_back(Tasks.Widths[task]);
    range.Costs.push_back(Tasks.Costs[task]);
    range.TopCounts.push_back(Tasks.TopCounts[task]);
  }
  return range;
}

TNamedJournal JournalOfWidths(const TRangeJournal& range) {
  const TSearchTasks tasks = TasksOfWidths(range.First, range.Last);
  TJournalSearch search = SearchOfShard(1, 1);
  search.FirstWidth = range.First;
  search.LastWidth = range.Last;
  search.TaskCount = tasks.Keys.size();
  search.TaskListChecksum = TaskListChecksum(tasks.Keys);
  TNamedJournal journal{"widths" + std::to_string(range.First) + "-" + std::to_string(range.Last),
                        SearchRecord(search)};
  std::size_t index = 0;
  for (std::size_t task = 0; task < Tasks.Keys.size(); ++task) {
    if (Tasks.Widths[task] < range.First || Tasks.Widths[task] > range.Last) continue;
    std::vector<std::string> numbers = NumbersOf(task);
    if (task == range.Changed) numbers[0] = OtherNumberOf(task);
    journal.Contents += TaskRecord({index++, Tasks.Keys[task], numbers, {}, WalkOf(task)});
  }
  return journal;
}

TMerged MergeRanges(const std::vector<TRangeJournal>& ranges) {
  std::vector<TNamedJournal> journals;
  for (const TRangeJournal& range : ranges) journals.push_back(JournalOfWidths(range));
  return MergeJournals(journals, [](const TJournalSearch& search) -> std::optional<TSearchTasks> {
    return TasksOfWidths(search.FirstWidth, search.LastWidth);
  });
}

// A walk finds a number only in the task of its width and its multiset of
// digits: a record of a number of another width, or of one that another
// task records too, is refused, the task named.
TEST(MergeJournals, RefusesNumbersNoWalkFinds) {
  const auto forged = [](std::size_t task, std::vector<std::string> numbers) {
    std::vector<TNamedJournal> journals = {JournalOfShard(1, 2), JournalOfShard(2, 2)};
    TNamedJournal& journal = journals[static_cast<std::size_t>(ShardOfTask(task, 2) - 1)];
    journal.Contents = SearchRecord(SearchOfShard(ShardOfTask(task, 2), 2));
    for (const std::size_t other : SelectShard(Tasks.Costs, {ShardOfTask(task, 2), 2})) {
      journal.Contents += TaskRecord({other,
                                      Tasks.Keys[other],
                                      other == task ? numbers : NumbersOf(other),
                                      {},
                                      WalkOf(other)});
    }
    return Merge(journals);
  };
  const auto shard = [](std::size_t task) {
    return "shard" + std::to_string(ShardOfTask(task, 2));
  };
  const TMerged narrower = forged(2, {"3"});
  EXPECT_EQ(narrower.State, TMergeState::Refused);
  EXPECT_EQ(narrower.Error, shard(2) +
                                ": task 2 records 3, a number of 1 digit in base 7, among "
                                "the numbers of width 2");
  const TMerged wider = forged(9, {"2401"});
  EXPECT_EQ(wider.Error, shard(9) +
                             ": task 9 records 2401, a number of 5 digits in base 7, among "
                             "the numbers of width 4");
  // Task 3 is of shard 2; tasks 4, 7 and 8 are of shard 1.
  const TMerged twice = forged(3, {NumbersOf(4)[0]});
  EXPECT_EQ(twice.State, TMergeState::Refused);
  EXPECT_EQ(twice.Error,
            "shard1 and shard2 record 11 in two tasks, 4 and 3: a number has one "
            "multiset of digits");
  EXPECT_EQ(forged(8, {NumbersOf(7)[0]}).Error,
            "shard1 records 56 in two tasks, 7 and 8: a number has one multiset of digits");
}

// A search grows by widths: ranges that meet or overlap give the list of all
// their widths, the same as one search of them all.
TEST(MergeJournals, WidthRangesThatMeetGiveTheSearchOfAllTheirWidths) {
  const std::vector<std::vector<TRangeJournal>> cases = {
      {{1, 2}, {3, 4}}, {{3, 4}, {1, 2}}, {{1, 1}, {2, 3}, {4, 4}},
      {{1, 3}, {2, 4}}, {{1, 4}, {2, 3}},
  };
  for (const std::vector<TRangeJournal>& ranges : cases) {
    const TMerged merged = MergeRanges(ranges);
    ASSERT_EQ(merged.State, TMergeState::Complete) << merged.Error;
    EXPECT_EQ(merged.Numbers, WholeSearch());
    EXPECT_EQ(merged.NumbersOfWidth, (std::vector<std::size_t>{3, 4, 6, 2}));
    EXPECT_EQ(merged.Search.FirstWidth, 1);
    EXPECT_EQ(merged.Search.LastWidth, 4);
    EXPECT_EQ(merged.WidestSearched, 4);
    EXPECT_EQ(merged.Ranges.size(), ranges.size());
  }
}

TEST(MergeJournals, WidthRangesNameTheirGapsAndDisagreements) {
  const std::vector<std::pair<std::vector<TRangeJournal>, std::string>> incomplete = {
      {{{1, 1}, {3, 4}}, "no journal of width 2"},
      {{{1, 1}, {4, 4}}, "no journal of widths 2 to 3"},
  };
  for (const auto& [ranges, missing] : incomplete) {
    const TMerged merged = MergeRanges(ranges);
    EXPECT_EQ(merged.State, TMergeState::Incomplete);
    EXPECT_EQ(merged.Error, "the search is not complete: " + missing);
    EXPECT_EQ(merged.WidestSearched, 1);
  }
  const std::vector<std::pair<std::vector<TRangeJournal>, std::string>> refused = {
      {{{1, 3}, {3, 4, 6}}, "widths1-3 and widths3-4 disagree on task 3:1"},
      {{{1, 2, 0}, {1, 4}}, "widths1-2 and widths1-4 disagree on task 1:0"},
  };
  for (const auto& [ranges, error] : refused) {
    const TMerged merged = MergeRanges(ranges);
    EXPECT_EQ(merged.State, TMergeState::Refused);
    EXPECT_EQ(merged.Error, error);
  }
}

}  // namespace
}  // namespace varnok
