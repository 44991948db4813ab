#include "cli/double_check_run.h"

#include <string>
#include <vector>

#include "cli/checked_output.h"
#include "cli/error_line.h"
#include "cli/exit_codes.h"
#include "cli/journal_texts.h"
#include "cli/stop_signal.h"
#include "power_sums/power_sums.h"
#include "runs/double_check.h"

namespace varnok {

int RunDoubleCheck(const TDoubleCheckRequest& request) {
  int failure = ExitFinished;
  const auto journals = ReadJournalTexts(request.Journals, failure);
  if (!journals) return failure;
  const std::uint64_t seed = request.Seed ? *request.Seed : RandomSeed();
  const TDrawnTasks drawn = DrawRecordedTasks(*journals, TasksOfJournalSearch, request.Tasks, seed);
  if (!drawn.Error.empty()) {
    WriteErrorLine(drawn.Error);
    return ExitUsageError;
  }
  StandardOutput().WriteLine(DoubleCheckHeading(drawn, seed));
  const TWalkedAgain walked = WalkDrawnTasks(drawn, request.Jobs, StopSignal());
  for (const auto& [index, line] : walked.Mismatches) StandardOutput().WriteLine(line);
  if (!walked.Completed) {
    StandardOutput().WriteLine("stopped after " + std::to_string(walked.Checked) + " of " +
                               std::to_string(drawn.Drawn.size()) + " tasks");
    return StoppedStatus();
  }
  const std::string unwalked = UnwalkedTasks(walked, drawn);
  if (!unwalked.empty()) {
    WriteErrorLine(unwalked);
    return ExitNotComplete;
  }
  StandardOutput().WriteLine(WalkedAgainSummary(walked));
  return walked.Mismatches.empty() ? ExitFinished : ExitNotComplete;
}

}  // namespace varnok
