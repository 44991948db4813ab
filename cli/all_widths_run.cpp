#include "cli/all_widths_run.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/exit_codes.h"
#include "cli/status_line.h"
#include "cli/stop_signal.h"
#include "cli/stream_text.h"
#include "cli/width_tally.h"
#include "power_sums/power_sums.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

void PrintNumbers(const std::vector<std::string>& numbers) {
  for (const std::string& number : numbers) {
    WriteLine(stdout, number);
  }
  std::fflush(stdout);
}

}  // namespace

int RunAllWidths(int maxWidth, unsigned jobs, const TNumberSeparators& separators) {
  const double start = SteadyClockSeconds();
  const auto elapsed = [start] { return SteadyClockSeconds() - start; };
  TStatusLine status(stderr);
  TWidthTally tally(maxWidth);
  status.Show(tally.ProgressText(0, separators));

  const auto onWidth = [&](int width, const std::vector<std::string>& numbers) {
    status.Hide();
    PrintNumbers(numbers);
    tally.AddWidth(width, numbers.size());
    status.Show(tally.ProgressText(elapsed(), separators));
  };
  const TSearchSpec spec{10, 0, maxWidth};
  const TRunOutcome outcome = FindPowerSums(spec, jobs, StopSignal(), onWidth);

  status.Finish(tally.Summary(elapsed(), separators));
  if (outcome.ThreadsUsed < outcome.ThreadsWanted) {
    WriteLine(stderr, "varnok-cli: only " + std::to_string(outcome.ThreadsUsed) + " of " +
                          std::to_string(outcome.ThreadsWanted) + " threads could be started");
  }
  return outcome.Completed ? ExitFinished : ExitInterrupted;
}

}  // namespace varnok
