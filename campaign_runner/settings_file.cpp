/*
 * Reads a campaign's settings in three steps, each ending the call with one failure line: the file
 * must exist, be readable and hold settings that fit the request. The first two answer status 1,
 * the last status 2.
 */
#include "campaign_runner/settings_file.h"

#include "campaign_runner/failure_line.h"
#include "runs/journal_file.h"

namespace varnok {

TSettingsOrStatus ReadSettings(const TCampaignRequest& request, const TCampaignFolder& folder,
                               const std::string& name) {
  if (!FileExists(folder.Conf())) {
    WriteFailureLine("no campaign " + name + " in " + request.Campaigns);
    return {std::nullopt, 1};
  }
  const TFileText conf = ReadWholeFile(folder.Conf());
  if (!conf.Contents) {
    WriteFailureLine(conf.Error);
    return {std::nullopt, 1};
  }
  TSettingsRead read = ReadCampaignSettings(*conf.Contents, folder.Conf(), request.Base,
                                            request.FixedPower, request.Shards);
  if (!read.Settings) {
    WriteFailureLine(read.Error);
    return {std::nullopt, 2};
  }
  return {read.Settings, 0};
}

}  // namespace varnok
