// The three searches, each beside a plain loop that does the same arithmetic
// without the generator object or the run frame.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "combinatorics/combo_set.h"
#include "numeric/integer_power.h"
#include "search/methods.h"
#include "search/run_frame.h"
#include "search/search_view.h"

namespace varnok {
namespace {

// A view that shows nothing and never stops the run.
class TNullView : public TSearchView {
 public:
  explicit TNullView(int power) : power_(power) {}
  int ReadPower() override { return power_; }
  void ClearResults() override {}
  void AppendResult(std::string_view) override {}
  void SetStatus(std::string_view) override {}
  void LetEventsThrough() override {}
  bool StopRequested() const override { return false; }
  void ClearStopRequest() override {}
  void SetBusy(bool) override {}
  void SetStopButtonVisible(bool) override {}
  void SetExplainButtonVisible(bool) override {}
  TNumberSeparators Separators() const override { return {}; }

 private:
  int power_;
};

using TPowers = std::array<std::int64_t, 10>;
using TDigits = std::array<int, MaxPower>;

TPowers PowerTable(int power) {
  TPowers powers{};
  for (std::size_t d = 0; d < powers.size(); ++d) {
    powers[d] = IntegerPower(static_cast<std::int64_t>(d), power);
  }
  return powers;
}

void RunMethod(benchmark::State& state, void (*search)(TSearchRun&)) {
  TNullView view(static_cast<int>(state.range(0)));
  TSearchRun run(view);
  for (auto _ : state) {
    search(run);
    benchmark::DoNotOptimize(run.SolutionCount);
  }
}

// ---- Method 1: every N-digit tuple ----------------------------------------

// Odometer step over the digits 0..9; false after 9...9.
bool NextTuple(TDigits& digits, int width) {
  int j = width - 1;
  while (j >= 0 && digits[static_cast<std::size_t>(j)] == 9) {
    digits[static_cast<std::size_t>(j--)] = 0;
  }
  if (j < 0) {
    return false;
  }
  ++digits[static_cast<std::size_t>(j)];
  return true;
}

int ReferenceAllTuples(int power) {
  const TPowers powers = PowerTable(power);
  const auto width = static_cast<std::size_t>(power);
  TDigits digits{};
  digits[0] = 1;  // from 10...0, as Method 1 starts past the leading zeros
  int solutions = 0;
  do {
    std::int64_t sum = 0;
    std::int64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      sum += powers[static_cast<std::size_t>(digits[i])];
      value = value * 10 + digits[i];
    }
    solutions += sum == value ? 1 : 0;
  } while (NextTuple(digits, power));
  return solutions;
}

void BM_Method1_AllTuples(benchmark::State& state) { RunMethod(state, SearchAllTuples); }

void BM_Method1_Reference(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReferenceAllTuples(static_cast<int>(state.range(0))));
  }
}

// The generator's walk alone, to show its share of Method 1's time.
void BM_Method1_GeneratorWalk(benchmark::State& state) {
  const auto power = static_cast<std::uint16_t>(state.range(0));
  for (auto _ : state) {
    GlobalCombo.Prepare(power, 10, TComboOrder::RepPerms);
    std::int64_t arrangements = 0;
    while (GlobalCombo.NextArrangement()) {
      ++arrangements;
    }
    benchmark::DoNotOptimize(arrangements);
  }
}

// ---- Method 2: counting through the range ---------------------------------

// Unsigned throughout, as a plain loop over positive numbers is best written
// (bench/plain_counting.cpp is the same loop as a process of its own).
int ReferenceCounting(int power) {
  const TPowers powers = PowerTable(power);
  const auto lower = static_cast<std::uint64_t>(IntegerPower(10, power - 1));
  int solutions = 0;
  for (std::uint64_t i = lower / 10 + 1; i <= 10 * lower - 1; ++i) {
    std::uint64_t sum = 0;
    for (std::uint64_t t = i; t != 0; t /= 10) {
      sum += static_cast<std::uint64_t>(powers[t % 10]);
    }
    solutions += sum == i ? 1 : 0;
  }
  return solutions;
}

void BM_Method2_Counting(benchmark::State& state) { RunMethod(state, SearchByCounting); }

void BM_Method2_Reference(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReferenceCounting(static_cast<int>(state.range(0))));
  }
}

// ---- Method 3: digit multisets --------------------------------------------

// Step to the next nondecreasing digit sequence; false after 9...9.
bool NextMultiset(TDigits& digits, int width) {
  int j = width - 1;
  while (j >= 0 && digits[static_cast<std::size_t>(j)] == 9) {
    --j;
  }
  if (j < 0) {
    return false;
  }
  const int value = ++digits[static_cast<std::size_t>(j)];
  for (auto i = static_cast<std::size_t>(j) + 1; i < static_cast<std::size_t>(width); ++i) {
    digits[i] = value;
  }
  return true;
}

bool SameDigits(const TDigits& digits, int width, std::int64_t sum) {
  std::array<int, 10> balance{};
  for (std::size_t j = 0; j < static_cast<std::size_t>(width); ++j) {
    ++balance[static_cast<std::size_t>(sum % 10)];
    --balance[static_cast<std::size_t>(digits[j])];
    sum /= 10;
  }
  return balance == std::array<int, 10>{};
}

std::int64_t FreshPowerSum(std::int64_t sum, int power) {
  std::int64_t acc = 0;
  for (; sum > 0; sum /= 10) {
    acc += IntegerPower(sum % 10, power);
  }
  return acc;
}

int ReferencePass(const TPowers& powers, int power, int width) {
  const std::int64_t lower = IntegerPower(10, width - 1);
  TDigits digits{};
  int solutions = 0;
  do {
    std::int64_t sum = 0;
    for (std::size_t j = 0; j < static_cast<std::size_t>(width); ++j) {
      sum += powers[static_cast<std::size_t>(digits[j])];
    }
    if (sum >= lower && SameDigits(digits, width, sum) && FreshPowerSum(sum, power) == sum) {
      ++solutions;
    }
  } while (NextMultiset(digits, width));
  return solutions;
}

int ReferenceMultisets(int power) {
  const TPowers powers = PowerTable(power);
  int solutions = 0;
  for (int width = power - 1; width <= power; ++width) {
    if (width > 1) {
      solutions += ReferencePass(powers, power, width);
    }
  }
  return solutions;
}

void BM_Method3_Multisets(benchmark::State& state) { RunMethod(state, SearchMultisets); }

void BM_Method3_Reference(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReferenceMultisets(static_cast<int>(state.range(0))));
  }
}

BENCHMARK(BM_Method3_Multisets)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Method3_Reference)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Method1_AllTuples)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Method1_Reference)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Method1_GeneratorWalk)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Method2_Counting)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Method2_Reference)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnok
