#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runs/merge.h"
#include "runs/search_tasks.h"

namespace varnok {

// The task list of the search a journal names, when this program runs it.
std::optional<TSearchTasks> TasksOfJournalSearch(const TJournalSearch& search);

// The most text a compressed journal may unpack to: more than any search's
// journal holds, and a bound on what a small file can ask for.
inline constexpr std::size_t MaxJournalText = std::size_t{1} << 30;

// The whole text of each journal, for --merge and --double-check, a journal
// compressed with xz unpacked; nullopt, with the error line written and the
// exit status in `failure`, when one cannot be read (1) or unpacked (2).
std::optional<std::vector<TNamedJournal>> ReadJournalTexts(const std::vector<std::string>& paths,
                                                           int& failure);

}  // namespace varnok
