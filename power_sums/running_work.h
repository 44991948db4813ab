#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "power_sums/task_list.h"

namespace varnok {

// How far the tasks a run is walking have come, for a progress display.
// Each thread of the run has a slot: the task it walks, and the count of
// the digit B - 3 its walk has reached, written at the walk's top level
// only; the multisets with fewer of that digit are behind it.
class TRunningWork {
 public:
  // The estimated cost, as TTask::Cost counts it, of the multisets the
  // running tasks have passed. Any thread may ask while the run goes on.
  double CostDone() const;

  // For the run: one slot for each of `threads` threads, made before any of
  // them starts.
  void Prepare(int base, unsigned threads);
  // The thread in `slot` begins `task`; its walk writes the count reached.
  std::atomic<int>& Begin(unsigned slot, const TTask& task);
  // The thread in `slot` has ended its task.
  void End(unsigned slot);

 private:
  struct TSlot {
    std::atomic<const TTask*> Task{nullptr};
    std::atomic<int> Reached{0};
  };

  mutable std::mutex mutex_;  // guards making the slots
  int base_ = 10;
  unsigned threads_ = 0;
  std::unique_ptr<TSlot[]> slots_;
};

}  // namespace varnok
