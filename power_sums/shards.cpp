#include "power_sums/shards.h"

#include <algorithm>
#include <numeric>

namespace varnok {

std::vector<int> ShardOfEachTask(std::span<const double> costs, int shardCount) {
  std::vector<std::size_t> ranked(costs.size());
  std::iota(ranked.begin(), ranked.end(), std::size_t{0});
  std::stable_sort(ranked.begin(), ranked.end(),
                   [costs](std::size_t a, std::size_t b) { return costs[a] > costs[b]; });
  const auto count = static_cast<std::size_t>(shardCount);
  std::vector<int> shardOf(costs.size());
  for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
    const std::size_t round = rank / count;
    const std::size_t seat = rank % count;
    const std::size_t shard = round % 2 == 0 ? seat : count - 1 - seat;
    shardOf[ranked[rank]] = static_cast<int>(shard) + 1;
  }
  return shardOf;
}

std::vector<std::size_t> SelectShard(std::span<const double> costs, TShard shard) {
  const std::vector<int> shardOf = ShardOfEachTask(costs, shard.Count);
  std::vector<std::size_t> selected;
  for (std::size_t task = 0; task < shardOf.size(); ++task) {
    if (shardOf[task] == shard.Index) selected.push_back(task);
  }
  return selected;
}

}  // namespace varnok
