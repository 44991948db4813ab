#pragma once

#include <optional>
#include <string>
#include <vector>

#include "campaign_runner/powers_table.h"

namespace varnok {

// The README of the fixed-power campaign's folder: what it holds, how 0 and
// 1 are counted, the processor time, the rows of the orders beyond the
// published table (above 172), the rechecks when `rechecks` (the text of
// rechecks.tsv) is there, and how to check it again. `rows` are those of
// the orders stored; it says "complete" only when every order is.
std::string PowersReadmeText(const std::vector<TPowerRow>& rows,
                             const std::optional<std::string>& rechecks);

}  // namespace varnok
