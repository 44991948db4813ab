#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "power_sums/power_sums.h"

namespace varnok {

// A journal is a text file of records, one a line. Each line is the CRC-32 of
// its payload in 8 hexadecimal digits, a space, the payload and a line break,
// so that a record cut short by a crash is told from a whole one. The first
// record states the search; each later one is a finished task:
//
//   7c1e09d2 varnok-journal format=4 program=1.2 base=10 power=width widths=1-60 shard=1/4 ...
//   0b5a77e1 task 17 9:4:2 walk=1:5203:12:3:9c07e5a1f4b2d830 146511208 472335975
//   5d0e3a90 task 18 9:4:3 program=1.3 walk=1:388:0:0:0
//
// Records are only ever appended. A task record of format 2 or later names
// the program version that wrote it when that is not the first record's;
// format 1, which earlier versions wrote, has no such word. A task record of
// format 3 carries the fingerprint of its walk, "walk=V:C": C choices made
// by the walk of version V (see WalkVersion); formats 1 and 2 have none.
// Format 4 adds the walk's last steps, "walk=V:C:L:K:D": L multisets
// reached whole, K of them compared with their power sums, and the digest D
// of those comparisons in hexadecimal (see TWalkTrace). A journal is resumed
// by any version that reads its format and cuts the search into the same
// tasks, and it is appended to in its own format, so that the versions
// which wrote it still read it: a format-2 journal that this version
// resumes gets records without fingerprints, a format-3 one fingerprints
// without last steps.
inline constexpr int JournalFormatVersion = 4;  // the format of new journals
inline constexpr int OldestJournalFormat = 1;   // the oldest this program reads
inline constexpr int FingerprintFormat = 3;     // the first whose records have fingerprints
inline constexpr int LastStepsFormat = 4;       // the first whose fingerprints have last steps

// What the first record states: the format, the program version that began
// the journal, the search, the shard of it, and the task list it was cut into
// (its length and a checksum of the tasks' keys), so that a journal is
// resumed or merged only by a run of the very same search and task list.
struct TJournalSearch {
  int FormatVersion = JournalFormatVersion;
  std::string ProgramVersion;
  int Base = 10;
  int FixedPower = 0;  // 0: each width's own power
  int FirstWidth = 1;  // widths FirstWidth..LastWidth
  int LastWidth = 0;
  int ShardIndex = 1;  // shard K of N, K from 1
  int ShardCount = 1;
  std::size_t TaskCount = 0;
  std::uint32_t TaskListChecksum = 0;

  friend bool operator==(const TJournalSearch&, const TJournalSearch&) = default;
};

// The search and its task list without the shard, the format and the program
// version: equal for every shard of one search.
bool SameWholeSearch(const TJournalSearch& a, const TJournalSearch& b);

// "1 to 78", "40 to 44", "45": the widths of the search, for messages.
std::string WidthsText(const TJournalSearch& search);

// "width 45", "widths 40 to 44": widths first to last, for messages.
std::string WidthsPhrase(int first, int last);

// "base 12, power = width, widths 1 to 78, shard 2/4", for messages.
std::string DescribeSearch(const TJournalSearch& search);

// What differs between the search a journal states and the search of a run,
// in a few words: "base 11, not 10; shard 2/4, not 1/4"; empty when they are
// the same search, task list and shard.
std::string SearchDifferences(const TJournalSearch& journal, const TJournalSearch& run);

// The last steps of a task's walk: the multisets it reached whole, how many
// of them it compared with their power sums, and the digest of those
// comparisons (see TWalkTrace).
struct TLastSteps {
  std::uint64_t Leaves = 0;
  std::uint64_t Compared = 0;
  std::uint64_t Digest = 0;

  friend bool operator==(const TLastSteps&, const TLastSteps&) = default;
};

// The fingerprint of a task's walk: the version of the walk, the number of
// choices it made and, from format 4 on, its last steps, which a walk of
// the same version makes again.
struct TWalkFingerprint {
  int Version = 0;
  std::uint64_t Choices = 0;
  std::optional<TLastSteps> LastSteps = {};  // none before format 4

  friend bool operator==(const TWalkFingerprint&, const TWalkFingerprint&) = default;
};

// The fingerprint a task record of the given format holds of a walk of this
// program's version (WalkVersion) whose trace is given: none before format
// 3, the choices alone in format 3.
std::optional<TWalkFingerprint> FingerprintInFormat(int format, const TWalkTrace& trace);

// Whether two fingerprints of one task's walks show different walks: of the
// same version, with different choices or, where both hold them, different
// last steps. Walks of different versions are not compared.
bool FingerprintsDiffer(const TWalkFingerprint& a, const TWalkFingerprint& b);

// "walk=1:5203" or "walk=1:5203:12:3:9c07e5a1f4b2d830", as a record holds it.
std::string FingerprintText(const TWalkFingerprint& walk);

// One finished task: its index in the task list, its key, the numbers it
// found as decimal text (no sign, no leading zero), the version of the
// program that ran it when that is not the first record's (format 2 on), and
// the fingerprint of its walk (format 3 on, its last steps from format 4 on).
struct TTaskRecord {
  std::size_t Index = 0;
  std::string Key;
  std::vector<std::string> Numbers;
  std::string ProgramVersion = {};            // empty: the first record's
  std::optional<TWalkFingerprint> Walk = {};  // none before format 3

  friend bool operator==(const TTaskRecord&, const TTaskRecord&) = default;
};

// The lines to append, each with its checksum and line break. The program
// version and the key must be single words (no blank, no line break).
// A record's program version goes only into a journal of format 2 or later,
// its fingerprint only into one of format 3 or later, and the fingerprint's
// last steps only into one of format 4 or later.
std::string SearchRecord(const TJournalSearch& search);
std::string TaskRecord(const TTaskRecord& task);

enum class TJournalState {
  Empty,        // no byte at all
  Journal,      // a first record and task records, maybe with a torn last one
  NotAJournal,  // the first line is not the first record of a journal
  OtherFormat,  // the first record is of a format this program does not read
  Damaged,      // a record before the last one fails its checksum or its form
};

struct TJournalContents {
  TJournalState State = TJournalState::Empty;
  TJournalSearch Search;           // only its FormatVersion when OtherFormat
  std::vector<TTaskRecord> Tasks;  // in the order written
  // Bytes of the whole records. A torn last record lies beyond; it is ignored
  // and its task runs again.
  std::size_t WholeLength = 0;
  bool TornLastRecord = false;
  std::size_t DamagedLine = 0;  // 1-based, when Damaged
};

TJournalContents ParseJournal(std::string_view text);

}  // namespace varnok
