#include "cli/task_progress.h"

#include <algorithm>
#include <cmath>

#include "search/text_format.h"

namespace varnok {

namespace {

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return FormatDecimal(static_cast<std::int64_t>(count)) + " " +
         std::string(count == 1 ? one : many);
}

}  // namespace

std::string DurationText(double seconds, const TNumberSeparators& separators) {
  constexpr double Minute = 60, Hour = 3600;
  if (seconds < 1.5 * Minute) return FormatFixed(seconds, 1, separators.Decimal) + " seconds";
  if (seconds < 1.5 * Hour) {
    return FormatDecimal(std::llround(seconds / Minute)) + " minutes";
  }
  return FormatFixed(seconds / Hour, 1, separators.Decimal) + " hours";
}

TTaskProgress::TTaskProgress(TProgressView& view, TClock clock, std::size_t taskCount,
                             double totalCost, const TNumberSeparators& separators, double interval)
    : view_(view),
      clock_(std::move(clock)),
      runningCost_([] { return 0.0; }),
      separators_(separators),
      taskCount_(taskCount),
      totalCost_(totalCost),
      interval_(interval),
      start_(clock_()) {
  ShowIfDue();
}

void TTaskProgress::CountEarlierTasks(std::size_t tasks, std::size_t numbers, double cost) {
  tasksDone_ += tasks;
  numbers_ += numbers;
  costDone_ += cost;
}

void TTaskProgress::WatchRunningTasks(TRunningCost runningCost) {
  runningCost_ = std::move(runningCost);
}

void TTaskProgress::Refresh() { ShowIfDue(); }

void TTaskProgress::TaskFinished(double cost, std::size_t numbers) {
  ++tasksDone_;
  numbers_ += numbers;
  costDone_ += cost;
  costMeasured_ += cost;
  ShowIfDue();
}

std::string TTaskProgress::Text() const {
  const double elapsed = clock_() - start_;
  const double running = runningCost_();
  const double share = totalCost_ > 0 ? std::min(1.0, (costDone_ + running) / totalCost_) : 1;
  return FormatDecimal(static_cast<std::int64_t>(tasksDone_)) + " of " +
         Counted(taskCount_, "task", "tasks") + ", " +
         FormatFixed(100 * share, 1, separators_.Decimal) + "% of the work, " +
         Counted(numbers_, "number", "numbers") + ", " + DurationText(elapsed, separators_) + ", " +
         TimeLeftText(elapsed, running);
}

void TTaskProgress::ShowIfDue() {
  const double now = clock_();
  if (shown_ && now - lastShown_ < interval_) return;
  shown_ = true;
  lastShown_ = now;
  view_.Show(Text());
}

std::string TTaskProgress::TimeLeftText(double elapsed, double running) const {
  const double walked = costMeasured_ + running;
  if (walked <= 0 || elapsed <= 0) return "estimating the time left";
  const double left = std::max(0.0, totalCost_ - costDone_ - running) * elapsed / walked;
  return "about " + DurationText(left, separators_) + " left";
}

}  // namespace varnok
