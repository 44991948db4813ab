#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "cli/progress_view.h"
#include "search/search_view.h"

namespace varnok {

// The progress of a run over a task list: tasks done out of the total, the
// numbers found, the elapsed time and an estimate of the time left. The
// estimate divides the cost still to run by the pace measured so far, the
// estimated cost of the tasks this run has finished per second of the run.
// The view is shown at most MaxShowsPerSecond times a second.
class TTaskProgress {
 public:
  using TClock = std::function<double()>;  // seconds, steady
  static constexpr double MaxShowsPerSecond = 4;

  TTaskProgress(TProgressView& view, TClock clock, std::size_t taskCount, double totalCost,
                const TNumberSeparators& separators);

  // Tasks finished before this run (read from a journal): counted as done,
  // but not in the pace.
  void CountEarlierTasks(std::size_t tasks, std::size_t numbers, double cost);

  void TaskFinished(double cost, std::size_t numbers);

  // "120 of 560 tasks, 45 numbers, 3.2 seconds, about 12 seconds left".
  std::string Text() const;

 private:
  void ShowIfDue();
  std::string TimeLeftText(double elapsed) const;

  TProgressView& view_;
  TClock clock_;
  TNumberSeparators separators_;
  std::size_t taskCount_;
  double totalCost_;
  double start_;
  double lastShown_ = 0;
  bool shown_ = false;
  std::size_t tasksDone_ = 0;
  std::size_t numbers_ = 0;
  double costDone_ = 0;
  double costMeasured_ = 0;
};

// A duration in words: "3.2 seconds" below a minute and a half, then whole
// minutes up to an hour and a half, then hours with one decimal.
std::string DurationText(double seconds, const TNumberSeparators& separators);

}  // namespace varnok
