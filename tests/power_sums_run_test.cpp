#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "power_sums/detail/thread_start.h"
#include "power_sums/power_sums.h"

namespace varnok {
namespace {

using TFoundByWidth = std::vector<std::pair<int, std::vector<std::string>>>;

TFoundByWidth FindAll(const TSearchScope& scope, unsigned jobs, const TThreadStart& start,
                      TRunOutcome& outcome) {
  const std::atomic<bool> stop{false};
  TFoundByWidth found;
  outcome = FindPowerSums(
      scope, jobs, stop,
      [&](int width, const std::vector<std::string>& numbers) {
        found.emplace_back(width, numbers);
      },
      start);
  return found;
}

// A thread start that fails, as the system does when it is out of threads,
// once `allowed` threads have started.
TThreadStart FailingAfter(int allowed) {
  return [started = 0, allowed](std::function<void()> body) mutable {
    if (started == allowed) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    ++started;
    return StartThread(std::move(body));
  };
}

TEST(CompletenessBoundTest, IsTheLastWidthWhoseSumsReachTheRange) {
  const std::vector<std::pair<std::pair<int, int>, int>> cases = {
      {{2, 0}, 2},    {{3, 0}, 7},    {{9, 0}, 52},   {{10, 0}, 60},    {{12, 0}, 78},
      {{16, 0}, 116}, {{10, 1}, 2},   {{10, 3}, 4},   {{10, 200}, 194}, {{16, 200}, 198},
      {{2, 200}, 2},  {{17, 0}, 126}, {{32, 0}, 287}, {{36, 0}, 333},   {{36, 200}, 200}};
  for (const auto& [scope, bound] : cases) {
    EXPECT_EQ(CompletenessBound(scope.first, scope.second), bound)
        << "base " << scope.first << ", power " << scope.second;
  }
  // The bound grows with the base: the widest search of all.
  EXPECT_EQ(CompletenessBound(MaxBase, 0), MaxSearchWidth);
}

TEST(TaskListTest, IsInOrderOfWidthWithStableKeys) {
  const std::vector<TTask> tasks = ListTasks(CompleteSearch(10, 0));
  ASSERT_FALSE(tasks.empty());
  EXPECT_TRUE(std::is_sorted(tasks.begin(), tasks.end(),
                             [](const TTask& a, const TTask& b) { return a.Width < b.Width; }));
  EXPECT_EQ(tasks, ListTasks(CompleteSearch(10, 0)));
  EXPECT_EQ(TaskKey({12, 3, 5, -1, 1.0}), "12:3:5");
  EXPECT_EQ(TaskKey({12, 3, 5, 0, 1.0}), "12:3:5:0");
}

TEST(TaskListTest, WidthsAboveTheBoundHoldNoTasks) {
  EXPECT_EQ(ListTasks({10, 0, 65}), ListTasks(CompleteSearch(10, 0)));
  EXPECT_EQ(ListTasks({12, 5, 9}), ListTasks(CompleteSearch(12, 5)));
  EXPECT_THROW(ListTasks({37, 0, 3}), std::invalid_argument);
  EXPECT_THROW(ListTasks({10, 201, 3}), std::invalid_argument);
}

TEST(RunTasksTest, ThreadsThatCannotStartLeaveTheResultWhole) {
  const TSearchScope scope{10, 0, 30};
  TRunOutcome alone;
  const TFoundByWidth expected = FindAll(scope, 1, StartThread, alone);
  EXPECT_EQ(alone.ThreadsUsed, 1U);
  for (const int allowed : {0, 1, 3}) {
    TRunOutcome outcome;
    EXPECT_EQ(FindAll(scope, 8, FailingAfter(allowed), outcome), expected) << allowed;
    EXPECT_TRUE(outcome.Completed);
    EXPECT_EQ(outcome.ThreadsUsed, static_cast<unsigned>(allowed + 1));
    EXPECT_EQ(outcome.ThreadsWanted, 8U);
  }
}

TEST(RunTasksTest, EachSelectedTaskIsReportedOnce) {
  const TSearchScope scope{10, 0, 20};
  const std::vector<TTask> tasks = ListTasks(scope);
  std::vector<std::size_t> odd;
  for (std::size_t i = 1; i < tasks.size(); i += 2) odd.push_back(i);
  std::vector<int> reports(tasks.size(), 0);
  const std::atomic<bool> stop{false};
  const TRunOutcome outcome = RunTasks(scope, tasks, odd, 4, stop,
                                       [&](std::size_t index, const std::vector<std::string>&,
                                           const TWalkTrace&) { ++reports[index]; });
  EXPECT_TRUE(outcome.Completed);
  for (std::size_t i = 0; i < tasks.size(); ++i) EXPECT_EQ(reports[i], static_cast<int>(i % 2));
}

// The calling thread is held in starting its one helper until a task is
// reported: only the helper walks meanwhile, so its task must be reported
// on its own thread while the calling thread is still busy.
TEST(RunTasksTest, AHelpersTaskIsReportedAsItEnds) {
  const TSearchScope scope{10, 0, 20};
  const std::vector<TTask> tasks = ListTasks(scope);
  std::vector<std::size_t> all(tasks.size());
  std::iota(all.begin(), all.end(), std::size_t{0});
  std::mutex mutex;
  std::condition_variable reported;
  std::size_t reports = 0;
  const auto holdUntilReported = [&](std::function<void()> body) {
    std::jthread helper = StartThread(std::move(body));
    std::unique_lock lock(mutex);
    EXPECT_TRUE(reported.wait_for(lock, std::chrono::minutes(1), [&] { return reports > 0; }));
    return helper;
  };
  const std::atomic<bool> stop{false};
  const TRunOutcome outcome = RunTasks(
      scope, tasks, all, 2, stop,
      [&](std::size_t, const std::vector<std::string>&, const TWalkTrace&) {
        const std::lock_guard lock(mutex);
        ++reports;
        reported.notify_one();
      },
      nullptr, holdUntilReported);
  EXPECT_TRUE(outcome.Completed);
  EXPECT_EQ(reports, tasks.size());
}

// Each running task counts the multisets with fewer of the digit B - 3 than
// its walk has reached; a task that ended counts no more.
TEST(RunningWorkTest, CountsTheMultisetsBehindEachWalk) {
  TRunningWork running;
  running.Prepare(10, 2);
  const TTask first{20, 2, 3, -1, TaskCost(10, 15)};
  const TTask second{21, 0, 1, -1, TaskCost(10, 20)};
  std::atomic<int>& firstReached = running.Begin(0, first);
  EXPECT_EQ(running.CostDone(), 0);
  firstReached.store(4);
  const double firstDone = TaskCost(10, 15) - TaskCost(10, 11);
  EXPECT_DOUBLE_EQ(running.CostDone(), firstDone);
  running.Begin(1, second).store(20);  // the last count: all but one multiset behind
  EXPECT_DOUBLE_EQ(running.CostDone(), firstDone + TaskCost(10, 20) - 1);
  running.End(1);
  EXPECT_DOUBLE_EQ(running.CostDone(), firstDone);
  running.End(0);
  EXPECT_EQ(running.CostDone(), 0);
}

// A task that fixes its third count is counted once it ends: the count of
// B - 3 that its walk reached is its own, with no multisets behind it.
TEST(RunningWorkTest, ATaskOfOneThirdCountCountsNothingWhileItRuns) {
  TRunningWork running;
  running.Prepare(18, 1);
  const TTask part{90, 3, 2, 5, TaskCost(17, 80)};
  running.Begin(0, part).store(5);
  EXPECT_EQ(running.CostDone(), 0);
}

// A task is reported once its thread has left it, so that its cost is
// never counted both as running and as done.
TEST(RunningWorkTest, AReportedTaskIsNoLongerRunning) {
  const TSearchScope scope{10, 0, 20};
  const std::vector<TTask> tasks = ListTasks(scope);
  std::vector<std::size_t> all(tasks.size());
  std::iota(all.begin(), all.end(), std::size_t{0});
  TRunningWork running;
  const std::atomic<bool> stop{false};
  RunTasks(
      scope, tasks, all, 1, stop,
      [&](std::size_t, const std::vector<std::string>&, const TWalkTrace&) {
        EXPECT_EQ(running.CostDone(), 0);
      },
      &running);
}

}  // namespace
}  // namespace varnok
