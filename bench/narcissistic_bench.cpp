#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// The comparison with Boost's fixed 256-bit integer is built when its headers
// are installed (Debian: libboost-dev); the search itself does not use it.
#if __has_include(<boost/multiprecision/cpp_int.hpp>)
#define VARNOK_BENCH_BOOST 1
#include "bench/boost_uint256.h"  // before width_search.h, which calls its helpers
#endif

#include "search/narcissistic.h"
#include "search/uint256.h"
#include "search/width_search.h"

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

// One width walked on this thread with the given 256-bit type, plan included.
template <class TNum, int Words>
std::size_t WalkWidth(int width) {
  const TWidthPlan<TNum, Words> plan(width);
  const std::atomic<bool> stop{false};
  std::vector<std::string> found;
  for (int nines = 0; nines <= width; ++nines) {
    for (int eights = 0; nines + eights <= width; ++eights) {
      TMultisetWalk<TNum, Words> walk(plan, stop);
      walk.WalkFrom(nines, eights, found);
    }
  }
  return found.size();
}

// The widths 39..60, those searched in 256 bits, with a 256-bit type.
template <class TNum>
void BM_Widths256(benchmark::State& state) {
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (int width = 39; width <= 48; ++width) {
      found += WalkWidth<TNum, 3>(width);
    }
    for (int width = 49; width <= MaxNarcissisticWidth; ++width) {
      found += WalkWidth<TNum, 4>(width);
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["numbers"] = static_cast<double>(found);
}

BENCHMARK(BM_Widths256<TUint256>)->Name("BM_Widths256/own")->Unit(benchmark::kMillisecond);

#ifdef VARNOK_BENCH_BOOST
BENCHMARK(BM_Widths256<TBoostUint256>)->Name("BM_Widths256/boost")->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace varnok
