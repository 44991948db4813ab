#include "cli/all_widths_run.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/checked_output.h"
#include "cli/error_line.h"
#include "cli/exit_codes.h"
#include "cli/number_lines.h"
#include "cli/progress_ticker.h"
#include "cli/status_line.h"
#include "cli/stop_signal.h"
#include "cli/task_progress.h"
#include "cli/width_tally.h"
#include "power_sums/power_sums.h"
#include "runs/run_journal.h"
#include "runs/search_tasks.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

// The numbers in decimal, or in base-`digitsBase` digits.
// Stops the search once the numbers can no longer be written.
void PrintNumbers(const std::vector<std::string>& numbers, int digitsBase) {
  TCheckedOutput& output = StandardOutput();
  WriteNumberLines(output, numbers, digitsBase);
  if (output.Failed()) RequestStop();
}

std::vector<std::size_t> NotFinished(const std::vector<std::size_t>& selected,
                                     const TFinishedTasks& finished) {
  std::vector<std::size_t> left;
  for (const std::size_t task : selected) {
    if (!finished.contains(task)) left.push_back(task);
  }
  return left;
}

double CostOf(const std::vector<std::size_t>& selected, const TSearchTasks& tasks) {
  double cost = 0;
  for (const std::size_t task : selected) cost += tasks.Costs[task];
  return cost;
}

// "; shard 2 of 4: 140 of 560 tasks", "; 30 of 560 tasks from the journal".
std::string TasksText(const TAllWidthsRequest& request, std::size_t selected, std::size_t all,
                      std::size_t journalled) {
  std::string text;
  const std::string ofAll = " of " + std::to_string(all) + " tasks";
  if (request.Shard.Count > 1) {
    text += "; shard " + std::to_string(request.Shard.Index) + " of " +
            std::to_string(request.Shard.Count) + ": " + std::to_string(selected) + ofAll;
  }
  if (journalled > 0) text += "; " + std::to_string(journalled) + ofAll + " from the journal";
  return text;
}

// One run: the tasks of the shard, those a journal holds first, the others
// run on the threads; the widths printed as they are through.
class TAllWidthsRun {
 public:
  TAllWidthsRun(const TAllWidthsRequest& request, const TNumberSeparators& separators)
      : request_(request),
        separators_(separators),
        start_(SteadyClockSeconds()),
        tasks_(ListTasks(request.Scope)),
        described_(DescribeTasks(tasks_)),
        inShard_(TasksInShard(described_.Costs, request.Shard)),
        selected_(MarkedTasks(inShard_)),
        status_(stderr, request.Progress),
        tally_(request.Scope) {}

  int Run() {
    int failure = ExitFinished;
    if (!ShardsFit(failure)) return failure;
    if (!request_.Journal.empty() && !OpenJournal(failure)) return failure;
    TWidthReports reports(request_.Scope.FirstWidth, request_.Scope.LastWidth, tasks_, selected_);
    TTaskProgress progress(
        status_, SteadyClockSeconds, selected_.size(), CostOf(selected_, described_), separators_,
        status_.InPlace() ? TTaskProgress::TerminalInterval : TTaskProgress::LogInterval);
    TakeJournalledTasks(reports, progress);
    TRunningWork running;
    progress.WatchRunningTasks([&running] { return running.CostDone(); });
    const auto onWidth = [this](int width, const std::vector<std::string>& numbers) {
      tally_.AddWidth(width, numbers.size());
      if (numbers.empty()) return;
      // The progress line makes way for the numbers when both go to the terminal.
      if (stdoutIsTerminal_) status_.Hide();
      PrintNumbers(numbers, request_.Digits ? request_.Scope.Base : 10);
      if (stdoutIsTerminal_) status_.Restore();
    };
    reports.ReportReady(StopSignal(), onWidth);
    // On any of the run's threads, one task at a time, and beside the ticks.
    const auto onTask = [&](std::size_t task, const std::vector<std::string>& numbers,
                            const TWalkTrace& trace) {
      const std::lock_guard lock(screen_);
      if (journal_ && !journal_->Record(task, numbers, trace)) return FailJournal();
      reports.AddTask(task, numbers);
      reports.ReportReady(StopSignal(), onWidth);
      progress.TaskFinished(described_.Costs[task], numbers.size());
    };
    const std::vector<std::size_t> left = NotFinished(selected_, finished_);
    TRunOutcome outcome;
    {
      // Where progress is shown, it moves every second with the running
      // tasks' work; the ticks end before the summary is written.
      std::optional<TProgressTicker> ticker;
      if (status_.ShowsProgress()) {
        ticker.emplace(std::chrono::seconds(1), [&] {
          const std::lock_guard lock(screen_);
          progress.Refresh();
        });
      }
      outcome =
          RunTasks(request_.Scope, tasks_, left, request_.Jobs, StopSignal(), onTask, &running);
    }
    if (journal_ && journalError_.empty() && !journal_->Finish()) FailJournal();
    return Finish(outcome);
  }

 private:
  // The tasks the journal holds count as done, and their numbers as found.
  void TakeJournalledTasks(TWidthReports& reports, TTaskProgress& progress) const {
    for (const auto& [task, numbers] : finished_) {
      reports.AddTask(task, numbers);
      progress.CountEarlierTasks(1, numbers.size(), described_.Costs[task]);
    }
  }

  // A search is cut into no more shards than it has tasks, so that each shard
  // has one and its journal is one that a later run reads; false, with the
  // exit status in failure, when there are more.
  bool ShardsFit(int& failure) const {
    if (static_cast<std::size_t>(request_.Shard.Count) <= tasks_.size()) return true;
    WriteErrorLine("--shard " + std::to_string(request_.Shard.Index) + "/" +
                   std::to_string(request_.Shard.Count) + ": the search has only " +
                   std::to_string(tasks_.size()) + " tasks, fewer than its shards");
    failure = ExitUsageError;
    return false;
  }

  // False, with the exit status in failure, when the journal cannot be used.
  bool OpenJournal(int& failure) {
    TRunJournal::TOpened opened = TRunJournal::Open(
        request_.Journal, JournalSearchOf(request_.Scope, request_.Shard, described_), described_,
        inShard_, SteadyClockSeconds);
    if (!opened.Error.empty()) {
      WriteErrorLine(opened.Error);
      failure = ExitStatusOf(opened.Kind);
      return false;
    }
    journal_ = std::move(opened.Journal);
    finished_ = std::move(opened.Finished);
    return true;
  }

  void FailJournal() {
    journalError_ = std::strerror(journal_->Error());
    RequestStop();
  }

  // A run that failed to write its numbers or its journal prints only the
  // error line: a summary would tell of a stop that no one asked for.
  int Finish(const TRunOutcome& outcome) {
    if (!journalError_.empty()) {
      status_.Hide();
      WriteErrorLine(journal_->Path() + ": cannot write the journal: " + journalError_ +
                     "; the search stopped");
      return ExitNotComplete;
    }
    if (StandardOutput().Failed()) {
      status_.Hide();  // the caller tells why
    } else {
      WriteSummary(outcome);
    }
    // A search stopped because its numbers could not be written is no stop signal.
    return outcome.Completed || !StopSignalled() ? ExitFinished : StoppedStatus();
  }

  void WriteSummary(const TRunOutcome& outcome) {
    const double elapsed = SteadyClockSeconds() - start_;
    status_.Finish(tally_.Summary(elapsed, separators_) +
                   TasksText(request_, selected_.size(), tasks_.size(), finished_.size()));
    if (outcome.ThreadsUsed < outcome.ThreadsWanted) {
      WriteErrorLine("only " + std::to_string(outcome.ThreadsUsed) + " of " +
                     std::to_string(outcome.ThreadsWanted) + " threads could be started");
    }
  }

  const TAllWidthsRequest& request_;
  const TNumberSeparators& separators_;
  double start_;
  std::vector<TTask> tasks_;
  TSearchTasks described_;
  std::vector<bool> inShard_;  // by task
  std::vector<std::size_t> selected_;
  TStatusLine status_;
  std::mutex screen_;  // the progress, the status line and the numbers, while tasks run
  bool stdoutIsTerminal_ = isatty(fileno(stdout)) != 0;
  TWidthTally tally_;
  std::unique_ptr<TRunJournal> journal_;
  TFinishedTasks finished_;
  std::string journalError_;  // why the journal failed, empty while it works
};

}  // namespace

int RunAllWidths(const TAllWidthsRequest& request, const TNumberSeparators& separators) {
  return TAllWidthsRun(request, separators).Run();
}

}  // namespace varnok
