#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace varnok {

// Shard K of N of a task list, K from 1 to N, as `split -n K/N` counts.
struct TShard {
  int Index = 1;
  int Count = 1;

  friend bool operator==(const TShard&, const TShard&) = default;
};

// The shard, from 1 to shardCount, of each task, given the tasks' estimated
// costs. The tasks are ranked by cost, the dearest first (ties by index), and
// dealt out in rounds of shardCount, the order of the shards reversed every
// other round, so that each shard gets one task of every round and the dearest
// tasks are spread evenly. Deterministic: it depends on the costs alone.
std::vector<int> ShardOfEachTask(std::span<const double> costs, int shardCount);

// Whether each task is in shard `index`, given each task's shard.
std::vector<bool> TasksInShard(std::span<const int> shardOf, int index);

// Whether each task is in the shard, given the tasks' estimated costs.
std::vector<bool> TasksInShard(std::span<const double> costs, TShard shard);

// The indices of the tasks marked, in increasing order.
std::vector<std::size_t> MarkedTasks(const std::vector<bool>& marked);

// The indices of the tasks in the shard, in increasing order.
std::vector<std::size_t> SelectShard(std::span<const double> costs, TShard shard);

}  // namespace varnok
