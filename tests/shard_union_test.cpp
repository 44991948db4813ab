#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "power_sums/power_sums.h"
#include "runs/search_tasks.h"

namespace varnok {
namespace {

std::vector<std::string> RunShard(const TSearchScope& scope, const std::vector<TTask>& tasks,
                                  const std::vector<std::size_t>& selected) {
  const std::atomic<bool> stop{false};
  std::vector<std::string> found;
  const TRunOutcome outcome =
      RunTasks(scope, tasks, selected, 3, stop,
               [&](std::size_t, const std::vector<std::string>& numbers, const TWalkTrace&) {
                 found.insert(found.end(), numbers.begin(), numbers.end());
               });
  EXPECT_TRUE(outcome.Completed);
  return found;
}

std::vector<std::string> WholeSearch(const TSearchScope& scope) {
  const std::atomic<bool> stop{false};
  std::vector<std::string> found;
  FindPowerSums(scope, 3, stop, [&](int, const std::vector<std::string>& numbers) {
    found.insert(found.end(), numbers.begin(), numbers.end());
  });
  return found;
}

// Run shard by shard, the search finds exactly what it finds whole.
TEST(ShardUnion, EqualsTheWholeSearch) {
  for (int base = 2; base <= 9; ++base) {
    const TSearchScope scope = CompleteSearch(base, 0);
    const std::vector<TTask> tasks = ListTasks(scope);
    const std::vector<double> costs = DescribeTasks(tasks).Costs;
    const std::vector<std::string> whole = WholeSearch(scope);
    for (int count = 1; count <= 5; ++count) {
      std::vector<std::string> united;
      for (int index = 1; index <= count; ++index) {
        const std::vector<std::string> shard =
            RunShard(scope, tasks, SelectShard(costs, {index, count}));
        united.insert(united.end(), shard.begin(), shard.end());
      }
      std::sort(united.begin(), united.end(), NumericallyBefore);
      EXPECT_EQ(united, whole) << "base " << base << ", " << count << " shards";
    }
  }
}

}  // namespace
}  // namespace varnok
