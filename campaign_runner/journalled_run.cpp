/*
 * Ties the task runner to the journal: RunTasks hands each finished task to a callback that
 * records it, and write failures reach the caller through `fail` alone, not through the result.
 */
#include "campaign_runner/journalled_run.h"

#include <cstring>

namespace varnok {

bool RunIntoJournal(const TSearchScope& scope, const std::vector<TTask>& tasks,
                    const std::vector<std::size_t>& left, unsigned jobs,
                    const std::atomic<bool>& stop, TRunJournal& journal,
                    const std::string& stopping,
                    const std::function<void(const std::string&)>& fail) {
  const auto failure = [&journal] {
    return journal.Path() + ": cannot write the journal: " + std::strerror(journal.Error());
  };
  const auto onTask = [&](std::size_t task, const std::vector<std::string>& numbers,
                          const TWalkTrace& trace) {
    if (!journal.Record(task, numbers, trace)) fail(failure() + "; " + stopping);
  };
  const bool completed = RunTasks(scope, tasks, left, jobs, stop, onTask).Completed;
  // Called after a stop too, so the tasks that did finish are synced.
  if (!journal.Finish()) fail(failure());
  return completed;
}

}  // namespace varnok
