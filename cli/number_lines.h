#pragma once

#include <string>
#include <vector>

#include "cli/checked_output.h"

namespace varnok {

// Writes the numbers (decimal text) one a line, in base-`digitsBase` digits
// (10: as they are), then flushes once.
void WriteNumberLines(TCheckedOutput& output, const std::vector<std::string>& numbers,
                      int digitsBase);

}  // namespace varnok
