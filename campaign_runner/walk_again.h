#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runs/double_check.h"

namespace varnok {

// What walking drawn tasks again gave, as a double-check records it.
struct TWalkAgain {
  std::string Report;  // its lines, each with its line break
  bool Matched = false;
  double ProcessorMinutes = 0;  // of the walk
};

// Draws `count` of the tasks that the parsed journals record, by `seed`
// (see DrawParsedTasks), walks them again on `jobs` threads and writes the
// report into `walk`. Answers 0; 1, with the failure written in one line,
// when the draw fails or a drawn task was not walked; the stop's status,
// after a line that tells it, when a stop signal cut the walk short (the
// program is then ended by the signal).
int WalkDrawnTasksAgain(std::vector<TParsedJournal> journals, std::size_t count, std::uint64_t seed,
                        unsigned jobs, TWalkAgain& walk);

}  // namespace varnok
