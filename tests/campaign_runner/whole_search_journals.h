#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "power_sums/power_sums.h"
#include "runs/journal_format.h"
#include "runs/search_tasks.h"

namespace varnok {

// The search run here whole on one thread, cut into `shards` shards: the
// journal of each, its task records with this walk's fingerprints.
inline std::vector<std::string> WholeSearchJournals(const TSearchScope& scope, int shards) {
  const std::vector<TTask> tasks = ListTasks(scope);
  const TSearchTasks described = DescribeTasks(tasks);
  std::vector<std::size_t> all(tasks.size());
  for (std::size_t task = 0; task < all.size(); ++task) all[task] = task;
  std::map<std::size_t, std::string> records;
  const std::atomic<bool> stop = false;
  RunTasks(scope, tasks, all, 1, stop,
           [&](std::size_t task, const std::vector<std::string>& numbers, const TWalkTrace& trace) {
             records[task] = TaskRecord({task,
                                         described.Keys[task],
                                         numbers,
                                         {},
                                         FingerprintInFormat(JournalFormatVersion, trace)});
           });
  std::vector<std::string> journals;
  for (int shard = 1; shard <= shards; ++shard) {
    journals.push_back(SearchRecord(JournalSearchOf(scope, {shard, shards}, described)));
    for (const std::size_t task : SelectShard(described.Costs, {shard, shards})) {
      journals.back() += records[task];
    }
  }
  return journals;
}

}  // namespace varnok
