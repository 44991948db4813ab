#include "power_sums/power_sums.h"
#include "power_sums/detail/thread_start.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <utility>

#include "power_sums/detail/width_engine.h"

namespace varnok {

namespace {

struct TFinishedTask {
  std::size_t Index = 0;
  std::vector<std::string> Numbers;
  TWalkTrace Trace;
};

// The selected tasks, taken one at a time by every thread of a run. The plan
// of a width is made by the first thread that needs it and dropped when the
// width's last selected task is done.
class TTaskSource {
 public:
  TTaskSource(const TSearchScope& scope, const std::vector<TTask>& tasks,
              std::span<const std::size_t> selected, const std::atomic<bool>& stop,
              TRunningWork* running)
      : scope_(scope),
        tasks_(tasks),
        selected_(selected),
        stop_(stop),
        running_(running),
        engines_(static_cast<std::size_t>(scope.LastWidth)),
        made_(std::make_unique<std::once_flag[]>(engines_.size())),
        pending_(std::make_unique<std::atomic<int>[]>(engines_.size())) {
    for (const std::size_t index : selected) {
      pending_[SlotOf(tasks[index])].fetch_add(1, std::memory_order_relaxed);
    }
  }

  std::size_t Size() const { return selected_.size(); }

  // Takes the next task and walks it, as thread `thread` of the running
  // work; nothing when there is none left or the run is stopped.
  std::optional<TFinishedTask> WalkNext(unsigned thread) {
    if (stop_.load(std::memory_order_relaxed)) return std::nullopt;
    const std::size_t next = next_.fetch_add(1, std::memory_order_relaxed);
    if (next >= selected_.size()) return std::nullopt;
    const std::size_t index = selected_[next];
    const TTask& task = tasks_[index];
    const std::size_t slot = SlotOf(task);
    std::call_once(made_[slot],
                   [&] { engines_[slot] = std::make_unique<TWidthEngine>(scope_, task.Width); });
    TFinishedTask finished{index, {}, {}};
    std::atomic<int>* reached = running_ ? &running_->Begin(thread, task) : nullptr;
    const bool walked =
        engines_[slot]->Walk(task, stop_, finished.Numbers, &finished.Trace, reached);
    if (running_) running_->End(thread);
    if (!walked) return std::nullopt;
    if (pending_[slot].fetch_sub(1, std::memory_order_acq_rel) == 1) engines_[slot].reset();
    return finished;
  }

 private:
  static std::size_t SlotOf(const TTask& task) { return static_cast<std::size_t>(task.Width - 1); }

  const TSearchScope& scope_;
  const std::vector<TTask>& tasks_;
  std::span<const std::size_t> selected_;
  const std::atomic<bool>& stop_;
  TRunningWork* running_;                               // none when null
  std::vector<std::unique_ptr<TWidthEngine>> engines_;  // by width - 1
  std::unique_ptr<std::once_flag[]> made_;              // by width - 1
  std::unique_ptr<std::atomic<int>[]> pending_;         // selected tasks left, by width - 1
  std::atomic<std::size_t> next_{0};
};

// Hands each finished task to the run's callback on the thread that walked
// it, one task at a time.
class TTaskReporter {
 public:
  explicit TTaskReporter(const TTaskFinished& onTaskFinished) : onTaskFinished_(onTaskFinished) {}

  void Report(const TFinishedTask& task) {
    const std::lock_guard lock(mutex_);
    onTaskFinished_(task.Index, task.Numbers, task.Trace);
    ++reported_;
  }

  // Once every thread is done.
  std::size_t Reported() const { return reported_; }

 private:
  const TTaskFinished& onTaskFinished_;
  std::mutex mutex_;
  std::size_t reported_ = 0;  // guarded by mutex_
};

}  // namespace

TRunOutcome RunTasks(const TSearchScope& scope, const std::vector<TTask>& tasks,
                     std::span<const std::size_t> selected, unsigned jobs,
                     const std::atomic<bool>& stop, const TTaskFinished& onTaskFinished,
                     TRunningWork* running, const TThreadStart& startThread) {
  TTaskSource source(scope, tasks, selected, stop, running);
  const auto wanted =
      static_cast<unsigned>(std::clamp<std::size_t>(selected.size(), 1, ThreadsFor(jobs)));
  if (running) running->Prepare(scope.Base, wanted);
  TTaskReporter reporter(onTaskFinished);
  unsigned started = 0;
  std::atomic<unsigned> threads{0};
  // Every thread, the calling one among them, walks tasks and reports each
  // as it ends.
  const auto walkTasks = [&] {
    const unsigned thread = threads.fetch_add(1, std::memory_order_relaxed);
    while (auto finished = source.WalkNext(thread)) reporter.Report(*finished);
  };
  {
    const THelperThreads helpers(wanted - 1, walkTasks, startThread);
    started = helpers.Started();
    walkTasks();
  }  // waits for the helpers
  return {reporter.Reported() == source.Size(), 1 + started, wanted};
}

TRunOutcome FindPowerSums(const TSearchScope& scope, unsigned jobs, const std::atomic<bool>& stop,
                          const TWidthFinished& onWidth, const TThreadStart& startThread) {
  const std::vector<TTask> tasks = ListTasks(scope);
  std::vector<std::size_t> all(tasks.size());
  std::iota(all.begin(), all.end(), std::size_t{0});
  TWidthReports reports(scope.FirstWidth, scope.LastWidth, tasks, all);
  const auto onTask = [&](std::size_t index, const std::vector<std::string>& numbers,
                          const TWalkTrace&) {
    reports.AddTask(index, numbers);
    reports.ReportReady(stop, onWidth);
  };
  TRunOutcome outcome = RunTasks(scope, tasks, all, jobs, stop, onTask, nullptr, startThread);
  reports.ReportReady(stop, onWidth);  // widths without tasks at the end
  outcome.Completed = outcome.Completed && !stop.load();
  return outcome;
}

TRunOutcome RunTasks(const TSearchScope& scope, const std::vector<TTask>& tasks,
                     std::span<const std::size_t> selected, unsigned jobs,
                     const std::atomic<bool>& stop, const TTaskFinished& onTaskFinished,
                     TRunningWork* running) {
  return RunTasks(scope, tasks, selected, jobs, stop, onTaskFinished, running, StartThread);
}

TRunOutcome FindPowerSums(const TSearchScope& scope, unsigned jobs, const std::atomic<bool>& stop,
                          const TWidthFinished& onWidth) {
  return FindPowerSums(scope, jobs, stop, onWidth, StartThread);
}

}  // namespace varnok
