#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/frontier_listing.h"
#include "campaign_runner/frontier_runner.h"
#include "campaign_runner/frontier_store.h"
#include "campaign_runner/list_check.h"
#include "campaign_runner/lowest_priority.h"
#include "campaign_runner/run_log.h"
#include "campaign_runner/run_start.h"
#include "campaign_runner/this_machine.h"
#include "cli/stop_signal.h"
#include "power_sums/power_sums.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

std::string BaseWords(const TFrontierFolder& folder) {
  return "base " + std::to_string(folder.Base());
}

// The state of the stored whole journals, nullopt with `status` set once
// the failure is written.
std::optional<TFrontierState> Judged(const TFrontierFolder& folder, int& status) {
  TFrontierJudgement judgement = JudgeStoredRanges(folder);
  status = judgement.Status;
  return std::move(judgement.State);
}

// The range of a working journal whose run was stopped, the first of them.
std::optional<TWidthRange> StoppedRange(const TFrontierFolder& folder) {
  for (const TWidthRange& range : folder.WorkingRanges()) {
    if (!RangeIsWhole(folder, range)) return range;
  }
  return std::nullopt;
}

// The range the run goes on with: a stopped one, else the widths past the
// widest searched whole to `to`; nullopt when none is left to run.
std::optional<TWidthRange> RangeToRun(const TFrontierFolder& folder, const TFrontierState& state,
                                      std::optional<int> to) {
  if (const std::optional<TWidthRange> stopped = StoppedRange(folder)) {
    std::printf("frontier: %s: the run of widths %d to %d goes on where it stopped\n",
                BaseWords(folder).c_str(), stopped->First, stopped->Last);
    std::fflush(stdout);  // told before the run, which may take hours
    return stopped;
  }
  const int from = state.Searched + 1;
  if (to.value_or(from) < from || state.Searched == state.Bound) {
    std::printf("frontier: %s is searched whole to width %d already\n", BaseWords(folder).c_str(),
                state.Searched);
    return std::nullopt;
  }
  return TWidthRange{from, to.value_or(from)};
}

// Runs the range and logs it in processor-time.tsv: the run's status.
int RunAndLog(const TFrontierFolder& folder, const TWidthRange& range, unsigned jobs,
              double storeSeconds) {
  TFrontierRun row{UtcNow("%Y-%m-%dT%H:%M:%SZ"), ShortHostName(), range.First, range.Last};
  const double start = SteadyClockSeconds();
  const TRangeRun run = RunFrontierRange({&folder, range, jobs, storeSeconds});
  row.Status = run.Status;
  row.WallSeconds = SteadyClockSeconds() - start;
  row.UserSeconds = run.UserSeconds;
  row.SystemSeconds = run.SystemSeconds;
  TRunLog log(folder.ProcessorLog(), FrontierLogHeader);
  log.Add(FrontierLogRow(row));
  const std::string error = log.Store();
  if (!error.empty()) WriteFailureLine(error);
  return run.Status != 0 || error.empty() ? run.Status : 1;
}

// The lists and README of the stored whole journals, judged again.
int StoreJudgedLists(const TFrontierFolder& folder, const std::string& check) {
  int status = 0;
  const std::optional<TFrontierState> state = Judged(folder, status);
  return state ? StoreLists(folder, *state, check) : status;
}

// The run (`run`) or the store alone of a frontier: see RunFrontier.
int RunOrStore(const TFrontierRequest& request, bool run) {
  InstallStopSignalHandler();
  const std::optional<double> storeSeconds = StoreSeconds();
  if (!storeSeconds) return 2;
  const std::optional<std::string> check = CheckProgram();
  if (!check) return 2;
  const TFrontierFolder folder(request.Campaigns, request.Base);
  const int bound = CompletenessBound(request.Base, 0);
  if (request.To && *request.To > bound) {
    WriteFailureLine(BaseWords(folder) + " has no width " + std::to_string(*request.To) +
                     ": its bound is " + std::to_string(bound));
    return 2;
  }
  int status = 0;
  std::optional<TFrontierState> state = Judged(folder, status);
  if (!state) return status;
  const TFrontierLock lock(folder);
  if (!lock.Held()) return 1;
  status = BringJournalsTogether(folder);
  if (status == 0 && run) state = Judged(folder, status);
  if (status != 0 || !state) return status;
  int runStatus = 0;
  if (run) {
    const std::optional<TWidthRange> range = RangeToRun(folder, *state, request.To);
    if (std::fflush(stdout) != 0) return 1;
    if (range) {
      TakeTheLowestPriority();
      runStatus = RunAndLog(folder, *range, request.Jobs, *storeSeconds);
    }
  }
  status = StoreJudgedLists(folder, *check);
  if (StopSignalled()) return EndByTheStop("the journal of the run is stored as under way");
  return runStatus != 0 ? runStatus : status;
}

}  // namespace

int RunFrontier(const TFrontierRequest& request) { return RunOrStore(request, true); }

int StoreFrontier(const TFrontierRequest& request) { return RunOrStore(request, false); }

int WidenFrontiers(const TFrontierRequest& request, long long budgetSeconds) {
  for (;;) {
    const std::optional<std::string> chosen =
        FrontierToWiden(FrontiersBelowBound(request.Campaigns), budgetSeconds);
    if (!chosen) {
      std::printf("frontier: every frontier has had its core-hours\n");
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    TFrontierRequest next = request;
    next.Base = std::atoi(chosen->c_str() + 4);
    next.To = std::nullopt;
    if (const int status = RunFrontier(next); status != 0) return status;
  }
}

}  // namespace varnok
