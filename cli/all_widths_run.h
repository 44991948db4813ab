#pragma once

#include <string>

#include "power_sums/power_sums.h"
#include "search/search_view.h"

namespace varnok {

// A complete search as the command line asks for it.
struct TAllWidthsRequest {
  TSearchScope Scope;
  unsigned Jobs = 1;
  TShard Shard;         // the whole search when 1/1
  std::string Journal;  // none when empty
  bool Digits = false;  // print base-B digits rather than decimal
  // The progress also when stderr is no terminal: a line every half minute.
  bool Progress = false;
};

// Prints the numbers of the search (of its shard), one a line in increasing
// order, width by width as each width is through, searching on `jobs`
// threads; progress and a summary go to stderr. On a terminal the progress
// line moves at least every second or two while tasks run. With a journal, each finished
// task is recorded, and the tasks a journal of the same search holds are not
// run again. Answers the exit status.
int RunAllWidths(const TAllWidthsRequest& request, const TNumberSeparators& separators);

}  // namespace varnok
