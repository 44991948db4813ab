#pragma once

#include <optional>
#include <string>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/campaign_settings.h"
#include "campaign_runner/campaign_survey.h"
#include "campaign_runner/run_times.h"

namespace varnok {

struct TSettingsOrStatus {
  std::optional<TCampaignSettings> Settings;
  int Status = 0;  // when there are none: 1, no campaign or no file to read; 2, a bad one
};

// The settings of the campaign asked for, from its campaign.conf; the
// failure written on standard error in one line.
TSettingsOrStatus ReadSettings(const TCampaignRequest& request, const TCampaignFolder& folder,
                               const std::string& name);

// How a command that finds no campaign.conf goes on.
enum class TBeginning {
  Never,              // no campaign: status 1
  WithShardsOnly,     // begins one only when shards are asked for, else status 2
  WithDefaultShards,  // begins one, of the shards asked for or 256
};

// The settings of the campaign asked for, a new campaign begun as `begin`
// allows: its campaign.conf written whole under a name of its own and linked
// in place only if no other start has made one meanwhile, so that a second
// start at the same moment reads the first one's, and is refused in one line
// when it asks for another cut.
TSettingsOrStatus BeginOrReadSettings(const TCampaignRequest& request,
                                      const TCampaignFolder& folder, const std::string& name,
                                      TBeginning begin);

// Which journal of each shard a survey reads.
enum class TJournalsRead {
  Freshest,  // the stored one or the working copy, whichever holds more (see FreshestJournals)
  Stored,    // the stored one alone
};

struct TSurveyedCampaign {
  std::optional<TCampaignSettings> Settings;
  std::optional<TCampaignSurvey> Survey;
  int Status = 0;  // when there is no survey (see TSettingsOrStatus, TSurveyRead)
};

// The settings of the campaign asked for and the survey of its journals; a
// failure written on standard error in one line.
TSurveyedCampaign SurveyTheCampaign(const TCampaignRequest& request, const TCampaignFolder& folder,
                                    const std::string& name, TJournalsRead journals);

// The sync of a campaign whose lock this process holds (see SyncCampaign).
int SyncHeldCampaign(const TCampaignRequest& request, const TCampaignSettings& settings);

// The run times of the campaign's logs (see ReadRunTimes); nullopt, with
// the log named in a failure line, when one cannot be read.
std::optional<TRunTimes> CampaignRunTimes(const TCampaignFolder& folder);

// The README of the campaign surveyed from its stored journals (see
// WriteCampaignReadme), for a caller that has surveyed them already.
int WriteReadmeOfSurvey(const TCampaignFolder& folder, const std::string& name,
                        const TCampaignSettings& settings, const TCampaignSurvey& survey);

// Prints the status of the campaign asked for (Brief: the runner's report
// of its progress and time, see StatusText) and answers the survey it told;
// nullopt, with the failure written in one line and `status` set, when it
// cannot be told.
std::optional<TCampaignSurvey> TellStatus(const TCampaignRequest& request, int& status);

}  // namespace varnok
