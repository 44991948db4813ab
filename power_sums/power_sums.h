#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "power_sums/running_work.h"
#include "power_sums/search_scope.h"
#include "power_sums/task_list.h"
#include "power_sums/thread_pool.h"

namespace varnok {

// Called once per finished task, as soon as it ends, on the thread that
// walked it (the calling thread or a helper), never for two tasks at once;
// the tasks in any order. Gets the positive numbers that task found, as
// decimal text in increasing order.
using TTaskFinished =
    std::function<void(std::size_t taskIndex, const std::vector<std::string>& numbers)>;

struct TRunOutcome {
  bool Completed = false;      // false when stopped before every selected task finished
  unsigned ThreadsUsed = 0;    // threads that ran tasks, the calling thread included
  unsigned ThreadsWanted = 0;  // threads asked for, at most one per selected task
};

// Runs the selected tasks (indices into `tasks`, which came from ListTasks
// for `scope`) on `jobs` threads (0: one per hardware thread), the calling
// thread among them. When `stop` becomes true, no task is started any more
// and the tasks in progress are abandoned unreported; the tasks finished
// before are still reported. A helper thread that cannot be started leaves
// its share to the others (see TRunOutcome::ThreadsUsed). With `running`,
// the threads keep it at how far their tasks have come.
TRunOutcome RunTasks(const TSearchScope& scope, const std::vector<TTask>& tasks,
                     std::span<const std::size_t> selected, unsigned jobs,
                     const std::atomic<bool>& stop, const TTaskFinished& onTaskFinished,
                     TRunningWork* running = nullptr,
                     const TThreadStart& startThread = StartThread);

// Called once per width, in increasing order of width, with that width's
// numbers in increasing order as decimal text; on any of the run's threads,
// never for two widths at once.
using TWidthFinished = std::function<void(int width, const std::vector<std::string>& numbers)>;

// Runs every task of the scope and reports each width as soon as it and
// every width below it are done. Once `stop` is true no width is reported.
TRunOutcome FindPowerSums(const TSearchScope& scope, unsigned jobs, const std::atomic<bool>& stop,
                          const TWidthFinished& onWidth,
                          const TThreadStart& startThread = StartThread);

}  // namespace varnok
