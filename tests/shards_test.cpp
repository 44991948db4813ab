#include "power_sums/power_sums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace varnok {
namespace {

std::vector<std::vector<double>> CostLists() {
  std::mt19937 random(11);
  std::vector<double> skewed(200);
  for (double& cost : skewed) cost = std::exp(std::uniform_real_distribution<>(0, 12)(random));
  return {{}, {5}, {1, 1, 1, 1, 1, 1, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, skewed};
}

TEST(Shards, EveryTaskIsInExactlyOneShard) {
  for (const std::vector<double>& costs : CostLists()) {
    for (int count = 1; count <= 7; ++count) {
      std::vector<int> seen(costs.size(), 0);
      for (int index = 1; index <= count; ++index) {
        const std::vector<std::size_t> shard = SelectShard(costs, {index, count});
        EXPECT_TRUE(std::is_sorted(shard.begin(), shard.end()));
        for (const std::size_t task : shard) ++seen[task];
      }
      EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    }
  }
}

// Each shard takes one task of every round of the tasks ranked by cost, so
// the shards' costs differ by at most the dearest task.
TEST(Shards, AreBalancedByCost) {
  for (const std::vector<double>& costs : CostLists()) {
    if (costs.empty()) continue;
    const double dearest = *std::max_element(costs.begin(), costs.end());
    for (int count = 1; count <= 7; ++count) {
      std::vector<double> shardCost(static_cast<std::size_t>(count), 0);
      std::vector<std::size_t> shardTasks(static_cast<std::size_t>(count), 0);
      const std::vector<int> shardOf = ShardOfEachTask(costs, count);
      for (std::size_t task = 0; task < costs.size(); ++task) {
        const auto shard = static_cast<std::size_t>(shardOf[task] - 1);
        shardCost[shard] += costs[task];
        ++shardTasks[shard];
      }
      const auto [cheapest, dearestShard] = std::minmax_element(shardCost.begin(), shardCost.end());
      EXPECT_LE(*dearestShard - *cheapest, dearest);
      const auto [fewest, most] = std::minmax_element(shardTasks.begin(), shardTasks.end());
      EXPECT_LE(*most - *fewest, 1u);
    }
  }
}

TEST(Shards, DealsTheDearestTasksOutFirstInAlternatingRounds) {
  const std::vector<double> costs = {1, 6, 3, 5, 3, 4, 2};
  // Ranked: 1(6) 3(5) 5(4) 2(3) 4(3) 6(2) 0(1); rounds of 3: 1 2 3, 3 2 1, 1.
  EXPECT_EQ(ShardOfEachTask(costs, 3), (std::vector<int>{1, 1, 3, 2, 2, 3, 1}));
}

}  // namespace
}  // namespace varnok
