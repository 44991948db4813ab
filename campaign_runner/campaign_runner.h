#pragma once

#include <optional>
#include <string>

namespace varnok {

// A campaign is a complete search too long for one sitting, cut into shards
// whose journals are kept in a folder of its own (see TCampaignFolder). This
// is what the campaign runner is asked.
struct TCampaignRequest {
  std::string Campaigns;  // the folder of the campaigns
  int Base = 10;
  int FixedPower = 0;             // 0: each width's own power
  std::optional<int> Shards;      // asked for: must be the campaign's
  std::optional<unsigned> Cores;  // for the time left; else the last run's, else this machine's
  // Only the progress and the time, for a runner's own report of the run it
  // holds: no numbers, no word of a run under way.
  bool Brief = false;
};

// Prints how far the campaign is (see StatusText), from the freshest journal
// of each shard and the logs. Answers the exit status: 0 when the status was
// printed; 1 when there is no such campaign, a file cannot be read, or the
// journals do not merge; 2 for a bad campaign.conf, a damaged journal, or
// journals of another search or of fewer widths than the campaign's. Each
// failure is one line on standard error.
int PrintCampaignStatus(const TCampaignRequest& request);

}  // namespace varnok
