#include "runs/journal.h"

#include "runs/checksum.h"

namespace varnok {

TCheckedTasks CheckTaskRecords(std::span<const TTaskRecord> records,
                               std::span<const std::string> keys,
                               const std::vector<bool>& inShard) {
  TCheckedTasks checked;
  for (const TTaskRecord& record : records) {
    const std::string task = "task " + std::to_string(record.Index);
    if (record.Index >= keys.size() || keys[record.Index] != record.Key) {
      checked.Error = task + " is not a task of this search";
    } else if (!inShard[record.Index]) {
      checked.Error = task + " is not in the journal's shard";
    } else {
      const auto [place, added] = checked.Finished.try_emplace(record.Index, record.Numbers);
      if (!added && place->second != record.Numbers) {
        checked.Error = task + " is recorded twice with different numbers";
      }
    }
    if (!checked.Error.empty()) return checked;
  }
  return checked;
}

std::uint32_t TaskListChecksum(std::span<const std::string> keys) {
  std::string text;
  for (const std::string& key : keys) {
    text += key;
    text += '\n';
  }
  return Crc32(text);
}

std::string UnreadableProblem(const TJournalContents& contents, const std::string& path) {
  switch (contents.State) {
    case TJournalState::NotAJournal:
      return path + " is not a journal";
    case TJournalState::Damaged:
      return path + ": the record on line " + std::to_string(contents.DamagedLine) + " is damaged";
    case TJournalState::OtherFormat:
      return path + " is a journal of format " + std::to_string(contents.Search.FormatVersion) +
             ", which this program does not read (formats " + std::to_string(OldestJournalFormat) +
             " to " + std::to_string(JournalFormatVersion) + ")";
    case TJournalState::Empty:
    case TJournalState::Journal:
      return {};
  }
  return {};
}

std::string ResumeProblem(const TJournalContents& contents, const TJournalSearch& search,
                          const std::string& path) {
  const std::string unreadable = UnreadableProblem(contents, path);
  if (!unreadable.empty()) return unreadable + "; it is left as it is";
  if (contents.State == TJournalState::Empty) return {};
  const std::string differences = SearchDifferences(contents.Search, search);
  if (differences.empty()) return {};
  return path + " is the journal of another search (" + differences + "); it is left as it is";
}

}  // namespace varnok
