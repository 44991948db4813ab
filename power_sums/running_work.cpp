/*
 * Turns the progress of running tasks into estimated cost: Begin and End update a thread's slot
 * without the lock, while CostDone reads them all.
 */
#include "power_sums/power_sums.h"

#include <algorithm>

namespace varnok {

double TRunningWork::CostDone() const {
  const std::lock_guard lock(mutex_);
  double cost = 0;
  for (unsigned slot = 0; slot < threads_; ++slot) {
    const TTask* task = slots_[slot].Task.load(std::memory_order_acquire);
    // A task that fixes its third count is counted once it ends.
    if (task == nullptr || task->ThirdCount >= 0) continue;
    const int remaining = task->Width - task->TopCount - task->NextCount;
    // The task and the count are loaded separately and may belong to different tasks, so the count
    // is clamped to this task's range.
    const int reached =
        std::clamp(slots_[slot].Reached.load(std::memory_order_relaxed), 0, remaining);
    // In base 10 with 3 digits remaining and 1 reached, this adds 120 - 36 = 84.
    cost += TaskCost(base_, remaining) - TaskCost(base_, remaining - reached);
  }
  return cost;
}

void TRunningWork::Prepare(int base, unsigned threads) {
  const std::lock_guard lock(mutex_);
  base_ = base;
  threads_ = threads;
  slots_ = std::make_unique<TSlot[]>(threads);
}

std::atomic<int>& TRunningWork::Begin(unsigned slot, const TTask& task) {
  // Reset before the task is published, so that a reader who sees the new task can't see the
  // previous one's count.
  slots_[slot].Reached.store(0, std::memory_order_relaxed);
  slots_[slot].Task.store(&task, std::memory_order_release);
  return slots_[slot].Reached;
}

void TRunningWork::End(unsigned slot) {
  slots_[slot].Task.store(nullptr, std::memory_order_release);
}

}  // namespace varnok
