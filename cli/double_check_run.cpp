#include "cli/double_check_run.h"

#include <map>
#include <random>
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

std::uint64_t RandomSeed() {
  std::random_device device;
  const std::uint64_t high = device();
  return ((high << 32) | device()) >> 1;  // 63 bits, as --seed takes them
}

std::string SearchText(const TJournalSearch& search) {
  return "base " + std::to_string(search.Base) + ", power = " +
         (search.FixedPower == 0 ? std::string("width") : std::to_string(search.FixedPower)) +
         ", widths " + WidthsText(search);
}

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

  std::string Summary() const {
    const std::string checked = std::to_string(walked_.Checked);
    if (!walked_.Mismatches.empty()) {
      return std::to_string(walked_.Mismatches.size()) + " of " + checked +
             " tasks walked again do not match their records";
    }
    return checked + " tasks walked again match their records, " +
           std::to_string(walked_.ByFingerprint) + " of them by the fingerprint of their walk too";
  }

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
  StandardOutput().WriteLine(
      "double-check of " + SearchText(drawn.Search) + ": " + std::to_string(drawn.Drawn.size()) +
      " of " + std::to_string(drawn.Recorded) + " recorded tasks, seed " + std::to_string(seed));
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
