/*
 * Walks a drawn sample of recorded tasks again and reports how the results compare with the
 * records. The report and the verdict are filled in only after the draw, the walk and the check
 * for unwalked tasks have all succeeded; the processor minutes are set even when the walk was cut
 * short.
 */
#include "campaign_runner/walk_again.h"

#include <utility>

#include "campaign_runner/failure_line.h"
#include "campaign_runner/this_machine.h"
#include "cli/stop_signal.h"
#include "runs/search_tasks.h"

namespace varnok {

int WalkDrawnTasksAgain(std::vector<TParsedJournal> journals, std::size_t count, std::uint64_t seed,
                        unsigned jobs, TWalkAgain& walk) {
  const TDrawnTasks drawn = DrawParsedTasks(std::move(journals), TasksOfJournalSearch, count, seed);
  if (!drawn.Error.empty()) {
    WriteFailureLine("the double-check failed: " + drawn.Error);
    return 1;
  }
  // The process's count includes earlier work, so only the difference belongs to the walk, over
  // all its threads.
  const double before = ProcessorSecondsSoFar();
  const TWalkedAgain walked = WalkDrawnTasks(drawn, jobs, StopSignal());
  walk.ProcessorMinutes = (ProcessorSecondsSoFar() - before) / 60;
  if (!walked.Completed) {
    WriteFailureLine("the double-check did not run to its end (status " +
                     std::to_string(StoppedStatus()) + ")");
    // The failure line has to be written before this call, which ends the program by the signal.
    EndByStopSignal();
    return StoppedStatus();
  }
  const std::string unwalked = UnwalkedTasks(walked, drawn);
  if (!unwalked.empty()) {
    WriteFailureLine("the double-check failed: " + unwalked);
    return 1;
  }
  walk.Report = DoubleCheckHeading(drawn, seed) + "\n";
  for (const auto& [index, line] : walked.Mismatches) walk.Report += line + "\n";
  walk.Report += WalkedAgainSummary(walked) + "\n";
  // A mismatch is a result, not a failure: the answer is still 0, and callers must look at
  // Matched.
  walk.Matched = walked.Mismatches.empty();
  return 0;
}

}  // namespace varnok
