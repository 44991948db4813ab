#pragma once

#include <optional>
#include <string>
#include <vector>

#include "power_sums/power_sums.h"
#include "runs/journal_format.h"

namespace varnok {

// What the journals need of a task list: each task's key, width, estimated
// cost and count of the top digit, in the list's order.
struct TSearchTasks {
  std::vector<std::string> Keys;
  std::vector<int> Widths;
  std::vector<double> Costs;
  std::vector<int> TopCounts;
};

TSearchTasks DescribeTasks(const std::vector<TTask>& tasks);

// The first record of a journal of the shard of the search.
TJournalSearch JournalSearchOf(const TSearchScope& scope, TShard shard, const TSearchTasks& tasks);

// The search a first record names, when it is one this program runs (the
// base, power and widths within their bounds).
std::optional<TSearchScope> ScopeOf(const TJournalSearch& search);

// The task list of the search a first record names, when this program runs it.
std::optional<TSearchTasks> TasksOfJournalSearch(const TJournalSearch& search);

}  // namespace varnok
