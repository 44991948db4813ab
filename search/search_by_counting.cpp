#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "search/methods.h"
#include "search/progress_text.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

// A checkpoint falls on every candidate that is a multiple of 2^20.
constexpr std::int64_t CheckpointMask = (std::int64_t{1} << 20) - 1;

// The candidates are positive: unsigned division by 10 is a multiply and a
// shift, where signed division needs a correction for negative values (the
// whole run took about 1.3 times as long with it).
std::int64_t DigitPowerSum(std::uint64_t number, const std::array<std::int64_t, 10>& powers) {
  std::int64_t sum = 0;
  do {
    sum += powers[number % 10];
    number /= 10;
  } while (number != 0);
  return sum;
}

}  // namespace

// Counts from just above 10^(N-2) to 10^N - 1, so that the solutions with
// N - 1 digits are found too. The candidate at a checkpoint that stops the
// run is not examined.
void SearchByCounting(TSearchRun& run) {
  run.BeginSearch("Method 2");
  const std::array<std::int64_t, 10> powers = run.DigitPowers;
  const std::int64_t last = 10 * run.LowerBound - 1;
  std::int64_t candidate = run.LowerBound / 10;
  while (candidate < last) {
    ++candidate;
    if ((candidate & CheckpointMask) == 0 && run.Checkpoint([&](double elapsed) {
          return CandidateProgress(run, elapsed, candidate);
        })) {
      break;
    }
    if (DigitPowerSum(static_cast<std::uint64_t>(candidate), powers) == candidate) {
      run.AddSolutionLettingEventsThrough(candidate);
    }
  }
  run.EndSearch();
}

}  // namespace varnok
