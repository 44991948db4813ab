/*
 * Runs one width range of a frontier on a thread of its own while the calling thread watches for a
 * stop signal and stores the growing journal at intervals. TRangeRunner::Run opens the working
 * journal, drops the tasks it already holds, has the rest run, and stores the result as whole or
 * as under way. The threads share stop_, which ends the run early, and failure_, whose status
 * takes precedence in the answer. RunFrontierRange puts a reading of the processor time before and
 * after all this.
 */
#include "campaign_runner/frontier_runner.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <system_error>
#include <thread>

#include <sys/resource.h>

#include "campaign_runner/failure_line.h"
#include "campaign_runner/first_failure.h"
#include "campaign_runner/journal_store.h"
#include "campaign_runner/journalled_run.h"
#include "cli/stop_signal.h"
#include "power_sums/power_sums.h"
#include "runs/run_journal.h"
#include "runs/search_tasks.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

class TRangeRunner {
 public:
  // Folder is dereferenced here, so it must not be null; the request and the folder are kept by
  // reference and have to outlive the runner.
  explicit TRangeRunner(const TRangeRunRequest& request)
      : request_(request),
        folder_(*request.Folder),
        scope_{folder_.Base(), 0, request.Range.Last, request.Range.First},
        tasks_(ListTasks(scope_)) {}

  int Run() {
    const TSearchTasks described = DescribeTasks(tasks_);
    // Shard 1 of 1 is the whole range: a frontier's run is not split.
    const std::vector<bool> inShard = TasksInShard(described.Costs, TShard{1, 1});
    TRunJournal::TOpened opened =
        TRunJournal::Open(Working(), JournalSearchOf(scope_, {1, 1}, described), described, inShard,
                          SteadyClockSeconds);
    if (!opened.Error.empty()) {
      Fail(opened.Error, opened.Kind == TFailureKind::MustChange ? 2 : 1);
      return failure_.Status();
    }
    std::vector<std::size_t> left;
    for (const std::size_t task : MarkedTasks(inShard)) {
      // This is how a stopped run goes on: with tasks 0 to 3 and task 1 in the journal, 0, 2 and 3
      // are left.
      if (!opened.Finished.contains(task)) left.push_back(task);
    }
    bool completed = false;
    if (!RunWhileStoring(left, *opened.Journal, completed)) return failure_.Status();
    // Both conditions count, since a store may have failed while the tasks themselves ran to their
    // end.
    const bool whole = completed && failure_.Status() == 0;
    if (whole) {
      StoreAs(folder_.Stored(request_.Range));
      // The under-way journal goes only after the whole one is stored, so a failed store still
      // leaves the earlier copy.
      if (failure_.Status() == 0) std::remove(folder_.UnderWay(request_.Range).c_str());
    } else {
      StoreAs(folder_.UnderWay(request_.Range));
    }
    // Without this, a run that ended early with neither a failure nor a signal would be answered
    // with StoppedStatus, as if a signal had come.
    if (!whole && failure_.Status() == 0 && !StopSignalled()) {
      Fail(Working() + ": the run ended before its last task", 1);
    }
    if (failure_.Status() != 0) return failure_.Status();
    return whole ? 0 : StoppedStatus();
  }

 private:
  std::string Working() const { return folder_.Working(request_.Range); }

  // The tasks run on a thread of their own, the journal stored under way
  // every StoreSeconds meanwhile; false when no thread could be started.
  bool RunWhileStoring(const std::vector<std::size_t>& left, TRunJournal& journal,
                       bool& completed) {
    // `completed` can be a plain bool because the run's thread writes it and the caller reads it
    // only after join; `ended` is polled while that thread is running, so it is atomic.
    std::atomic<bool> ended{false};
    std::optional<std::thread> run;
    try {
      run.emplace([&] {
        completed =
            RunIntoJournal(scope_, tasks_, left, request_.Jobs, stop_, journal, "the run stopped",
                           [this](const std::string& error) { Fail(error, 1); });
        ended.store(true);
      });
    } catch (const std::system_error&) {
      Fail("no thread could be started for the run", 1);
      return false;
    }
    using namespace std::chrono;
    auto nextStore = steady_clock::now() + duration<double>(request_.StoreSeconds);
    while (!ended.load()) {
      std::this_thread::sleep_for(milliseconds(100));
      if (StopSignal().load()) stop_.store(true);
      // Once stop_ is set no more interval stores are made; the loop just waits for the thread to
      // end, and Run then makes the last store.
      if (steady_clock::now() < nextStore || stop_.load()) continue;
      StoreAs(folder_.UnderWay(request_.Range));
      // Counted from the end of the store, so a store of 5 seconds with StoreSeconds at 300 puts
      // the starts about 305 seconds apart.
      nextStore = steady_clock::now() + duration<double>(request_.StoreSeconds);
    }
    run->join();
    return true;
  }

  void StoreAs(const std::string& stored) {
    const std::string error = journals_.StoreGrown(Working(), stored);
    if (!error.empty()) Fail(error + "; the run stopped", 1);
  }

  void Fail(const std::string& error, int status) { failure_.Fail(error, status); }

  // Members are initialised in the order declared: tasks_ is listed from scope_, scope_ reads
  // folder_, and failure_ is given stop_, so each has to stay below what it uses.
  const TRangeRunRequest& request_;
  const TFrontierFolder& folder_;
  const TSearchScope scope_;
  const std::vector<TTask> tasks_;
  std::atomic<bool> stop_{false};  // by a stop signal or a failure
  TFirstFailure failure_{stop_};
  TJournalStore journals_;
};

}  // namespace

TRangeRun RunFrontierRange(const TRangeRunRequest& request) {
  rusage before{};
  // RUSAGE_SELF counts all threads of the process since it began, so the difference of two
  // readings covers the worker threads and the storing, without what was spent before this run.
  getrusage(RUSAGE_SELF, &before);
  TRangeRun run;
  run.Status = TRangeRunner(request).Run();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  run.UserSeconds = Seconds(after.ru_utime) - Seconds(before.ru_utime);
  run.SystemSeconds = Seconds(after.ru_stime) - Seconds(before.ru_stime);
  return run;
}

}  // namespace varnok
