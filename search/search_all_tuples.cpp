#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "combinatorics/combo_set.h"
#include "search/methods.h"
#include "search/run_frame.h"
#include "search/text_format.h"

namespace varnok {

namespace {

// A checkpoint falls on every multiple of 2^16 tuples counted.
constexpr std::int64_t CheckpointMask = (std::int64_t{1} << 16) - 1;
constexpr std::uint16_t DigitObjects = 10;

bool CheckpointStops(TSearchRun& run, int leadingDigit) {
  return run.Checkpoint(run.ElapsedText() + " seconds, checking  " + FormatDecimal(leadingDigit) +
                        run.XTail);
}

void ReportSolution(TSearchRun& run, std::int64_t solution) {
  run.View().AppendResult(FormatDecimal(solution));
  run.View().LetEventsThrough();
  ++run.SolutionCount;
}

}  // namespace

// Walks every N-digit tuple in lexicographic order, so the solutions come in
// increasing order. Tuples with a leading zero are dropped before they are
// counted.
void SearchAllTuples(TSearchRun& run) {
  run.BeginSearch("Button 1");
  const auto power = static_cast<std::size_t>(run.Power);
  GlobalCombo.Prepare(static_cast<std::uint16_t>(power), DigitObjects, TComboOrder::RepPerms);
  const std::array<std::int64_t, 10> powers = run.DigitPowers;
  const auto& picks = GlobalCombo.Picks;
  std::int64_t loopCount = run.LoopCount;
  while (GlobalCombo.NextArrangement()) {
    const int leading = picks[1] - 1;
    std::int64_t sum = powers[static_cast<std::size_t>(leading)];
    if (sum <= 0) {
      continue;
    }
    ++loopCount;
    if ((loopCount & CheckpointMask) == 0 && CheckpointStops(run, leading)) {
      break;
    }
    std::int64_t value = leading;
    for (std::size_t i = 2; i <= power; ++i) {
      const int digit = picks[i] - 1;
      sum += powers[static_cast<std::size_t>(digit)];
      value = value * 10 + digit;
    }
    if (sum == value) {
      ReportSolution(run, value);
    }
  }
  run.LoopCount = loopCount;
  run.EndSearch();
}

}  // namespace varnok
