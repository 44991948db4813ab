#pragma once

#include <condition_variable>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runs/journal.h"
#include "runs/journal_file.h"
#include "runs/journal_writer.h"
#include "runs/search_tasks.h"

namespace varnok {

// The journal of one run: opened, checked against the run's search, and then
// appended to, one record per finished task. A timer thread syncs the records
// to the disk every few seconds; when it cannot be started, each record is
// synced as it is written.
class TRunJournal {
 public:
  struct TOpened;

  // Opens the journal at path for a run of `search`, whose tasks are `tasks`
  // and whose shard holds the tasks inShard. A new or empty file gets the first
  // record; a journal of this search gives its finished tasks, a torn last
  // record cut off; anything else is refused, and the file left unchanged.
  static TOpened Open(const std::string& path, const TJournalSearch& search,
                      const TSearchTasks& tasks, const std::vector<bool>& inShard,
                      TJournalWriter::TClock clock);

  // Records a finished task; false when the record cannot be written.
  bool Record(std::size_t task, const std::vector<std::string>& numbers);
  // Syncs the journal to the disk.
  bool Finish();
  // The system's error number once the journal failed.
  int Error() const { return writer_.Error(); }

  const std::string& Path() const { return path_; }

 private:
  TRunJournal(std::string path, std::unique_ptr<TJournalFile> file, const TSearchTasks& tasks,
              TJournalWriter::TClock clock);

  std::string path_;
  std::unique_ptr<TJournalFile> file_;
  const TSearchTasks& tasks_;
  void StartTimer();

  TJournalWriter writer_;
  std::condition_variable_any timerWake_;
  std::jthread timer_;  // last: it stops and is joined before the writer goes
};

struct TRunJournal::TOpened {
  std::unique_ptr<TRunJournal> Journal;  // null when Error is set
  TFinishedTasks Finished;
  std::string Error;  // one line, naming the file
};

}  // namespace varnok
