#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runs/merge.h"
#include "runs/search_tasks.h"

namespace varnok {

// The whole text of each journal, for --merge and --double-check, a journal
// compressed with xz unpacked; nullopt, with the error line written and the
// exit status in `failure`, when one cannot be read (1) or unpacked (2).
std::optional<std::vector<TNamedJournal>> ReadJournalTexts(const std::vector<std::string>& paths,
                                                           int& failure);

}  // namespace varnok
