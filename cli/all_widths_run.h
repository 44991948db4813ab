#pragma once

#include "search/search_view.h"

namespace varnok {

// Prints every number of 1 to maxWidth digits that equals the sum of its
// digits each raised to the number of digits, one a line in increasing order,
// searching on `jobs` threads; progress and a summary go to stderr. Answers
// the exit status: finished, or interrupted by Ctrl-C.
int RunAllWidths(int maxWidth, unsigned jobs, const TNumberSeparators& separators);

}  // namespace varnok
