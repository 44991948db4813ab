#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "power_sums/task_list.h"

namespace varnok {

// Gathers the numbers of tasks finished in any order and hands them on one
// width at a time, in increasing order of width: a width goes out once every
// selected task of it, and every width below it, is finished. Widths
// without selected tasks go out empty, in their turn.
class TWidthReports {
 public:
  using TWidthReady = std::function<void(int width, const std::vector<std::string>& numbers)>;

  TWidthReports(int lastWidth, const std::vector<TTask>& tasks,
                std::span<const std::size_t> selected);

  // Records a finished task.
  void AddTask(std::size_t taskIndex, const std::vector<std::string>& numbers);

  // Reports the widths that are ready and not yet reported, in order, as
  // long as `stop` is false.
  void ReportReady(const std::atomic<bool>& stop, const TWidthReady& onWidth);

 private:
  const std::vector<TTask>& tasks_;
  std::vector<int> pending_;                       // by width - 1
  std::vector<std::vector<std::string>> numbers_;  // by width - 1
  int nextWidth_ = 1;
};

}  // namespace varnok
