#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

#include "power_sums/detail/thread_pool.h"
#include "power_sums/power_sums.h"

namespace varnok {

// The entry points of power_sums.h with the start of each helper thread
// given: the tests pass one that fails, as the system does when it is out
// of threads. The public ones start them with StartThread.
TRunOutcome RunTasks(const TSearchScope& scope, const std::vector<TTask>& tasks,
                     std::span<const std::size_t> selected, unsigned jobs,
                     const std::atomic<bool>& stop, const TTaskFinished& onTaskFinished,
                     TRunningWork* running, const TThreadStart& startThread);

TRunOutcome FindPowerSums(const TSearchScope& scope, unsigned jobs, const std::atomic<bool>& stop,
                          const TWidthFinished& onWidth, const TThreadStart& startThread);

}  // namespace varnok
