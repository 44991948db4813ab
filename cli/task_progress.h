#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "cli/progress_view.h"
#include "search/search_view.h"

namespace varnok {

// The progress of a run over a task list: tasks done out of the total, the
// share of the work done, the tasks running included, the numbers found,
// the elapsed time and an estimate of the time left. The estimate divides
// the cost still to run by the pace measured so far, the estimated cost
// this run has walked per second. The view is shown at most once an
// interval: a quarter of a second on a terminal, half a minute in a log.
class TTaskProgress {
 public:
  using TClock = std::function<double()>;  // seconds, steady
  // The estimated cost of the work done inside the tasks now running.
  using TRunningCost = std::function<double()>;
  static constexpr double TerminalInterval = 0.25;
  static constexpr double LogInterval = 30;

  TTaskProgress(TProgressView& view, TClock clock, std::size_t taskCount, double totalCost,
                const TNumberSeparators& separators, double interval = TerminalInterval);

  // Tasks finished before this run (read from a journal): counted as done,
  // but not in the pace.
  void CountEarlierTasks(std::size_t tasks, std::size_t numbers, double cost);

  // Where the work inside the running tasks is read from; none until given.
  void WatchRunningTasks(TRunningCost runningCost);

  void TaskFinished(double cost, std::size_t numbers);
  // Shows the progress again if it is due, as the running tasks go on.
  void Refresh();

  // "120 of 560 tasks, 23.5% of the work, 45 numbers, 3.2 seconds, about
  // 12 seconds left".
  std::string Text() const;

 private:
  void ShowIfDue();
  std::string TimeLeftText(double elapsed, double running) const;

  TProgressView& view_;
  TClock clock_;
  TRunningCost runningCost_;
  TNumberSeparators separators_;
  std::size_t taskCount_;
  double totalCost_;
  double interval_;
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
