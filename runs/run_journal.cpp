#include "runs/run_journal.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

namespace varnok {

TRunJournal::TRunJournal(std::string path, std::unique_ptr<TJournalFile> file,
                         const TSearchTasks& tasks, TJournalWriter::TClock clock)
    : path_(std::move(path)),
      file_(std::move(file)),
      tasks_(tasks),
      writer_(*file_, std::move(clock)) {}

TRunJournal::TOpened TRunJournal::Open(const std::string& path, const TJournalSearch& search,
                                       const TSearchTasks& tasks, const std::vector<bool>& inShard,
                                       TJournalWriter::TClock clock) {
  TOpened opened;
  TJournalFile::TOpened file = TJournalFile::Open(path);
  if (!file.Error.empty()) {
    opened.Error = std::move(file.Error);
    return opened;
  }
  const TJournalContents contents = ParseJournal(file.Contents);
  opened.Error = ResumeProblem(contents, search, path);
  if (!opened.Error.empty()) return opened;
  TCheckedTasks checked = CheckTaskRecords(contents.Tasks, tasks.Keys, inShard);
  if (!checked.Error.empty()) {
    opened.Error = path + ": " + checked.Error + "; the journal is left as it is";
    return opened;
  }
  const bool ready = contents.State == TJournalState::Empty
                         ? file.File->Append(SearchRecord(search)) && file.File->Sync()
                         : !contents.TornLastRecord || file.File->CutTo(contents.WholeLength);
  if (!ready) {
    opened.Error = path + ": cannot write the journal: " + std::strerror(errno);
    return opened;
  }
  opened.Finished = std::move(checked.Finished);
  opened.Journal.reset(new TRunJournal(path, std::move(file.File), tasks, std::move(clock)));
  return opened;
}

bool TRunJournal::Record(std::size_t task, const std::vector<std::string>& numbers) {
  return writer_.Write(TaskRecord({task, tasks_.Keys[task], numbers}));
}

bool TRunJournal::Finish() { return writer_.Finish(); }

}  // namespace varnok
