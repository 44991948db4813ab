#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/log_text.h"
#include "campaign_runner/powers_folder.h"
#include "campaign_runner/powers_runner.h"
#include "power_sums/power_sums.h"
#include "runs/journal_text.h"
#include "runs/run_journal.h"
#include "runs/search_tasks.h"
#include "runs/xz_text.h"
#include "scratch_folder.h"
#include "search/run_frame.h"

namespace varnok {
namespace {

// The fixed-power campaign in a scratch folder, its orders run here.
class PowersRun : public testing::Test {
 protected:
  PowersRun() : folder_(scratch_.Path()) {
    for (const std::string& place :
         {folder_.Campaign().Work(), folder_.Lists(), folder_.Journals()})
      std::filesystem::create_directories(place);
  }

  int Run(std::vector<int> orders, const std::string& check = "/bin/true") {
    return RunOrders({&folder_, std::move(orders), 2, 300, "vm", check});
  }

  // A journal at path of every task of `scope`, run here, as order `order` is named.
  static void RunJournal(const std::string& path, const TSearchScope& scope) {
    const std::vector<TTask> tasks = ListTasks(scope);
    const TSearchTasks described = DescribeTasks(tasks);
    const std::vector<bool> inShard = TasksInShard(described.Costs, TShard{1, 1});
    TRunJournal::TOpened opened = TRunJournal::Open(path, JournalSearchOf(scope, {1, 1}, described),
                                                    described, inShard, SteadyClockSeconds);
    ASSERT_TRUE(opened.Journal) << opened.Error;
    const std::atomic<bool> stop = false;
    const std::vector<std::size_t> all = MarkedTasks(inShard);
    RunTasks(scope, tasks, all, 1, stop,
             [&](std::size_t task, const std::vector<std::string>& numbers,
                 const TWalkTrace& trace) { opened.Journal->Record(task, numbers, trace); });
    ASSERT_TRUE(opened.Journal->Finish());
  }

  // The journal of `scope` stored as order `order`'s, compressed.
  void StoreJournalAs(int order, const TSearchScope& scope) {
    const std::string path = scratch_.Path() + "/journal";
    RunJournal(path, scope);
    WriteFileText(folder_.Stored(order), PackXz(FileText(path)).value());
    std::filesystem::remove(path);
  }

  std::string Table() const { return FileText(folder_.Table()); }

  TScratchFolder scratch_;
  TPowersFolder folder_;
};

TEST_F(PowersRun, StoresEachOrderByItsListAndItsRow) {
  ASSERT_EQ(Run({1, 2, 3, 4, 5}), 0);
  const TStoredOrders stored = ReadStoredOrders(folder_);
  ASSERT_TRUE(stored.Rows) << stored.Error;
  const char* figures[] = {"1\t9\t10\t1\t1-2\t", "2\t1\t2\t1\t1-3\t", "3\t5\t6\t3\t1-4\t",
                           "4\t4\t5\t4\t1-5\t", "5\t7\t8\t6\t1-6\t"};
  ASSERT_EQ(stored.Rows->size(), 5U);
  for (std::size_t index = 0; index < 5; ++index) {
    EXPECT_EQ((*stored.Rows)[index].Text.rfind(figures[index], 0), 0U)
        << (*stored.Rows)[index].Text;
    const int order = static_cast<int>(index) + 1;
    EXPECT_EQ(ReadJournalText(folder_.Stored(order)).Contents, FileText(folder_.Working(order)));
    EXPECT_FALSE(std::filesystem::exists(folder_.Earlier(order)));
  }
  EXPECT_EQ(FileText(folder_.List(3)), "1\n153\n370\n371\n407\n");
  EXPECT_EQ(FileText(folder_.List(5)), "1\n4150\n4151\n54748\n92727\n93084\n194979\n");
  EXPECT_EQ(Table().rfind(PowersTableHeading + "\n1\t", 0), 0U);
}

// A stop between the list and the row: the order runs again from its whole
// journal and gets its row, its list the same.
TEST_F(PowersRun, StoresTheRowOfAnOrderWhoseListCameWithoutIt) {
  ASSERT_EQ(Run({3, 4}), 0);
  const std::string list = FileText(folder_.List(4));
  std::string table = Table();
  table.erase(table.find("\n4\t") + 1);
  WriteFileText(folder_.Table(), table);
  ASSERT_EQ(ReadStoredOrders(folder_).Rows->size(), 1U);
  ASSERT_EQ(Run({4}), 0);
  EXPECT_EQ(ReadStoredOrders(folder_).Rows->size(), 2U);
  EXPECT_EQ(FileText(folder_.List(4)), list);
}

TEST_F(PowersRun, StoresNeitherListNorRowOfAListThatFailsItsCheckAndKeepsItsTime) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run({3}, "/bin/false"), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "campaign: power 3: the list fails digit_power_check\n");
  EXPECT_FALSE(std::filesystem::exists(folder_.List(3)));
  EXPECT_FALSE(std::filesystem::exists(folder_.Table()));
  // Its journal is stored, and its processor time kept for the run that stores it.
  EXPECT_TRUE(std::filesystem::exists(folder_.Stored(3)));
  EXPECT_NE(FileText(folder_.Earlier(3)).find(" 0\n"), std::string::npos);
  // The run that stores it counts every earlier line, user and system seconds each.
  WriteFileText(folder_.Earlier(3), "100.000 0\n5 0.5\n");
  ASSERT_EQ(Run({3}), 0);
  const std::vector<TPowerRow> rows = ReadStoredOrders(folder_).Rows.value();
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_GE(rows[0].CoreSeconds, 105.5);
  EXPECT_LT(rows[0].CoreSeconds, 120);
  EXPECT_FALSE(std::filesystem::exists(folder_.Earlier(3)));
}

// The judgement before any order runs: a journal of fewer widths than the
// bound, or of another order, is refused with status 2, and nothing written.
TEST_F(PowersRun, RefusesAJournalOfFewerWidthsOrOfAnotherOrder) {
  const struct {
    TSearchScope Scope;
    std::string Error;
  } cases[] = {
      {{10, 5, 4, 1},
       "campaign: power 5: the journals of base10-power5 are of widths 1 to 4, not the "
       "campaign's 1 to 6; nothing is written\n"},
      {CompleteSearch(10, 4), "campaign: power 5: " + folder_.Stored(5) +
                                  " is not shard 1 of 1 of varnok-cli --all --base 10 --power 5 "
                                  "but of base 10, power = 4, "
                                  "widths 1 to 5, shard 1/1; nothing is written\n"},
  };
  for (const auto& refused : cases) {
    StoreJournalAs(5, refused.Scope);
    const std::string stored = FileText(folder_.Stored(5));
    testing::internal::CaptureStderr();
    EXPECT_EQ(JudgeOrderJournals(folder_, {3, 5}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), refused.Error);
    EXPECT_EQ(FileText(folder_.Stored(5)), stored);
    EXPECT_FALSE(std::filesystem::exists(folder_.Working(5)));
  }
  StoreJournalAs(5, CompleteSearch(10, 5));
  EXPECT_EQ(JudgeOrderJournals(folder_, {3, 5}), 0);
  // Of another task list: its first record's checksum of the tasks' keys not this program's.
  const std::string text = ReadJournalText(folder_.Stored(5)).Contents.value();
  TJournalSearch search = ParseJournal(text).Search;
  search.TaskListChecksum ^= 1;
  WriteFileText(folder_.Stored(5),
                PackXz(SearchRecord(search) + text.substr(text.find('\n') + 1)).value());
  testing::internal::CaptureStderr();
  EXPECT_EQ(JudgeOrderJournals(folder_, {5}), 2);
  const auto list = [&](std::uint32_t checksum) {
    return std::to_string(search.TaskCount) + " tasks, list " + Formatted("%08x", checksum);
  };
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "campaign: power 5: the journals of base10-power5 do not merge: " + folder_.Stored(5) +
                " is the journal of another search (task list of " + list(search.TaskListChecksum) +
                ", not " + list(search.TaskListChecksum ^ 1) + "); nothing is written\n");
}

// The stored journal is taken up where it holds more than the working copy.
TEST_F(PowersRun, GoesOnFromTheFresherOfTheTwoJournals) {
  StoreJournalAs(5, CompleteSearch(10, 5));
  TFreshestJournal freshest = FreshestOrderJournal(folder_, 5);
  EXPECT_TRUE(freshest.FromStore);
  EXPECT_EQ(freshest.Path, folder_.Stored(5));
  WriteFileText(folder_.Working(5), freshest.Text);
  freshest = FreshestOrderJournal(folder_, 5);
  EXPECT_FALSE(freshest.FromStore);
  EXPECT_EQ(freshest.Path, folder_.Working(5));
  EXPECT_TRUE(FreshestOrderJournal(folder_, 6).Text.empty());
}

}  // namespace
}  // namespace varnok
