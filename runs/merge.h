#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runs/journal_format.h"
#include "runs/search_tasks.h"
#include "runs/work_estimate.h"

namespace varnok {

struct TNamedJournal {
  std::string Path;
  std::string Contents;
};

// A journal read: its path and what it records.
struct TParsedJournal {
  std::string Path;
  TJournalContents Contents;
};

// The task list of the search a journal names, or nullopt when this program
// does not run that search.
using TTasksOfSearch = std::function<std::optional<TSearchTasks>(const TJournalSearch&)>;

enum class TMergeState {
  Complete,    // every task of every shard is recorded
  Incomplete,  // some are not; Error names the shards and how many tasks, and the
               // numbers and counts are those of the tasks recorded so far
  Refused,     // not journals of one search, or journals that disagree
};

struct TMerged {
  TMergeState State = TMergeState::Complete;
  std::string Error;  // one line, when not Complete
  // The search of all the journals: of one width range, the journals' own
  // search; of several, their widths together, from the narrowest range's
  // first width to the widest range's last, the rest as the narrowest range's.
  TJournalSearch Search;
  // The searches of each width range, in increasing order of first width.
  std::vector<TJournalSearch> Ranges;
  std::size_t TaskCount = 0;                // of all the ranges
  std::size_t RecordedCount = 0;            // tasks recorded in some journal
  std::vector<std::size_t> MissingOfShard;  // of one range: by shard - 1, its tasks not recorded
  int WidestSearched = 0;            // every width from Search.FirstWidth up to this one is whole
  std::vector<std::string> Numbers;  // every number found, in increasing order
  std::vector<std::size_t> NumbersOfWidth;  // by width - 1
  TWork Work;                               // of the tasks recorded and of the others
};

// Checks that the journals are of one base and power rule, those of one
// width range cut into the same shards, and that they agree where they
// overlap: two journals of one shard on each task, two ranges on each task
// they share and on each width both hold whole. Answers what they found
// together, and whether that is the whole search of their widths: every
// task of each range, and no width missing between the ranges.
TMerged MergeJournals(std::span<const TNamedJournal> journals, const TTasksOfSearch& tasksOf);

// The same of journals parsed already.
TMerged MergeParsedJournals(std::vector<TParsedJournal> journals, const TTasksOfSearch& tasksOf);

// Each journal's text parsed.
std::vector<TParsedJournal> ParseJournals(std::span<const TNamedJournal> journals);

}  // namespace varnok
