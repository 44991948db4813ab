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

std::string TaskText(const TRecordedTask& task, const TJournalSearch& search) {
  return "task " + std::to_string(task.Record.Index) + " (" + task.Record.Key + ") of shard " +
         std::to_string(task.Shard) + "/" + std::to_string(search.ShardCount) + ", in " + task.Path;
}

// The drawn tasks walked again, each compared with its record as it ends.
class TDoubleCheck {
 public:
  explicit TDoubleCheck(const TDrawnTasks& drawn) : drawn_(drawn) {
    for (std::size_t place = 0; place < drawn.Drawn.size(); ++place) {
      placeOf_.emplace(drawn.Drawn[place].Record.Index, place);
      selected_.push_back(drawn.Drawn[place].Record.Index);
    }
  }

  // False when a stop signal cut it short.
  bool Run(unsigned jobs) {
    const TSearchScope scope{drawn_.Search.Base, drawn_.Search.FixedPower, drawn_.Search.LastWidth,
                             drawn_.Search.FirstWidth};
    const auto onTask = [this](std::size_t index, const std::vector<std::string>& numbers,
                               std::uint64_t choices) { Compare(index, numbers, choices); };
    return RunTasks(scope, ListTasks(scope), selected_, jobs, StopSignal(), onTask).Completed;
  }

  void PrintMismatches() const {
    for (const auto& [index, line] : mismatches_) StandardOutput().WriteLine(line);
  }

  std::string Summary() const {
    const std::string checked = std::to_string(checked_);
    if (!mismatches_.empty()) {
      return std::to_string(mismatches_.size()) + " of " + checked +
             " tasks walked again do not match their records";
    }
    return checked + " tasks walked again match their records, " + std::to_string(byFingerprint_) +
           " of them by the fingerprint of their walk too";
  }

  std::size_t Checked() const { return checked_; }
  bool Matched() const { return mismatches_.empty(); }

 private:
  void Compare(std::size_t index, const std::vector<std::string>& numbers, std::uint64_t choices) {
    const TRecordedTask& task = drawn_.Drawn[placeOf_.at(index)];
    const TWalkFingerprint walk{WalkVersion, choices};
    const std::string mismatch = RecordMismatch(task.Record, numbers, walk);
    if (!mismatch.empty())
      mismatches_.emplace(index, TaskText(task, drawn_.Search) + ": " + mismatch);
    if (ComparesFingerprint(task.Record, walk)) ++byFingerprint_;
    ++checked_;
  }

  const TDrawnTasks& drawn_;
  std::map<std::size_t, std::size_t> placeOf_;  // task index → place in the draw
  std::vector<std::size_t> selected_;
  std::map<std::size_t, std::string> mismatches_;  // by task index
  std::size_t checked_ = 0;
  std::size_t byFingerprint_ = 0;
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
