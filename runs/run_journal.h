#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runs/failure_kind.h"
#include "runs/journal.h"
#include "runs/journal_file.h"
#include "runs/journal_writer.h"
#include "runs/search_tasks.h"
#include "runs/sync_timer.h"

namespace varnok {

// The journal of one run: opened, checked against the run's search, and then
// appended to, one record per finished task, from any thread. Each record is
// on the disk within SyncSeconds and one TimerTick of being written, synced
// by a TSyncTimer, whatever the threads that write are doing; Finish syncs at
// once. When the timer's thread cannot be started, each record is synced as
// it is written.
class TRunJournal {
 public:
  struct TOpened;

  static constexpr double SyncSeconds = 2;
  static constexpr std::chrono::milliseconds TimerTick{500};

  // Opens the journal at path for a run of `search`, whose tasks are `tasks`
  // and whose shard holds the tasks inShard. A new or empty file gets the first
  // record; a journal of this search gives its finished tasks, a torn last
  // record cut off; anything else is refused, and the file left unchanged.
  // A file that this call created and could not make ready is removed.
  static TOpened Open(const std::string& path, const TJournalSearch& search,
                      const TSearchTasks& tasks, const std::vector<bool>& inShard,
                      TJournalWriter::TClock clock);

  // The journal of a run whose records go to sink (the file Open opened, or
  // a recorder in the tests), once MakeReadyForRecords has made it ready;
  // each task record names recordVersion, when it is not empty, and carries
  // as much of its walk's fingerprint as the journal's format has room for
  // (see FingerprintInFormat).
  TRunJournal(std::string path, std::unique_ptr<TJournalSink> sink, const TSearchTasks& tasks,
              std::string recordVersion, int format, TJournalWriter::TClock clock);

  // Records a finished task, with the fingerprint of its walk's trace as
  // the journal's format holds it; false when the record cannot be written.
  bool Record(std::size_t task, const std::vector<std::string>& numbers, const TWalkTrace& trace);
  // Syncs the journal to the disk.
  bool Finish();
  // The system's error number once the journal failed.
  int Error() const { return writer_.Error(); }

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::unique_ptr<TJournalSink> sink_;
  const TSearchTasks& tasks_;
  std::string recordVersion_;  // the version each task record names, empty for none
  int format_;                 // of the journal, which its task records follow
  TJournalWriter writer_;
  std::optional<TSyncTimer> timer_;  // last: it stops before the writer goes
};

struct TRunJournal::TOpened {
  std::unique_ptr<TRunJournal> Journal;  // null when Error is set
  TFinishedTasks Finished;
  std::string Error;  // one line, naming the file
  TFailureKind Kind = TFailureKind::TryAgain;
};

// Makes a journal that holds contents ready for the records of a run of
// `search`: a new one gets its first record, synced before any task runs; a
// torn last record is cut off. False when the sink fails.
bool MakeReadyForRecords(TJournalSink& sink, const TJournalContents& contents,
                         const TJournalSearch& search);

// The version a task record of a run of `run` names in a journal begun as
// `journal`: the run's, when the format has room for it and it is not the
// first record's; empty otherwise.
std::string RecordVersion(const TJournalSearch& journal, const TJournalSearch& run);

}  // namespace varnok
