#pragma once

#include <string>

#include "campaign_runner/powers_folder.h"

namespace varnok {

// The pieces that the run and the recheck of the fixed-power campaign share.

// Writes the README once all 200 orders are stored (see WritePowersReadme):
// 0, or the failure written in one line and its status.
int ReadmeWhenComplete(const TPowersFolder& folder);

// Holds the campaign's lock for the rest of this process (see
// TakeHoldOfCampaign), the folders of the lists and journals made, and
// takes the lowest priority; false, with the failure written, when another
// run holds it or the folder cannot be written.
bool TakeHoldOfPowers(const TPowersFolder& folder);

}  // namespace varnok
