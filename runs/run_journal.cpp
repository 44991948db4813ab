#include "runs/run_journal.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace varnok {

bool MakeReadyForRecords(TJournalSink& sink, const TJournalContents& contents,
                         const TJournalSearch& search) {
  if (contents.State == TJournalState::Empty) {
    return sink.Append(SearchRecord(search)) && sink.Sync();
  }
  return !contents.TornLastRecord || sink.CutTo(contents.WholeLength);
}

std::string RecordVersion(const TJournalSearch& journal, const TJournalSearch& run) {
  const bool roomForIt = journal.FormatVersion >= 2;
  return roomForIt && journal.ProgramVersion != run.ProgramVersion ? run.ProgramVersion
                                                                   : std::string();
}

TRunJournal::TRunJournal(std::string path, std::unique_ptr<TJournalSink> sink,
                         const TSearchTasks& tasks, std::string recordVersion, int format,
                         TJournalWriter::TClock clock)
    : path_(std::move(path)),
      sink_(std::move(sink)),
      tasks_(tasks),
      recordVersion_(std::move(recordVersion)),
      format_(format),
      writer_(*sink_, std::move(clock), SyncSeconds) {
  try {
    timer_.emplace(writer_, TimerTick);
  } catch (const std::system_error&) {
    writer_.SyncEveryRecord();
  }
}

TRunJournal::TOpened TRunJournal::Open(const std::string& path, const TJournalSearch& search,
                                       const TSearchTasks& tasks, const std::vector<bool>& inShard,
                                       TJournalWriter::TClock clock) {
  TOpened opened;
  TJournalFile::TOpened file = TJournalFile::Open(path);
  if (!file.Error.empty()) {
    opened.Error = std::move(file.Error);
    opened.Kind = file.Kind;
    return opened;
  }
  const TJournalContents contents = ParseJournal(file.Contents);
  opened.Kind = TFailureKind::MustChange;
  opened.Error = ResumeProblem(contents, search, path);
  if (!opened.Error.empty()) return opened;
  TCheckedTasks checked = CheckTaskRecords(contents.Tasks, tasks.Keys, inShard);
  if (!checked.Error.empty()) {
    opened.Error = path + ": " + checked.Error + "; the journal is left as it is";
    return opened;
  }
  if (!MakeReadyForRecords(*file.File, contents, search)) {
    opened.Kind = TFailureKind::TryAgain;
    opened.Error = path + ": cannot write the journal: " + std::strerror(errno);
    file.File->RemoveIfCreated();
    return opened;
  }
  const TJournalSearch& begun = contents.State == TJournalState::Empty ? search : contents.Search;
  opened.Finished = std::move(checked.Finished);
  opened.Journal =
      std::make_unique<TRunJournal>(path, std::move(file.File), tasks, RecordVersion(begun, search),
                                    begun.FormatVersion, std::move(clock));
  return opened;
}

bool TRunJournal::Record(std::size_t task, const std::vector<std::string>& numbers,
                         const TWalkTrace& trace) {
  return writer_.Write(TaskRecord(
      {task, tasks_.Keys[task], numbers, recordVersion_, FingerprintInFormat(format_, trace)}));
}

bool TRunJournal::Finish() { return writer_.Finish(); }

}  // namespace varnok
