#include "search/narcissistic.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

#include "search/uint256.h"
#include "search/width_search.h"

namespace varnok {
namespace {

// Each width gets just enough 16-digit words for the sums its walk handles,
// which have up to width + 1 digits. The digit powers are computed in 256
// bits.
using TPlan = std::variant<TWidthPlan<TUint256, 1>, TWidthPlan<TUint256, 2>,
                           TWidthPlan<TUint256, 3>, TWidthPlan<TUint256, 4>>;

template <int Words>
std::unique_ptr<TPlan> PlanOf(int width) {
  return std::make_unique<TPlan>(std::in_place_type<TWidthPlan<TUint256, Words>>, width);
}

std::unique_ptr<TPlan> MakePlan(int width) {
  constexpr int wordDigits = 16;
  static_assert(MaxNarcissisticWidth + 1 <= 4 * wordDigits);
  switch (width / wordDigits) {
    case 0:
      return PlanOf<1>(width);
    case 1:
      return PlanOf<2>(width);
    case 2:
      return PlanOf<3>(width);
    default:
      return PlanOf<4>(width);
  }
}

// Walks the multisets of one width with the given numbers of nines and
// eights; answers false when stopped.
bool WalkTask(const TPlan& plan, int nines, int eights, const std::atomic<bool>& stop,
              std::vector<std::string>& found) {
  return std::visit(
      [&](const auto& widthPlan) {
        TMultisetWalk walk(widthPlan, stop);
        return walk.WalkFrom(nines, eights, found);
      },
      plan);
}

struct TTask {
  int Width;
  int Nines;
  int Eights;
};

// Searches a band of widths on a pool of threads. The work of each width is
// cut into tasks, one per (nines, eights) pair, listed in increasing order of
// width; the threads take them from a shared counter. The calling thread is
// one of them: between its tasks, and once they run out, it reports each
// width whose tasks are all done, in order. A width's plan is made by the
// first thread that needs it.
class TBandSearch {
 public:
  TBandSearch(int firstWidth, int lastWidth, const std::atomic<bool>& stop)
      : FirstWidth(firstWidth),
        Stop(stop),
        Plans(static_cast<std::size_t>(lastWidth - firstWidth + 1)),
        PlanMade(std::make_unique<std::once_flag[]>(Plans.size())),
        Pending(std::make_unique<std::atomic<int>[]>(Plans.size())) {
    for (int width = firstWidth; width <= lastWidth; ++width) {
      AddTasks(width);
    }
    TaskFound.resize(Tasks.size());
  }

  bool Run(unsigned jobs, const TWidthFound& onWidth) {
    const std::size_t helperCount = std::min<std::size_t>(jobs, Tasks.size()) - 1;
    RunningHelpers = helperCount;
    std::vector<std::jthread> helpers;
    for (std::size_t i = 0; i < helperCount; ++i) {
      helpers.emplace_back([this] { Help(); });
    }
    while (WalkNextTask()) {
      ReportFinishedWidths(onWidth);
    }
    for (; NextToReport < Plans.size(); ++NextToReport) {
      if (!AwaitWidth(NextToReport) || Stop.load()) {
        return false;
      }
      onWidth(WidthOf(NextToReport), Collect(NextToReport));
    }
    return true;
  }

 private:
  void AddTasks(int width) {
    FirstTaskOfSlot.push_back(Tasks.size());
    for (int nines = 0; nines <= width; ++nines) {
      for (int eights = 0; nines + eights <= width; ++eights) {
        Tasks.push_back({width, nines, eights});
      }
    }
    const auto taskCount = Tasks.size() - FirstTaskOfSlot.back();
    Pending[FirstTaskOfSlot.size() - 1].store(static_cast<int>(taskCount),
                                              std::memory_order_relaxed);
  }

  int WidthOf(std::size_t slot) const { return FirstWidth + static_cast<int>(slot); }

  // Takes a task and walks it; answers false when there is none left or the
  // search is stopped.
  bool WalkNextTask() {
    if (Stop.load(std::memory_order_relaxed)) {
      return false;
    }
    const std::size_t index = NextTask.fetch_add(1, std::memory_order_relaxed);
    if (index >= Tasks.size()) {
      return false;
    }
    const TTask& task = Tasks[index];
    const auto slot = static_cast<std::size_t>(task.Width - FirstWidth);
    std::call_once(PlanMade[slot], [&] { Plans[slot] = MakePlan(task.Width); });
    if (!WalkTask(*Plans[slot], task.Nines, task.Eights, Stop, TaskFound[index])) {
      return false;
    }
    if (Pending[slot].fetch_sub(1, std::memory_order_acq_rel) == 1) {
      const std::lock_guard lock(Mutex);
      WidthDone.notify_all();
    }
    return true;
  }

  void Help() {
    while (WalkNextTask()) {
    }
    const std::lock_guard lock(Mutex);
    --RunningHelpers;
    WidthDone.notify_all();
  }

  void ReportFinishedWidths(const TWidthFound& onWidth) {
    while (NextToReport < Plans.size() && IsComplete(NextToReport) && !Stop.load()) {
      onWidth(WidthOf(NextToReport), Collect(NextToReport));
      ++NextToReport;
    }
  }

  // Waits until the width is complete (true) or every helper has quit
  // before completing it, which only a stop request causes (false).
  bool AwaitWidth(std::size_t slot) {
    std::unique_lock lock(Mutex);
    WidthDone.wait(lock, [&] { return IsComplete(slot) || RunningHelpers == 0; });
    return IsComplete(slot);
  }

  bool IsComplete(std::size_t slot) const {
    return Pending[slot].load(std::memory_order_acquire) == 0;
  }

  std::vector<std::string> Collect(std::size_t slot) const {
    const std::size_t end =
        slot + 1 < FirstTaskOfSlot.size() ? FirstTaskOfSlot[slot + 1] : Tasks.size();
    std::vector<std::string> numbers;
    for (std::size_t index = FirstTaskOfSlot[slot]; index < end; ++index) {
      numbers.insert(numbers.end(), TaskFound[index].begin(), TaskFound[index].end());
    }
    std::sort(numbers.begin(), numbers.end());  // same length: text order is numeric order
    return numbers;
  }

  int FirstWidth;
  const std::atomic<bool>& Stop;
  std::vector<std::unique_ptr<TPlan>> Plans;    // by slot = width - FirstWidth
  std::unique_ptr<std::once_flag[]> PlanMade;   // by slot
  std::unique_ptr<std::atomic<int>[]> Pending;  // tasks not yet done, by slot
  std::vector<std::size_t> FirstTaskOfSlot;     // by slot
  std::vector<TTask> Tasks;
  std::vector<std::vector<std::string>> TaskFound;  // by task
  std::atomic<std::size_t> NextTask{0};
  std::size_t NextToReport = 0;  // used by the calling thread only
  std::mutex Mutex;
  std::condition_variable WidthDone;
  std::size_t RunningHelpers = 0;  // guarded by Mutex
};

unsigned ThreadsFor(unsigned jobs) {
  if (jobs != 0) {
    return jobs;
  }
  return std::max(1U, std::thread::hardware_concurrency());
}

}  // namespace

bool FindNarcissisticNumbers(int maxWidth, unsigned jobs, const std::atomic<bool>& stop,
                             const TWidthFound& onWidth) {
  return FindNarcissisticNumbersInWidths(1, maxWidth, jobs, stop, onWidth);
}

bool FindNarcissisticNumbersInWidths(int firstWidth, int lastWidth, unsigned jobs,
                                     const std::atomic<bool>& stop, const TWidthFound& onWidth) {
  firstWidth = std::max(firstWidth, 1);
  lastWidth = std::min(lastWidth, MaxNarcissisticWidth);
  if (stop.load() || firstWidth > lastWidth) {
    return !stop.load();
  }
  TBandSearch search(firstWidth, lastWidth, stop);
  return search.Run(ThreadsFor(jobs), onWidth);
}

std::vector<std::string> FindNarcissisticNumbersOfWidth(int width) {
  std::vector<std::string> found;
  const std::atomic<bool> never{false};
  FindNarcissisticNumbersInWidths(
      width, width, 1, never,
      [&](int, const std::vector<std::string>& numbers) { found = numbers; });
  return found;
}

}  // namespace varnok
