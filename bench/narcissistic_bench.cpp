#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <vector>

#include "search/narcissistic.h"

namespace varnok {
namespace {

// Searches widths range(0)..range(1) on range(2) threads (0: all hardware
// threads) and reports how many numbers were found.
void BM_WidthBand(benchmark::State& state) {
  const auto first = static_cast<int>(state.range(0));
  const auto last = static_cast<int>(state.range(1));
  const auto jobs = static_cast<unsigned>(state.range(2));
  const std::atomic<bool> stop{false};
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    FindNarcissisticNumbersInWidths(
        first, last, jobs, stop,
        [&](int, const std::vector<std::string>& numbers) { found += numbers.size(); });
    benchmark::DoNotOptimize(found);
  }
  state.counters["numbers"] = static_cast<double>(found);
}

BENCHMARK(BM_WidthBand)
    ->ArgNames({"first", "last", "jobs"})
    ->Args({1, 20, 1})
    ->Args({21, 40, 1})
    ->Args({41, 60, 1})
    ->Args({1, 60, 1})
    ->Args({1, 60, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace varnok
