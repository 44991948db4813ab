#pragma once

#include <string>
#include <vector>

#include "campaign_runner/frontier_tables.h"

namespace varnok {

// The frontiers of the folder of the campaigns: its folders baseB with a
// processor-time.tsv and no campaign.conf (a campaign's), by name.
std::vector<std::string> FrontierNames(const std::string& campaigns);

// Those whose README says they are below their bound, each with the whole
// seconds of its runs so far (see FrontierToWiden).
std::vector<TFrontierSpent> FrontiersBelowBound(const std::string& campaigns);

}  // namespace varnok
