#include "power_sums/power_sums.h"

#include <algorithm>

namespace varnok {

TWidthReports::TWidthReports(int firstWidth, int lastWidth, const std::vector<TTask>& tasks,
                             std::span<const std::size_t> selected)
    : tasks_(tasks),
      pending_(static_cast<std::size_t>(lastWidth), 0),
      numbers_(static_cast<std::size_t>(lastWidth)),
      nextWidth_(firstWidth) {
  for (const std::size_t index : selected) {
    ++pending_[static_cast<std::size_t>(tasks[index].Width - 1)];
  }
}

void TWidthReports::AddTask(std::size_t taskIndex, const std::vector<std::string>& numbers) {
  const auto slot = static_cast<std::size_t>(tasks_[taskIndex].Width - 1);
  numbers_[slot].insert(numbers_[slot].end(), numbers.begin(), numbers.end());
  --pending_[slot];
}

void TWidthReports::ReportReady(const std::atomic<bool>& stop, const TWidthReady& onWidth) {
  while (!stop.load() && nextWidth_ <= static_cast<int>(pending_.size()) &&
         pending_[static_cast<std::size_t>(nextWidth_ - 1)] == 0) {
    std::vector<std::string>& numbers = numbers_[static_cast<std::size_t>(nextWidth_ - 1)];
    std::sort(numbers.begin(), numbers.end(), NumericallyBefore);
    onWidth(nextWidth_, numbers);
    numbers = {};
    ++nextWidth_;
  }
}

}  // namespace varnok
