#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "combinatorics/combo_set.h"
#include "numeric/integer_power.h"
#include "search/methods.h"
#include "search/multiset_check.h"
#include "search/progress_text.h"
#include "search/run_frame.h"
#include "search/text_format.h"

namespace varnok {

namespace {

// A checkpoint falls on every multiple of 2^16 multisets examined.
constexpr std::int64_t CheckpointMask = (std::int64_t{1} << 16) - 1;

// No events are let through at a solution of this method.
void ReportSolution(TSearchRun& run, std::int64_t solution) {
  run.AddSolution("Solution: " + FormatDecimal(solution));
}

bool IsSolution(const TDigitsObj& digits, int k, std::int64_t sum, std::int32_t power) {
  return SignaturesAgree(digits, k, sum) && DoubleCheckSum(sum, power) == sum;
}

// One pass over the multisets of k digits. A stop request ends this pass only;
// LoopCount runs on from the pass before.
void SearchPass(TSearchRun& run, int k) {
  run.LowerBound = IntegerPower(10, k - 1);
  GlobalCombo.Prepare(static_cast<std::uint16_t>(k), DigitObjects, TComboOrder::RepCombos);
  const std::array<std::int64_t, 10> powers = run.DigitPowers;
  const std::int64_t lowerBound = run.LowerBound;
  const auto& picks = GlobalCombo.Picks;
  std::int64_t loopCount = run.LoopCount;
  while (GlobalCombo.NextArrangement()) {
    TDigitsObj digits;
    digits.Digits[0] = static_cast<std::uint8_t>(picks[1] - 1);
    std::int64_t sum = powers[digits.Digits[0]];
    ++loopCount;
    if ((loopCount & CheckpointMask) == 0 && run.Checkpoint([&](double elapsed) {
          return LeadingDigitProgress(run, elapsed, picks[1] - 1);
        })) {
      break;
    }
    for (std::size_t j = 1; j < static_cast<std::size_t>(k); ++j) {
      digits.Digits[j] = static_cast<std::uint8_t>(picks[j + 1] - 1);
      sum += powers[digits.Digits[j]];
    }
    if (sum >= lowerBound && IsSolution(digits, k, sum, run.Power)) {
      ReportSolution(run, sum);
    }
  }
  run.LoopCount = loopCount;
}

}  // namespace

// Two passes, over the multisets of N - 1 and of N digits; a sum is a
// solution when its own digits are the multiset it came from.
void SearchMultisets(TSearchRun& run) {
  run.BeginSearch("Method 3");
  for (int k = run.Power - 1; k <= run.Power; ++k) {
    if (k > 1) {
      SearchPass(run, k);
    }
  }
  run.EndSearch();
  run.View().SetExplainButtonVisible(true);
}

}  // namespace varnok
