#pragma once

#include "search/search_view.h"

namespace varnok {

// Runs method 1, 2 or 3 for the power in the terminal and answers the exit
// status: finished, or interrupted by Ctrl-C.
int RunMethod(int method, int power, const TNumberSeparators& separators);

}  // namespace varnok
