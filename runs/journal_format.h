#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// A journal is a text file of records, one a line. Each line is the CRC-32 of
// its payload in 8 hexadecimal digits, a space, the payload and a line break,
// so that a record cut short by a crash is told from a whole one. The first
// record states the search; each later one is a finished task:
//
//   7c1e09d2 varnok-journal format=1 program=1.0 base=10 power=width widths=1-60 shard=1/4 ...
//   0b5a77e1 task 17 9:4:2 146511208 472335975
//
// Records are only ever appended.
inline constexpr int JournalFormatVersion = 1;

// What the first record states: the search, the shard of it, and the task
// list it was cut into (its length and a checksum of the tasks' keys), so that
// a journal is resumed or merged only by a run of the very same search.
struct TJournalSearch {
  int FormatVersion = JournalFormatVersion;
  std::string ProgramVersion;
  int Base = 10;
  int FixedPower = 0;  // 0: each width's own power
  int LastWidth = 0;   // widths 1..LastWidth
  int ShardIndex = 1;  // shard K of N, K from 1
  int ShardCount = 1;
  std::size_t TaskCount = 0;
  std::uint32_t TaskListChecksum = 0;

  friend bool operator==(const TJournalSearch&, const TJournalSearch&) = default;
};

// The search without its shard: equal for every shard of one search.
bool SameWholeSearch(const TJournalSearch& a, const TJournalSearch& b);

// "base 12, power = width, widths 1 to 78, shard 2/4", for messages.
std::string DescribeSearch(const TJournalSearch& search);

// One finished task: its index in the task list, its key, and the numbers it
// found as decimal text (no sign, no leading zero).
struct TTaskRecord {
  std::size_t Index = 0;
  std::string Key;
  std::vector<std::string> Numbers;

  friend bool operator==(const TTaskRecord&, const TTaskRecord&) = default;
};

// The lines to append, each with its checksum and line break. The program
// version and the key must be single words (no blank, no line break).
std::string SearchRecord(const TJournalSearch& search);
std::string TaskRecord(const TTaskRecord& task);

enum class TJournalState {
  Empty,        // no byte at all
  Journal,      // a first record and task records, maybe with a torn last one
  NotAJournal,  // the first line is not the first record of a journal
  Damaged,      // a record before the last one fails its checksum or its form
};

struct TJournalContents {
  TJournalState State = TJournalState::Empty;
  TJournalSearch Search;
  std::vector<TTaskRecord> Tasks;  // in the order written
  // Bytes of the whole records. A torn last record lies beyond; it is ignored
  // and its task runs again.
  std::size_t WholeLength = 0;
  bool TornLastRecord = false;
  std::size_t DamagedLine = 0;  // 1-based, when Damaged
};

TJournalContents ParseJournal(std::string_view text);

}  // namespace varnok
