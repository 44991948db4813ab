#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "power_sums/detail/width_engine.h"
#include "power_sums/power_sums.h"

namespace varnok {
namespace {

// How many digit counts the walk tries over every task of the search.
std::uint64_t ChoicesOf(const TSearchScope& scope) {
  const std::atomic<bool> stop{false};
  TWalkTrace trace;
  const std::vector<TTask> tasks = ListTasks(scope);
  for (std::size_t first = 0; first < tasks.size();) {
    const TWidthEngine engine(scope, tasks[first].Width);
    std::size_t next = first;
    for (; next < tasks.size() && tasks[next].Width == tasks[first].Width; ++next) {
      std::vector<std::string> found;
      engine.Walk(tasks[next], stop, found, &trace);
    }
    first = next;
  }
  return trace.Choices;
}

// Times the search, task list, plans, threads and the in-order report
// included, and reports the numbers found and the digit counts tried.
void TimeSearch(benchmark::State& state, const TSearchScope& scope, unsigned jobs) {
  const std::atomic<bool> stop{false};
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    FindPowerSums(scope, jobs, stop,
                  [&](int, const std::vector<std::string>& numbers) { found += numbers.size(); });
    benchmark::DoNotOptimize(found);
  }
  const auto choices = static_cast<double>(ChoicesOf(scope));
  state.counters["numbers"] = static_cast<double>(found);
  state.counters["choices"] = choices;
}

// The whole search of base range(0), power range(1) (0: the width), on
// range(2) threads (0: all hardware threads), through FindPowerSums.
void BM_CompleteSearch(benchmark::State& state) {
  const TSearchScope scope =
      CompleteSearch(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TimeSearch(state, scope, static_cast<unsigned>(state.range(2)));
}

BENCHMARK(BM_CompleteSearch)
    ->ArgNames({"base", "power", "jobs"})
    ->ArgsProduct({{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0}, {1, 0}})
    ->Args({12, 0, 0})
    ->Args({13, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The widths 1 to range(1) of base range(0), power = width, on range(2)
// threads: the first widths of a base whose whole search takes days. Base
// 17 up to 22 digits is the measure the wide bases' speed is set by.
void BM_FirstWidths(benchmark::State& state) {
  const TSearchScope scope{static_cast<int>(state.range(0)), 0, static_cast<int>(state.range(1))};
  TimeSearch(state, scope, static_cast<unsigned>(state.range(2)));
}

BENCHMARK(BM_FirstWidths)
    ->ArgNames({"base", "width", "jobs"})
    ->Args({17, 22, 4})
    ->Args({17, 26, 4})
    ->Args({17, 22, 1})
    ->Args({16, 22, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The task of width range(1) of base range(0), power = width, whose walk
// makes the most choices, walked on one thread by a plan made beforehand.
// Its counter ns_per_choice is the cost of the walk's step, which grows with
// the base; the widths are a few below those where each base's frontier
// runs, so that the search for the task takes seconds.
void BM_WideBaseTask(benchmark::State& state) {
  const int width = static_cast<int>(state.range(1));
  const TSearchScope scope{static_cast<int>(state.range(0)), 0, width};
  const TWidthEngine engine(scope, width);
  const std::atomic<bool> stop{false};
  const auto choicesOf = [&](const TTask& task) {
    TWalkTrace trace;
    std::vector<std::string> found;
    engine.Walk(task, stop, found, &trace);
    return trace.Choices;
  };
  TTask dearest;
  std::uint64_t most = 0;
  for (const TTask& task : ListTasks(scope)) {
    if (task.Width != width) continue;
    if (const std::uint64_t choices = choicesOf(task); choices > most) {
      dearest = task;
      most = choices;
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(choicesOf(dearest));
  state.counters["choices"] = static_cast<double>(most);
  state.counters["per_choice"] =
      benchmark::Counter(static_cast<double>(most) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_WideBaseTask)
    ->ArgNames({"base", "width"})
    ->Args({17, 22})
    ->Args({18, 22})
    ->Args({20, 19})
    ->Args({24, 16})
    ->Args({30, 13})
    ->Args({36, 11})
    ->Unit(benchmark::kMillisecond);

// Every fixed power 1..range(0) of base 10, one after another, on all threads.
void BM_FixedPowers(benchmark::State& state) {
  const auto last = static_cast<int>(state.range(0));
  const std::atomic<bool> stop{false};
  for (auto _ : state) {
    std::size_t found = 0;
    for (int power = 1; power <= last; ++power) {
      FindPowerSums(CompleteSearch(10, power), 0, stop,
                    [&](int, const std::vector<std::string>& numbers) { found += numbers.size(); });
    }
    benchmark::DoNotOptimize(found);
  }
}

BENCHMARK(BM_FixedPowers)->Arg(90)->Unit(benchmark::kMillisecond)->UseRealTime();

// One fixed power of base 10, on all threads: how the time grows with it.
void BM_FixedPower(benchmark::State& state) {
  const TSearchScope scope = CompleteSearch(10, static_cast<int>(state.range(0)));
  const std::atomic<bool> stop{false};
  for (auto _ : state) {
    std::size_t found = 0;
    FindPowerSums(scope, 0, stop,
                  [&](int, const std::vector<std::string>& numbers) { found += numbers.size(); });
    benchmark::DoNotOptimize(found);
  }
}

// Orders above 90 take from seconds to hours: docs/performance.md times them
// with the terminal front end.
BENCHMARK(BM_FixedPower)->DenseRange(10, 90, 10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace varnok
