#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <vector>

#include "power_sums/power_sums.h"

namespace varnok {
namespace {

// Searches every width of base range(0) (power = width) on range(1) threads
// (0: all hardware threads) and reports how many numbers were found.
void BM_CompleteSearch(benchmark::State& state) {
  const TSearchSpec spec = CompleteSearch(static_cast<int>(state.range(0)), 0);
  const auto jobs = static_cast<unsigned>(state.range(1));
  const std::atomic<bool> stop{false};
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    FindPowerSums(spec, jobs, stop,
                  [&](int, const std::vector<std::string>& numbers) { found += numbers.size(); });
    benchmark::DoNotOptimize(found);
  }
  state.counters["numbers"] = static_cast<double>(found);
}

BENCHMARK(BM_CompleteSearch)
    ->ArgNames({"base", "jobs"})
    ->Args({10, 1})
    ->Args({10, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace varnok
