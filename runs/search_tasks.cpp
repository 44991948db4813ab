#include "runs/search_tasks.h"

#include "runs/journal.h"

namespace varnok {

TSearchTasks DescribeTasks(const std::vector<TTask>& tasks) {
  TSearchTasks described;
  for (const TTask& task : tasks) {
    described.Keys.push_back(TaskKey(task));
    described.Widths.push_back(task.Width);
    described.Costs.push_back(task.Cost);
    described.TopCounts.push_back(task.TopCount);
  }
  return described;
}

TJournalSearch JournalSearchOf(const TSearchScope& scope, TShard shard, const TSearchTasks& tasks) {
  TJournalSearch search;
  search.ProgramVersion = VARNOK_VERSION;
  search.Base = scope.Base;
  search.FixedPower = scope.FixedPower;
  search.FirstWidth = scope.FirstWidth;
  search.LastWidth = scope.LastWidth;
  search.ShardIndex = shard.Index;
  search.ShardCount = shard.Count;
  search.TaskCount = tasks.Keys.size();
  search.TaskListChecksum = TaskListChecksum(tasks.Keys);
  return search;
}

std::optional<TSearchScope> ScopeOf(const TJournalSearch& search) {
  if (!SearchRuns(search.Base, search.FixedPower) || search.FirstWidth < 1 ||
      search.FirstWidth > search.LastWidth ||
      search.LastWidth > CompletenessBound(search.Base, search.FixedPower)) {
    return std::nullopt;
  }
  return TSearchScope{search.Base, search.FixedPower, search.LastWidth, search.FirstWidth};
}

std::optional<TSearchTasks> TasksOfJournalSearch(const TJournalSearch& search) {
  const std::optional<TSearchScope> scope = ScopeOf(search);
  if (!scope) return std::nullopt;
  return DescribeTasks(ListTasks(*scope));
}

}  // namespace varnok
