#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "combinatorics/combo_set.h"
#include "search/leading_zero_skip.h"
#include "search/methods.h"
#include "search/progress_text.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

// A checkpoint falls on every multiple of 2^16 tuples counted.
constexpr std::int64_t CheckpointMask = (std::int64_t{1} << 16) - 1;

// The digit powers indexed by generator object (1..10) rather than digit, so
// that the loop can index by Picks directly.
using TPowersByObject = std::array<std::int64_t, DigitObjects + 1>;

TPowersByObject PowersByObject(const std::array<std::int64_t, 10>& digitPowers) {
  TPowersByObject powers{};
  for (std::size_t d = 0; d < digitPowers.size(); ++d) {
    powers[d + 1] = digitPowers[d];
  }
  return powers;
}

// 1...1 with `count` ones: what reading objects instead of digits adds to the
// value of `count` trailing positions.
std::int64_t Repunit(std::size_t count) {
  std::int64_t ones = 0;
  for (std::size_t i = 0; i < count; ++i) {
    ones = ones * 10 + 1;
  }
  return ones;
}

}  // namespace

// Walks every N-digit tuple in lexicographic order, so the solutions come in
// increasing order. Tuples with a leading zero are neither counted nor
// checked: the walk starts past them.
void SearchAllTuples(TSearchRun& run) {
  run.BeginSearch("Button 1");
  const auto power = static_cast<std::size_t>(run.Power);
  GlobalCombo.Prepare(static_cast<std::uint16_t>(power), DigitObjects, TComboOrder::RepPerms);
  SkipLeadingZeroTuples(GlobalCombo);
  // Read once per digit of every tuple; on a cache line of its own the loop
  // ran about 15% faster in the benchmark.
  alignas(64) const TPowersByObject powers = PowersByObject(run.DigitPowers);
  const std::int64_t excess = Repunit(power - 1);
  const auto& picks = GlobalCombo.Picks;
  std::int64_t loopCount = run.LoopCount;
  while (GlobalCombo.NextArrangement()) {
    const auto leading = static_cast<std::uint32_t>(picks[1]);
    std::int64_t sum = powers[leading];
    ++loopCount;
    if ((loopCount & CheckpointMask) == 0 && run.Checkpoint([&](double elapsed) {
          return LeadingDigitProgress(run, elapsed, static_cast<int>(leading) - 1);
        })) {
      break;
    }
    // Objects are digits plus one: the value read from them exceeds the
    // tuple's value by `excess`.
    std::int64_t objects = leading - 1;
    for (const std::int32_t pick : std::span(picks).subspan(2, power - 1)) {
      const auto object = static_cast<std::uint32_t>(pick);
      sum += powers[object];
      objects = objects * 10 + object;
    }
    if (sum == objects - excess) {
      run.AddSolutionLettingEventsThrough(sum);
    }
  }
  run.LoopCount = loopCount;
  run.EndSearch();
}

}  // namespace varnok
