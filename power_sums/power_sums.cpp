#include "power_sums/power_sums.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <utility>

#include "power_sums/width_engine.h"
#include "power_sums/width_reports.h"

namespace varnok {

namespace {

using TFinishedTask = std::pair<std::size_t, std::vector<std::string>>;

// The selected tasks, taken one at a time by every thread of a run. The plan
// of a width is made by the first thread that needs it and dropped when the
// width's last selected task is done.
class TTaskSource {
 public:
  TTaskSource(const TSearchScope& scope, const std::vector<TTask>& tasks,
              std::span<const std::size_t> selected, const std::atomic<bool>& stop)
      : scope_(scope),
        tasks_(tasks),
        selected_(selected),
        stop_(stop),
        engines_(static_cast<std::size_t>(scope.LastWidth)),
        made_(std::make_unique<std::once_flag[]>(engines_.size())),
        pending_(std::make_unique<std::atomic<int>[]>(engines_.size())) {
    for (const std::size_t index : selected) {
      pending_[SlotOf(tasks[index])].fetch_add(1, std::memory_order_relaxed);
    }
  }

  std::size_t Size() const { return selected_.size(); }

  // Takes the next task and walks it; nothing when there is none left or
  // the run is stopped.
  std::optional<TFinishedTask> WalkNext() {
    if (stop_.load(std::memory_order_relaxed)) return std::nullopt;
    const std::size_t next = next_.fetch_add(1, std::memory_order_relaxed);
    if (next >= selected_.size()) return std::nullopt;
    const std::size_t index = selected_[next];
    const TTask& task = tasks_[index];
    const std::size_t slot = SlotOf(task);
    std::call_once(made_[slot],
                   [&] { engines_[slot] = std::make_unique<TWidthEngine>(scope_, task.Width); });
    TFinishedTask finished{index, {}};
    if (!engines_[slot]->Walk(task, stop_, finished.second)) return std::nullopt;
    if (pending_[slot].fetch_sub(1, std::memory_order_acq_rel) == 1) engines_[slot].reset();
    return finished;
  }

 private:
  static std::size_t SlotOf(const TTask& task) { return static_cast<std::size_t>(task.Width - 1); }

  const TSearchScope& scope_;
  const std::vector<TTask>& tasks_;
  std::span<const std::size_t> selected_;
  const std::atomic<bool>& stop_;
  std::vector<std::unique_ptr<TWidthEngine>> engines_;  // by width - 1
  std::unique_ptr<std::once_flag[]> made_;              // by width - 1
  std::unique_ptr<std::atomic<int>[]> pending_;         // selected tasks left, by width - 1
  std::atomic<std::size_t> next_{0};
};

// The tasks the helper threads finished, waiting for the calling thread to
// report them.
class TFinishedQueue {
 public:
  explicit TFinishedQueue(unsigned helpers) : running_(helpers) {}

  void Push(TFinishedTask task) {
    const std::lock_guard lock(mutex_);
    ready_.push_back(std::move(task));
    changed_.notify_one();
  }

  void HelperDone() {
    const std::lock_guard lock(mutex_);
    --running_;
    changed_.notify_one();
  }

  // The helpers' own tasks finished so far, without waiting.
  std::vector<TFinishedTask> TakeReady() {
    const std::lock_guard lock(mutex_);
    return std::exchange(ready_, {});
  }

  // Waits for finished tasks; empty once every helper is done and all is taken.
  std::vector<TFinishedTask> AwaitReady() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !ready_.empty() || running_ == 0; });
    return std::exchange(ready_, {});
  }

  // Some helpers were counted in but never started.
  void NotStarted(unsigned helpers) {
    const std::lock_guard lock(mutex_);
    running_ -= helpers;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<TFinishedTask> ready_;
  unsigned running_;  // guarded by mutex_
};

}  // namespace

TRunOutcome RunTasks(const TSearchScope& scope, const std::vector<TTask>& tasks,
                     std::span<const std::size_t> selected, unsigned jobs,
                     const std::atomic<bool>& stop, const TTaskFinished& onTaskFinished,
                     const TThreadStart& startThread) {
  TTaskSource source(scope, tasks, selected, stop);
  const auto wanted =
      static_cast<unsigned>(std::clamp<std::size_t>(selected.size(), 1, ThreadsFor(jobs)));
  TFinishedQueue queue(wanted - 1);
  std::size_t reported = 0;
  const auto report = [&](const std::vector<TFinishedTask>& finished) {
    for (const auto& [index, numbers] : finished) {
      onTaskFinished(index, numbers);
      ++reported;
    }
  };
  const THelperThreads helpers(
      wanted - 1,
      [&] {
        while (auto finished = source.WalkNext()) queue.Push(std::move(*finished));
        queue.HelperDone();
      },
      startThread);
  queue.NotStarted(wanted - 1 - helpers.Started());
  // The calling thread walks tasks too, and reports what the helpers
  // finished in between; then it waits for the helpers' last tasks.
  while (auto finished = source.WalkNext()) {
    report(std::vector{std::move(*finished)});
    report(queue.TakeReady());
  }
  for (auto finished = queue.AwaitReady(); !finished.empty(); finished = queue.AwaitReady()) {
    report(finished);
  }
  return {reported == source.Size(), 1 + helpers.Started(), wanted};
}

TRunOutcome FindPowerSums(const TSearchScope& scope, unsigned jobs, const std::atomic<bool>& stop,
                          const TWidthFinished& onWidth, const TThreadStart& startThread) {
  const std::vector<TTask> tasks = ListTasks(scope);
  std::vector<std::size_t> all(tasks.size());
  std::iota(all.begin(), all.end(), std::size_t{0});
  TWidthReports reports(scope.LastWidth, tasks, all);
  const auto onTask = [&](std::size_t index, const std::vector<std::string>& numbers) {
    reports.AddTask(index, numbers);
    reports.ReportReady(stop, onWidth);
  };
  TRunOutcome outcome = RunTasks(scope, tasks, all, jobs, stop, onTask, startThread);
  reports.ReportReady(stop, onWidth);  // widths without tasks at the end
  outcome.Completed = outcome.Completed && !stop.load();
  return outcome;
}

}  // namespace varnok
