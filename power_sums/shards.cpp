/*
 * Splits tasks among shards by estimated cost alone, so separate runs given equal costs agree
 * without communicating. Each task gets a shard number, which becomes a mark per task, then a list
 * of indices.
 */
#include "power_sums/power_sums.h"

#include <algorithm>
#include <numeric>

namespace varnok {

std::vector<int> ShardOfEachTask(std::span<const double> costs, int shardCount) {
  std::vector<std::size_t> ranked(costs.size());
  std::iota(ranked.begin(), ranked.end(), std::size_t{0});
  // Stability keeps equal costs in index order; otherwise two runs could rank them differently and
  // walk a task twice or not at all.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [costs](std::size_t a, std::size_t b) { return costs[a] > costs[b]; });
  const auto count = static_cast<std::size_t>(shardCount);
  std::vector<int> shardOf(costs.size());
  for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
    const std::size_t round = rank / count;
    const std::size_t seat = rank % count;
    // Costs 5, 9, 7, 1 in 2 shards: tasks 1 and 2 go to shards 1 and 2, then tasks 0 and 3 to
    // shards 2 and 1.
    const std::size_t shard = round % 2 == 0 ? seat : count - 1 - seat;
    shardOf[ranked[rank]] = static_cast<int>(shard) + 1;
  }
  return shardOf;
}

// An index outside 1 to the shard count marks no task.
std::vector<bool> TasksInShard(std::span<const int> shardOf, int index) {
  std::vector<bool> inShard(shardOf.size());
  for (std::size_t task = 0; task < shardOf.size(); ++task) {
    inShard[task] = shardOf[task] == index;
  }
  return inShard;
}

std::vector<bool> TasksInShard(std::span<const double> costs, TShard shard) {
  return TasksInShard(ShardOfEachTask(costs, shard.Count), shard.Index);
}

std::vector<std::size_t> MarkedTasks(const std::vector<bool>& marked) {
  std::vector<std::size_t> tasks;
  for (std::size_t task = 0; task < marked.size(); ++task) {
    if (marked[task]) tasks.push_back(task);
  }
  return tasks;
}

std::vector<std::size_t> SelectShard(std::span<const double> costs, TShard shard) {
  return MarkedTasks(TasksInShard(costs, shard));
}

}  // namespace varnok
