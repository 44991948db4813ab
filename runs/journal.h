#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "runs/journal_format.h"

namespace varnok {

// The numbers of the finished tasks, by task index.
using TFinishedTasks = std::map<std::size_t, std::vector<std::string>>;

// What the task records of one journal say, checked against the task list of
// its search (the key of every task, and which of them are in the journal's
// shard). A task recorded twice must have the same numbers both times. Error
// is one line, empty when the records are good.
struct TCheckedTasks {
  TFinishedTasks Finished;
  std::string Error;
};

TCheckedTasks CheckTaskRecords(std::span<const TTaskRecord> records,
                               std::span<const std::string> keys, const std::vector<bool>& inShard);

// The CRC-32 of the keys, each ended by a line break: the first record's
// fingerprint of the task list.
std::uint32_t TaskListChecksum(std::span<const std::string> keys);

// Why the contents read from path hold no records to read, in one line:
// they are not a journal, or one of a format this program does not read, or
// a record before the last is damaged; empty for a journal and for an empty
// file.
std::string UnreadableProblem(const TJournalContents& contents, const std::string& path);

// Why the contents read from path cannot be resumed by a run of `search`, in
// one line naming what differs; empty when they can (an empty file, or a
// journal of that search and task list in a format this program reads,
// whichever version of the program wrote it).
std::string ResumeProblem(const TJournalContents& contents, const TJournalSearch& search,
                          const std::string& path);

}  // namespace varnok
