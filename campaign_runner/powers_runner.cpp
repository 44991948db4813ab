/*
 * Runs orders on several threads, one order to a thread at a time, and stores what they find. A
 * thread takes up the order's freshest journal, runs the tasks it lacks, stores the journal and,
 * once it is complete, the checked list and the table row. Meanwhile the calling thread wakes at
 * short intervals, passes on a stop signal and stores the running orders' journals and the job
 * log. Both sides share an atomic stop flag, the first failure, and the set of running orders with
 * the job log under one mutex; the table has its own.
 */
#include "campaign_runner/powers_runner.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/first_failure.h"
#include "campaign_runner/journal_store.h"
#include "campaign_runner/journalled_run.h"
#include "campaign_runner/list_check.h"
#include "campaign_runner/log_text.h"
#include "campaign_runner/run_log.h"
#include "campaign_runner/this_machine.h"
#include "cli/stop_signal.h"
#include "power_sums/power_sums.h"
#include "runs/journal_text.h"
#include "runs/run_journal.h"
#include "runs/search_tasks.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

// The processor time that work/powerP.earlier keeps: each line the user and
// system seconds of runs that did not complete the order ("12.345 0").
double EarlierSeconds(const std::string& path) {
  // A file that cannot be read counts as no earlier time.
  const std::string text = LogText(path).value_or("");
  double seconds = 0;
  for (const std::string_view line : TextLines(text)) {
    std::size_t begin = 0;
    while (begin < line.size()) {
      // For "12.345 0" the first field ends at 6 and adds 12.345, the second ends at the line's
      // end, 8, and adds 0; begin is then 9 and the loop is over. A field that is not a number
      // adds 0.
      const std::size_t end = std::min(line.find(' ', begin), line.size());
      seconds += DecimalSeconds(line.substr(begin, end - begin)).value_or(0);
      begin = end + 1;
    }
  }
  return seconds;
}

// One run of a request, used once. It keeps references to the request and its folder, so both must
// outlive it. The threads call into this object and are joined before Run returns.
class TOrdersRun {
 public:
  explicit TOrdersRun(const TPowersRunRequest& request)
      : request_(request),
        folder_(*request.Folder),
        jobLog_(folder_.Campaign().JobLog(), JobLogHeader) {}

  int Run() {
    std::vector<std::thread> threads;
    // No more threads than orders: 8 cores and 3 orders start 3 threads.
    const std::size_t wanted = std::min<std::size_t>(request_.Cores, request_.Orders.size());
    for (std::size_t index = 0; index < wanted; ++index) {
      try {
        threads.emplace_back([this] { RunOrdersInTurn(); });
      } catch (const std::system_error&) {
        // The threads already started take all the orders between them, so the run goes on with
        // fewer; only having none is a failure.
        break;
      }
    }
    if (threads.empty()) {
      WriteFailureLine("no thread could be started for the orders");
      return 1;
    }
    StoreWhileRunning(threads.size());
    for (std::thread& thread : threads) thread.join();
    // Writes the job log's rows added since the last store in the loop, now that no thread can add
    // more.
    Store();
    return failure_.Status();
  }

 private:
  // Each thread takes the next order not taken until none is left or the run stops.
  void RunOrdersInTurn() {
    for (;;) {
      // The atomic step gives an index to one thread only. It may pass the end of the list, where
      // the thread leaves; an order taken after the stop is not begun.
      const std::size_t index = nextOrder_.fetch_add(1);
      if (index >= request_.Orders.size() || stop_.load()) break;
      RunOrder(request_.Orders[index]);
    }
    // Must be reached by each thread, stopped or not, since StoreWhileRunning waits for this
    // count.
    threadsEnded_.fetch_add(1);
  }

  // The order's run: its journal taken up, the tasks it lacks run, the
  // journal stored, and the order stored once complete. Its processor time
  // is kept apart (work/powerP.earlier) until its row holds it, so that a
  // stop or a kill at any step loses none of it.
  void RunOrder(int order) {
    const double start = SecondsSince1970();
    const double wallStart = SteadyClockSeconds();
    // The thread's clock also holds the orders it ran before, so only the difference is this
    // order's: from 100 to 130 seconds is 30, and with 12.345 kept from earlier runs the order has
    // 42.345.
    const double processorStart = ThreadProcessorSecondsSoFar();
    if (!TakeUpJournal(order)) return;
    const std::optional<bool> completed = RunTasksLeft(order);
    if (!completed) return;
    const double seconds =
        ThreadProcessorSecondsSoFar() - processorStart + EarlierSeconds(folder_.Earlier(order));
    // The journal is stored first, complete or not, so a stopped run keeps its finished tasks.
    // After a failure of any order, this one is not stored as complete either.
    const bool whole = StoreJournal(order) && *completed && failure_.Status() == 0;
    // The total is written down before StoreOrder is tried and replaces the earlier figure that it
    // already includes, so nothing is counted twice at the next run.
    const bool stored = KeepEarlierSeconds(order, seconds) && whole && StoreOrder(order, seconds);
    End(order, JobLogRow(order, request_.Host, start, SteadyClockSeconds() - wallStart, stored,
                         "varnok-cli --all --power " + std::to_string(order) +
                             " --jobs 1 --journal power" + std::to_string(order) + ".journal"));
  }

  // Runs the tasks that the order's working journal lacks, recording each:
  // whether every one ended; nullopt when the journal cannot be opened.
  std::optional<bool> RunTasksLeft(int order) {
    const TSearchScope scope = CompleteSearch(PowersBase, order);
    const std::vector<TTask> tasks = ListTasks(scope);
    const TSearchTasks described = DescribeTasks(tasks);
    // Shard 1 of 1, the same cut by which SurveyOrder later judges the journal.
    const std::vector<bool> inShard = TasksInShard(described.Costs, TShard{1, 1});
    TRunJournal::TOpened opened =
        TRunJournal::Open(folder_.Working(order), JournalSearchOf(scope, {1, 1}, described),
                          described, inShard, SteadyClockSeconds);
    if (!opened.Error.empty()) {
      Fail(opened.Error, opened.Kind == TFailureKind::MustChange ? 2 : 1);
      return std::nullopt;
    }
    std::vector<std::size_t> left;
    for (const std::size_t task : MarkedTasks(inShard)) {
      // Tasks the journal already holds are passed over, which is how a stopped order goes on
      // where it ended.
      if (!opened.Finished.contains(task)) left.push_back(task);
    }
    // Only now, with the journal taken up and opened, may the storing thread copy it.
    Begin(order);
    TRunJournal& journal = *opened.Journal;
    return RunIntoJournal(scope, tasks, left, 1, stop_, journal, "the orders stopped",
                          [this](const std::string& error) { Fail(error, 1); });
  }

  // The working journal made the freshest of the order's two.
  bool TakeUpJournal(int order) {
    const TFreshestJournal freshest = FreshestOrderJournal(folder_, order);
    if (!freshest.Error.empty()) {
      Fail(freshest.Error, freshest.Status);
      return false;
    }
    // The working copy is already the one to go on from, and is left untouched.
    if (!freshest.FromStore) return true;
    const std::string error = ReplaceFile(folder_.Working(order), freshest.Text);
    if (!error.empty()) Fail(error, 1);
    return error.empty();
  }

  // Called by the order's own thread at its end and by the storing thread while it runs, with no
  // lock held here, so journals_ has to bear calls from several threads.
  bool StoreJournal(int order) {
    const std::string error = journals_.StoreGrown(folder_.Working(order), folder_.Stored(order));
    if (!error.empty()) Fail(error + "; the orders stopped", 1);
    return error.empty();
  }

  // The whole time goes in the first field and 0 in the second: 42.345 seconds become "42.345 0",
  // which EarlierSeconds reads back as the same sum.
  bool KeepEarlierSeconds(int order, double seconds) {
    const std::string error = ReplaceFile(folder_.Earlier(order), Formatted("%.3f 0\n", seconds));
    if (!error.empty()) Fail(error, 1);
    return error.empty();
  }

  // The order's journal judged complete, its list checked and stored, then its row.
  bool StoreOrder(int order, double seconds) {
    // Judged from the file as written, not from what the run holds in memory.
    const TFileText text = ReadWholeFile(folder_.Working(order));
    if (!text.Contents) return Failed(text.Error, 1);
    const TSurveyRead read =
        SurveyOrder(order, {folder_.Working(order), ParseJournal(*text.Contents)});
    if (!read.Survey) return Failed(OrderWords(order) + read.Error, read.Status);
    if (!read.Survey->Complete()) {
      return Failed(OrderWords(order) + "its journal lacks " +
                        std::to_string(read.Survey->Tasks - read.Survey->Done) +
                        " tasks after its run",
                    1);
    }
    const std::vector<std::string>& numbers = read.Survey->Numbers;
    const std::string list = DecimalListText(numbers);
    // The check reads a file of its own, so a list that fails it never takes the place of the
    // order's list.
    const std::string checked = folder_.Checked(order);
    std::string error = ReplaceFile(checked, list);
    if (!error.empty()) return Failed(error, 1);
    const bool passed = ListPassesCheck(
        request_.Check,
        {"--base", std::to_string(PowersBase), "--power", std::to_string(order), checked});
    std::remove(checked.c_str());
    if (!passed) return Failed(OrderWords(order) + "the list fails digit_power_check", 1);
    error = ReplaceFile(folder_.List(order), list);
    if (!error.empty()) return Failed(OrderWords(order) + error, 1);
    if (!StoreRow(RowOfOrder(order, numbers, 1, read.Survey->LastWidth, seconds))) return false;
    // Removed only once the row holds the time; done sooner, a kill in between would lose it.
    std::remove(folder_.Earlier(order).c_str());
    return true;
  }

  // The table written anew with the row, one order's row at a time.
  bool StoreRow(const TPowerRow& row) {
    // Reading the table and writing it back is one step under the lock. Without it, two orders
    // ending together would both start from the same rows, and the later write would drop the
    // other's row.
    const std::lock_guard lock(tableMutex_);
    const std::optional<std::string> text = LogText(folder_.Table());
    if (!text) return Failed(folder_.Table() + " cannot be read", 1);
    const TPowersTable table = ReadPowersTable(*text, folder_.Table());
    if (!table.Rows) return Failed(table.Error, 2);
    const std::string error = ReplaceFile(folder_.Table(), TableTextWith(*table.Rows, row));
    // Failed answers false, so the whole is true only when the table was written.
    return error.empty() || Failed(OrderWords(row.Order) + error, 1);
  }

  bool Failed(const std::string& error, int status) {
    Fail(error, status);
    return false;
  }

  void Fail(const std::string& error, int status) { failure_.Fail(error, status); }

  void Begin(int order) {
    const std::lock_guard lock(mutex_);
    running_.insert(order);
  }

  // Leaving the running set and adding the row happen under one lock, so Store cannot see the log
  // half changed.
  void End(int order, std::string jobRow) {
    const std::lock_guard lock(mutex_);
    running_.erase(order);
    jobLog_.Add(std::move(jobRow));
  }

  // Stores every StoreSeconds until the threads end; a stop signal is passed
  // on to them, and they end at their next check.
  void StoreWhileRunning(std::size_t threads) {
    using namespace std::chrono;
    auto nextStore = steady_clock::now() + duration<double>(request_.StoreSeconds);
    while (threadsEnded_.load() < threads) {
      // The short sleep lets a stop or the last thread's end be noticed in about a tenth of a
      // second, however long the time between stores.
      std::this_thread::sleep_for(milliseconds(100));
      if (StopSignal().load()) stop_.store(true);
      // Once stopping, no store is made here: each order stores its own journal as it ends.
      if (steady_clock::now() < nextStore || stop_.load()) continue;
      Store();
      // Counted from the end of the store, so a slow one is not followed at once by another.
      nextStore = steady_clock::now() + duration<double>(request_.StoreSeconds);
    }
  }

  // The journals of the orders running, then the job log.
  void Store() {
    std::set<int> running;
    {
      const std::lock_guard lock(mutex_);
      // A copy is taken so that orders can begin and end while the journals are being stored.
      running = running_;
    }
    for (const int order : running) {
      if (!StoreJournal(order)) return;
    }
    const std::lock_guard lock(mutex_);
    const std::string error = jobLog_.Store();
    if (!error.empty()) Fail(error, 1);
  }

  const TPowersRunRequest& request_;
  const TPowersFolder& folder_;
  std::atomic<bool> stop_{false};  // by a stop signal or a failure
  std::atomic<std::size_t> nextOrder_{0};
  std::atomic<std::size_t> threadsEnded_{0};
  // Built on stop_, so it stays declared after it; through it a failure in one order stops the
  // others.
  TFirstFailure failure_{stop_};
  std::mutex mutex_;  // running_, jobLog_
  std::set<int> running_;
  TRunLog jobLog_;
  std::mutex tableMutex_;
  TJournalStore journals_;
};

}  // namespace

TFreshestJournal FreshestOrderJournal(const TPowersFolder& folder, int order) {
  return FreshestJournal(folder.Stored(order), folder.Working(order));
}

int JudgeOrderJournals(const TPowersFolder& folder, const std::vector<int>& orders) {
  for (const int order : orders) {
    TFreshestJournal journal = FreshestOrderJournal(folder, order);
    if (!journal.Error.empty()) {
      WriteFailureLine(journal.Error);
      return journal.Status;
    }
    // An order without any journal text has nothing to judge and will start from the beginning.
    if (journal.Text.empty()) continue;
    const TSurveyRead read = SurveyOrder(order, {journal.Path, ParseJournal(journal.Text)});
    if (!read.Survey) {
      WriteFailureLine(OrderWords(order) + read.Error + "; nothing is written");
      return read.Status;
    }
  }
  return 0;
}

// The temporary lives until Run returns, by which time its threads are joined.
int RunOrders(const TPowersRunRequest& request) { return TOrdersRun(request).Run(); }

}  // namespace varnok
