// The generator's orders against the loops a programmer would write by hand for
// the same sequence. Each benchmark walks the whole sequence once per iteration
// and consumes every arrangement the same way: a running sum of its last pick.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include "combinatorics/combo_set.h"

namespace varnok {
namespace {

// Reports arrangements per second and the time per arrangement (in seconds,
// shown with an SI prefix such as n).
void ReportPerArrangement(benchmark::State& state, std::int64_t perWalk) {
  const auto total = static_cast<double>(perWalk) * static_cast<double>(state.iterations());
  state.counters["arrangements/s"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
  state.counters["time/arrangement"] =
      benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Generator(benchmark::State& state, TComboOrder order, int r, int n) {
  TComboSet& combo = GlobalCombo;
  const auto picks = static_cast<std::uint16_t>(r);
  const auto objects = static_cast<std::uint16_t>(n);
  std::int64_t count = 0;
  for (auto _ : state) {
    combo.Prepare(picks, objects, order);
    std::int64_t sum = 0;
    count = 0;
    while (combo.NextArrangement()) {
      sum += combo.Picks[picks];
      ++count;
    }
    benchmark::DoNotOptimize(sum);
  }
  ReportPerArrangement(state, count);
}

// r-tuples over 1..n: an odometer on a plain array.
void OdometerLoop(benchmark::State& state, int r, int n) {
  std::int64_t count = 0;
  for (auto _ : state) {
    std::array<int, MaxObjects> d{};
    std::fill(d.begin(), d.begin() + r, 1);
    std::int64_t sum = 0;
    count = 0;
    for (;;) {
      sum += d[static_cast<std::size_t>(r - 1)];
      ++count;
      int i = r - 1;
      while (i >= 0 && d[static_cast<std::size_t>(i)] == n) {
        d[static_cast<std::size_t>(i)] = 1;
        --i;
      }
      if (i < 0) {
        break;
      }
      ++d[static_cast<std::size_t>(i)];
    }
    benchmark::DoNotOptimize(sum);
  }
  ReportPerArrangement(state, count);
}

// Nondecreasing r-sequences over 1..n: raise the last position below n and
// level the tail up to it.
void NondecreasingLoop(benchmark::State& state, int r, int n) {
  std::int64_t count = 0;
  for (auto _ : state) {
    std::array<int, MaxObjects> d{};
    std::fill(d.begin(), d.begin() + r, 1);
    std::int64_t sum = 0;
    count = 0;
    for (;;) {
      sum += d[static_cast<std::size_t>(r - 1)];
      ++count;
      int i = r - 1;
      while (i >= 0 && d[static_cast<std::size_t>(i)] == n) {
        --i;
      }
      if (i < 0) {
        break;
      }
      const int v = ++d[static_cast<std::size_t>(i)];
      std::fill(d.begin() + i + 1, d.begin() + r, v);
    }
    benchmark::DoNotOptimize(sum);
  }
  ReportPerArrangement(state, count);
}

// r-permutations of 1..n with std::next_permutation; for r < n the tail is
// reversed first so that each call moves to the next r-prefix.
void NextPermutationLoop(benchmark::State& state, int r, int n) {
  std::int64_t count = 0;
  for (auto _ : state) {
    std::vector<int> a(static_cast<std::size_t>(n));
    std::iota(a.begin(), a.end(), 1);
    std::int64_t sum = 0;
    count = 0;
    do {
      sum += a[static_cast<std::size_t>(r - 1)];
      ++count;
      std::reverse(a.begin() + r, a.end());
    } while (std::next_permutation(a.begin(), a.end()));
    benchmark::DoNotOptimize(sum);
  }
  ReportPerArrangement(state, count);
}

// r-subsets of 1..n through a 0/1 selection mask stepped by
// std::prev_permutation, the picks read off the mask.
void SelectionMaskLoop(benchmark::State& state, int r, int n) {
  std::int64_t count = 0;
  for (auto _ : state) {
    std::vector<char> mask(static_cast<std::size_t>(n), 0);
    std::fill(mask.begin(), mask.begin() + r, 1);
    std::array<int, MaxObjects> picks{};
    std::int64_t sum = 0;
    count = 0;
    do {
      std::size_t k = 0;
      for (int v = 0; v < n; ++v) {
        if (mask[static_cast<std::size_t>(v)] != 0) {
          picks[k++] = v + 1;
        }
      }
      sum += picks[static_cast<std::size_t>(r - 1)];
      ++count;
    } while (std::prev_permutation(mask.begin(), mask.end()));
    benchmark::DoNotOptimize(sum);
  }
  ReportPerArrangement(state, count);
}

// Repetition orders, as the searches walk them.
BENCHMARK_CAPTURE(Generator, RepCombos_n10_r15, TComboOrder::RepCombos, 15, 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NondecreasingLoop, n10_r15, 15, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Generator, RepPerms_n10_r8, TComboOrder::RepPerms, 8, 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OdometerLoop, n10_r8, 8, 10)->Unit(benchmark::kMillisecond);

// Subsets.
BENCHMARK_CAPTURE(Generator, LexCombos_n30_r6, TComboOrder::LexCombos, 6, 30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Generator, ColexCombos_n30_r6, TComboOrder::ColexCombos, 6, 30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SelectionMaskLoop, n30_r6, 6, 30)->Unit(benchmark::kMillisecond);

// Permutations of distinct values.
BENCHMARK_CAPTURE(Generator, LexPerms_n10_r10, TComboOrder::LexPerms, 10, 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NextPermutationLoop, n10_r10, 10, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Generator, LexPerms_n12_r4, TComboOrder::LexPerms, 4, 12)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NextPermutationLoop, n12_r4, 4, 12)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnok
