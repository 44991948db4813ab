#include "cli/double_check_run.h"

#include <map>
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

namespace {

// What the walk found, in the lines the double-check prints.
class TDoubleCheck {
 public:
  explicit TDoubleCheck(const TDrawnTasks& drawn) : drawn_(drawn) {}

  // False when a stop signal cut it short.
  bool Run(unsigned jobs) {
    walked_ = WalkDrawnTasks(drawn_, jobs, StopSignal());
    return walked_.Completed;
  }

  void PrintMismatches() const {
    for (const auto& [index, line] : walked_.Mismatches) StandardOutput().WriteLine(line);
  }

  std::string Summary() const { return WalkedAgainSummary(walked_); }

  std::size_t Checked() const { return walked_.Checked; }
  bool Matched() const { return walked_.Mismatches.empty(); }

 private:
  const TDrawnTasks& drawn_;
  TWalkedAgain walked_;
};

}  // namespace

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
  TDoubleCheck check(drawn);
  const bool completed = check.Run(request.Jobs);
  check.PrintMismatches();
  if (!completed) {
    StandardOutput().WriteLine("stopped after " + std::to_string(check.Checked()) + " of " +
                               std::to_string(drawn.Drawn.size()) + " tasks");
    return StoppedStatus();
  }
  // A run that completed has reported every task it was given.
  if (check.Checked() != drawn.Drawn.size()) {
    WriteErrorLine("only " + std::to_string(check.Checked()) + " of the " +
                   std::to_string(drawn.Drawn.size()) + " tasks drawn were walked again");
    return ExitNotComplete;
  }
  StandardOutput().WriteLine(check.Summary());
  return check.Matched() ? ExitFinished : ExitNotComplete;
}

}  // namespace varnok
