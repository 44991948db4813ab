#pragma once

#include <optional>
#include <string>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/campaign_settings.h"

namespace varnok {

struct TSettingsOrStatus {
  std::optional<TCampaignSettings> Settings;
  int Status = 0;  // when there are none: 1, no campaign or no file to read; 2, a bad one
};

// The settings of the campaign asked for, from its campaign.conf; the
// failure written on standard error in one line.
TSettingsOrStatus ReadSettings(const TCampaignRequest& request, const TCampaignFolder& folder,
                               const std::string& name);

}  // namespace varnok
