#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "power_sums/power_sums.h"
#include "runs/journal.h"
#include "runs/search_tasks.h"

namespace varnok {
namespace {

// The stored journals of long searches name their task list by its size and
// checksum and their shard by the tasks' costs: a change to either in a base
// that has journals makes them unreadable. These are the lists that
// journals exist for, and base 18's, the next campaign's, with its dearest
// tasks split; a change here must be deliberate.
struct TPinnedList {
  int Base;
  std::size_t Tasks;
  std::uint32_t Checksum;
  std::size_t TasksInShard;     // of shard 1/256
  std::uint32_t ShardChecksum;  // of the keys of shard 1/256
};

class TaskListPinTest : public testing::TestWithParam<TPinnedList> {};

TEST_P(TaskListPinTest, TasksKeysAndShardsAreAsTheJournalsRecordThem) {
  const TPinnedList& pinned = GetParam();
  const TSearchTasks tasks = DescribeTasks(ListTasks(CompleteSearch(pinned.Base, 0)));
  EXPECT_EQ(tasks.Keys.size(), pinned.Tasks);
  EXPECT_EQ(TaskListChecksum(tasks.Keys), pinned.Checksum);
  std::vector<std::string> shardKeys;
  for (const std::size_t index : SelectShard(tasks.Costs, {1, 256})) {
    shardKeys.push_back(tasks.Keys[index]);
  }
  EXPECT_EQ(shardKeys.size(), pinned.TasksInShard);
  EXPECT_EQ(TaskListChecksum(shardKeys), pinned.ShardChecksum);
}

INSTANTIATE_TEST_SUITE_P(Bases, TaskListPinTest,
                         testing::Values(TPinnedList{10, 16776, 0x43817303u, 65, 0x812d4a25u},
                                         TPinnedList{16, 127445, 0xae14a1fcu, 497, 0x4b9c32f2u},
                                         TPinnedList{17, 164026, 0xde5cd4bfu, 641, 0x29d719aeu},
                                         TPinnedList{18, 357444, 0x72fd72deu, 1397, 0x04586d5eu}),
                         [](const auto& param) {
                           return "Base" + std::to_string(param.param.Base);
                         });

// The number of multisets of `count` digits drawn from `values` values.
double MultisetsOf(int count, int values) {
  std::vector<double> ways(static_cast<std::size_t>(count) + 1, 0);
  ways[0] = 1;
  for (int value = 0; value < values; ++value) {
    for (std::size_t total = 1; total < ways.size(); ++total) ways[total] += ways[total - 1];
  }
  return values == 0 ? (count == 0 ? 1 : 0) : ways.back();
}

// A task fixes the counts of the digits B - 1 and B - 2; its cost is the
// number of multisets of the other digits, 0 to B - 3, that are left. A task
// that fixes the count of B - 3 too leaves the digits 0 to B - 4.
TEST(TaskCostTest, IsTheNumberOfMultisetsLeft) {
  for (const int base : {2, 3, 4, 10, 16, 18, 25}) {
    for (const TTask& task : ListTasks({base, 0, std::min(12, CompletenessBound(base, 0))})) {
      const int left = task.Width - task.TopCount - task.NextCount;
      const double multisets = task.ThirdCount < 0 ? MultisetsOf(left, base - 2)
                                                   : MultisetsOf(left - task.ThirdCount, base - 3);
      EXPECT_EQ(task.Cost, multisets) << "base " << base << ", " << TaskKey(task);
    }
  }
  EXPECT_EQ(MultisetsOf(3, 8), 120);  // C(10, 7)
}

// From base 18 each task of at least 1/SplitCostShare of the list's cost is
// split into tasks of one count of B - 3 each, in increasing order of that
// count, in its place in the list; every other task, and every task of the
// bases below, is whole.
TEST(TaskListTest, SplitsTheDearestTasksOfTheWideBasesByTheirThirdCount) {
  for (const TSearchScope& scope :
       {CompleteSearch(17, 0), CompleteSearch(18, 0), TSearchScope{30, 0, 60}}) {
    const int base = scope.Base;
    const std::vector<TTask> tasks = ListTasks(scope);
    struct TWhole {
      TTask Task;
      int Parts = 0;
    };
    std::vector<TWhole> whole;
    for (const TTask& task : tasks) {
      const bool samePair = !whole.empty() && whole.back().Task.Width == task.Width &&
                            whole.back().Task.TopCount == task.TopCount &&
                            whole.back().Task.NextCount == task.NextCount;
      if (task.ThirdCount >= 0 && samePair) {
        EXPECT_GT(task.ThirdCount, whole.back().Task.ThirdCount) << TaskKey(task);
        whole.back().Task.ThirdCount = task.ThirdCount;
        ++whole.back().Parts;
        continue;
      }
      whole.push_back({task, task.ThirdCount >= 0 ? 1 : 0});
    }
    double total = 0;
    for (TWhole& one : whole) {
      one.Task.Cost = TaskCost(base, one.Task.Width - one.Task.TopCount - one.Task.NextCount);
      total += one.Task.Cost;
    }
    std::size_t split = 0;
    for (const TWhole& one : whole) {
      const bool dearest = one.Task.Cost * SplitCostShare >= total;
      EXPECT_EQ(one.Parts > 0, dearest && base >= FirstBaseOfSplitTasks)
          << "base " << base << ", " << TaskKey(one.Task);
      split += one.Parts > 0 ? 1 : 0;
    }
    EXPECT_EQ(split > 0, base >= FirstBaseOfSplitTasks) << "base " << base;
  }
}

}  // namespace
}  // namespace varnok
