#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "power_sums/power_sums.h"
#include "runs/run_journal.h"

namespace varnok {

// Runs the tasks `left` of the search on `jobs` threads, the calling one
// among them, each recorded in `journal` as it finishes, until all are done
// or `stop` is set; then syncs the journal. A record that cannot be written is told to `fail` in
// one line, which ends with "; " and `stopping` ("the shards stopped"), and
// a sync that fails in one line of its own; `fail` is expected to set the
// stop. Answers whether every task of `left` ran.
bool RunIntoJournal(const TSearchScope& scope, const std::vector<TTask>& tasks,
                    const std::vector<std::size_t>& left, unsigned jobs,
                    const std::atomic<bool>& stop, TRunJournal& journal,
                    const std::string& stopping,
                    const std::function<void(const std::string&)>& fail);

}  // namespace varnok
