#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "runs/journal_format.h"
#include "runs/merge.h"

namespace varnok {

// A double-check walks again a sample of the tasks that journals record and
// compares each walk with its record: the numbers found, and the
// fingerprint where the record has one of this walk's version.

// A recorded task and the journal it came from.
struct TRecordedTask {
  TTaskRecord Record;
  std::string Path;
  int Shard = 0;  // K of shard K/N
};

struct TDrawnTasks {
  std::string Error;  // one line, when the journals cannot be double-checked
  TJournalSearch Search;
  std::size_t Recorded = 0;          // the tasks the journals record, each once
  std::vector<TRecordedTask> Drawn;  // in increasing order of task index
};

// Checks that the journals are of one search and agree, as the merge does
// (they need not hold every task), and draws `count` of the tasks they
// record, or all of them when they record fewer, each once. The draw depends
// on the seed alone, the same on every machine.
TDrawnTasks DrawRecordedTasks(std::span<const TNamedJournal> journals,
                              const TTasksOfSearch& tasksOf, std::size_t count, std::uint64_t seed);

// The same of journals parsed already.
TDrawnTasks DrawParsedTasks(std::vector<TParsedJournal> journals, const TTasksOfSearch& tasksOf,
                            std::size_t count, std::uint64_t seed);

// `count` of the numbers 0 to population - 1, each once, in increasing
// order, drawn by a partial Fisher-Yates shuffle from a 64-bit Mersenne
// twister started with the seed.
std::vector<std::size_t> DrawSample(std::size_t population, std::size_t count, std::uint64_t seed);

// Whether a task walked again agrees with its record: empty when it does,
// else what differs, in a few words, "recorded 1 153, found 1 153 370;
// recorded walk=1:5203, found walk=1:5202". The fingerprint is compared only
// when the record has one of the same walk version.
std::string RecordMismatch(const TTaskRecord& record, const std::vector<std::string>& numbers,
                           const TWalkFingerprint& walk);

// Whether the record's fingerprint is compared with one of this walk.
bool ComparesFingerprint(const TTaskRecord& record, const TWalkFingerprint& walk);

// What walking the drawn tasks again found.
struct TWalkedAgain {
  bool Completed = false;         // false when `stop` cut it short
  std::size_t Checked = 0;        // the tasks walked and compared
  std::size_t ByFingerprint = 0;  // of them, those compared by their fingerprint too
  // For each task that does not match its record, by task index: "task 17
  // (9:4:2) of shard 2/4, in part2.journal: recorded ..., found ...".
  std::map<std::size_t, std::string> Mismatches;
};

// "double-check of base 10, power = width, widths 1 to 60: 10 of 5203
// recorded tasks, seed 5": the first line of a double-check's report.
std::string DoubleCheckHeading(const TDrawnTasks& drawn, std::uint64_t seed);

// Its last: "10 tasks walked again match their records, 10 of them by the
// fingerprint of their walk too", or "1 of 10 tasks walked again do not
// match their records".
std::string WalkedAgainSummary(const TWalkedAgain& walked);

// A walk that completed has reported every task it was given: empty when it
// did, else "only 9 of the 10 tasks drawn were walked again".
std::string UnwalkedTasks(const TWalkedAgain& walked, const TDrawnTasks& drawn);

// A seed drawn at random, of 63 bits (as --seed takes them).
std::uint64_t RandomSeed();

// Walks the drawn tasks again on `jobs` threads and compares each with its
// record as it ends.
TWalkedAgain WalkDrawnTasks(const TDrawnTasks& drawn, unsigned jobs, const std::atomic<bool>& stop);

}  // namespace varnok
