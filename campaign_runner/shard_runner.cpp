/*
 * Runs a campaign's shards on several threads while the calling thread stores their journals and
 * logs. The threads draw shard numbers from a shared counter, and each works through the tasks its
 * shard's journal lacks. They tell the storing thread what has begun and ended through begun_ and
 * ended_, under one mutex. A stop signal or a failure sets stop_, which the threads watch; once
 * they are joined, a last store writes what is left.
 */
#include "campaign_runner/shard_runner.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "campaign_runner/failure_line.h"
#include "campaign_runner/first_failure.h"
#include "campaign_runner/journal_store.h"
#include "campaign_runner/journalled_run.h"
#include "campaign_runner/log_text.h"
#include "campaign_runner/run_log.h"
#include "campaign_runner/this_machine.h"
#include "cli/stop_signal.h"
#include "power_sums/power_sums.h"
#include "runs/run_journal.h"
#include "runs/search_tasks.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

class TShardsRun {
 public:
  // The request and its folder are held by reference, so both must outlive the run, and Folder
  // must not be null.
  explicit TShardsRun(const TShardRunRequest& request)
      : request_(request),
        folder_(*request.Folder),
        scope_{request.Settings.Base, request.Settings.FixedPower, SearchedTo(request.Settings)},
        tasks_(ListTasks(scope_)),
        described_(DescribeTasks(tasks_)),
        processorLog_(folder_.ProcessorLog(), ProcessorLogHeader),
        jobLog_(folder_.JobLog(), JobLogHeader),
        processorAtLastRow_(ProcessorSecondsSoFar()) {}

  int Run() {
    std::vector<std::thread> threads;
    const unsigned wanted = request_.Cores;
    for (unsigned index = 0; index < wanted; ++index) {
      try {
        threads.emplace_back([this] { RunShardsInTurn(); });
      } catch (const std::system_error&) {
        // The run goes on with the threads it got. Only having none at all is a failure.
        break;
      }
    }
    if (threads.empty()) {
      WriteFailureLine("no thread could be started for the shards");
      return 1;
    }
    if (threads.size() < wanted) {
      WriteFailureLine("only " + std::to_string(threads.size()) + " of " + std::to_string(wanted) +
                       " threads could be started for the shards");
    }
    StoreWhileRunning(threads.size());
    for (std::thread& thread : threads) thread.join();
    // After the joins no thread writes to a journal any more, so this store takes in the last
    // results and each run that ended.
    Store(true);
    return Outcome();
  }

 private:
  struct TShardRun {
    double Start = 0;    // epoch seconds
    double Seconds = 0;  // wall time
    bool Complete = false;
    bool Logged = false;
  };

  // Each thread takes the next shard not taken until none is left or the run stops.
  void RunShardsInTurn() {
    for (;;) {
      // fetch_add answers the value before, so the shards count from 1. The counter may pass the
      // last shard, as each thread draws once more to find that none is left.
      const int shard = nextShard_.fetch_add(1) + 1;
      if (shard > request_.Settings.Shards || stop_.load()) break;
      RunShard(shard);
    }
    // Counted however the thread ends, since StoreWhileRunning waits for this number to reach that
    // of the threads.
    threadsEnded_.fetch_add(1);
  }

  void RunShard(int shard) {
    const TShard cut{shard, request_.Settings.Shards};
    const std::vector<bool> inShard = TasksInShard(described_.Costs, cut);
    TRunJournal::TOpened opened =
        TRunJournal::Open(folder_.Working(shard), JournalSearchOf(scope_, cut, described_),
                          described_, inShard, SteadyClockSeconds);
    if (!opened.Error.empty())
      return Fail(opened.Error, opened.Kind == TFailureKind::MustChange ? 2 : 1);
    // Tasks the journal already holds as finished are not run again, so a stopped shard goes on
    // where it left off.
    std::vector<std::size_t> left;
    for (const std::size_t task : MarkedTasks(inShard)) {
      if (!opened.Finished.contains(task)) left.push_back(task);
    }
    // A shard with nothing left is not entered in begun_, so this run neither stores its journal
    // nor logs it.
    if (left.empty()) return;
    TRunJournal& journal = *opened.Journal;
    {
      const std::lock_guard lock(mutex_);
      // Entered before the search begins, so that the stores made during it find the shard. The
      // start is clock time for the log, while the duration below comes from the steady clock,
      // which setting the system time does not move.
      begun_[shard] = {SecondsSince1970(), 0, false, false};
    }
    const double start = SteadyClockSeconds();
    const bool completed =
        RunIntoJournal(scope_, tasks_, left, 1, stop_, journal, "the shards stopped",
                       [this](const std::string& error) { Fail(error, 1); });
    // The final values and the entry in ended_ are set under one lock, so the storing thread does
    // not see an ended shard without its time.
    const std::lock_guard lock(mutex_);
    TShardRun& run = begun_[shard];
    run.Seconds = SteadyClockSeconds() - start;
    // After a failure anywhere in the run, a shard that ends is logged as not complete.
    run.Complete = completed && failure_.Status() == 0;
    ended_.push_back(shard);
  }

  void Fail(const std::string& error, int status) { failure_.Fail(error, status); }

  // Stores every StoreSeconds until the threads end; a stop signal is passed
  // on to them, and they end at their next check.
  void StoreWhileRunning(std::size_t threads) {
    using namespace std::chrono;
    auto nextStore = steady_clock::now() + duration<double>(request_.StoreSeconds);
    while (threadsEnded_.load() < threads) {
      std::this_thread::sleep_for(milliseconds(100));
      if (StopSignal().load()) stop_.store(true);
      // Once the run is stopping, no further store is made here; the one after the joins does it.
      if (steady_clock::now() < nextStore || stop_.load()) continue;
      Store(false);
      // Counted from the end of the store, so a slow one does not bring on the next at once.
      nextStore = steady_clock::now() + duration<double>(request_.StoreSeconds);
    }
  }

  // Stores each journal of this run that grew since its last store, then the
  // logs; at the end, the processor time however little.
  void Store(bool last) {
    std::map<int, TShardRun> begun;
    std::vector<int> ended;
    {
      // The lock is held only to copy begun_ and to empty ended_, so that the threads do not wait
      // for the compressing and writing. The swap also hands each ended run to the log once.
      const std::lock_guard lock(mutex_);
      begun = begun_;
      ended.swap(ended_);
    }
    for (const auto& [shard, run] : begun) {
      if (!StoreJournal(shard)) return;
    }
    for (const int shard : ended) LogShardRun(shard, begun[shard]);
    const double processor = ProcessorSecondsSoFar();
    // While running, less than a second of processor time is left to add to a later row: 0.4 s now
    // and 0.8 s by the next store give one row of 1.20 if the total then passed 1. The last store
    // takes all from 0.005 s up, the least that two decimals do not round to 0.00.
    if (processor - processorAtLastRow_ >= (last ? 0.005 : 1)) {
      processorLog_.Add(Formatted("%.0f", SecondsSince1970()) + "\t" + request_.Host + "\t" +
                        std::to_string(begun.size()) + "\t" +
                        Formatted("%.2f", processor - processorAtLastRow_));
      processorAtLastRow_ = processor;
    }
    for (const TRunLog* log : {&processorLog_, &jobLog_}) {
      const std::string error = log->Store();
      if (!error.empty()) return Fail(error, 1);
    }
  }

  bool StoreJournal(int shard) {
    const std::string error = journals_.StoreGrown(folder_.Working(shard), folder_.Stored(shard));
    if (!error.empty()) Fail(error + "; the shards stopped", 1);
    return error.empty();
  }

  // A row as GNU parallel's job log has it, the command the one that runs
  // the same shard alone.
  void LogShardRun(int shard, const TShardRun& run) {
    // The shard's number serves as the row's sequence number.
    jobLog_.Add(JobLogRow(shard, request_.Host, run.Start, run.Seconds, run.Complete,
                          "varnok-cli " +
                              SearchWords(request_.Settings.Base, request_.Settings.FixedPower,
                                          request_.Settings.LastWidth) +
                              " --jobs 1 --shard " + std::to_string(shard) + "/" +
                              std::to_string(request_.Settings.Shards) + " --journal part" +
                              std::to_string(shard) + ".journal"));
  }

  int Outcome() const { return failure_.Status(); }

  const TShardRunRequest& request_;
  const TCampaignFolder& folder_;
  // These three must stay in this order: members are initialised as declared, and tasks_ is listed
  // from scope_, described_ from tasks_.
  TSearchScope scope_;
  std::vector<TTask> tasks_;
  TSearchTasks described_;
  std::atomic<bool> stop_{false};  // by a stop signal or a failure
  std::atomic<int> nextShard_{0};
  std::atomic<std::size_t> threadsEnded_{0};
  std::mutex mutex_;  // begun_, ended_
  std::map<int, TShardRun> begun_;
  std::vector<int> ended_;  // shard runs ended since the last store
  // Declared after stop_, which it is given.
  TFirstFailure failure_{stop_};
  TJournalStore journals_;
  // Kept by the storing thread alone.
  TRunLog processorLog_;
  TRunLog jobLog_;
  double processorAtLastRow_;
};

}  // namespace

int RunShards(const TShardRunRequest& request) { return TShardsRun(request).Run(); }

}  // namespace varnok
