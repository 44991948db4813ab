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
// journals exist for; a change here must be deliberate.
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
                                         TPinnedList{17, 164026, 0xde5cd4bfu, 641, 0x29d719aeu}),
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
// number of multisets of the other digits, 0 to B - 3, that are left.
TEST(TaskCostTest, IsTheNumberOfMultisetsLeft) {
  for (const int base : {2, 3, 4, 10, 16}) {
    for (const TTask& task : ListTasks({base, 0, std::min(12, CompletenessBound(base, 0))})) {
      const int left = task.Width - task.TopCount - task.NextCount;
      EXPECT_EQ(task.Cost, MultisetsOf(left, base - 2)) << "base " << base << ", " << TaskKey(task);
    }
  }
  EXPECT_EQ(MultisetsOf(3, 8), 120);  // C(10, 7)
}

}  // namespace
}  // namespace varnok
