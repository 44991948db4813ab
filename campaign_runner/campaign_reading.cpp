#include "campaign_runner/campaign_reading.h"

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

TSurveyedCampaign SurveyTheCampaign(const TCampaignRequest& request, const TCampaignFolder& folder,
                                    const std::string& name, TJournalsRead journals) {
  const TSettingsOrStatus settings = ReadSettings(request, folder, name);
  if (!settings.Settings) return {std::nullopt, std::nullopt, settings.Status};
  const int shards = settings.Settings->Shards;
  TFreshestJournals read = journals == TJournalsRead::Freshest ? FreshestJournals(folder, shards)
                                                               : StoredJournals(folder, shards);
  if (!read.Error.empty()) {
    WriteFailureLine(read.Error);
    return {settings.Settings, std::nullopt, read.Status};
  }
  TSurveyRead survey = SurveyCampaign(*settings.Settings, std::move(read.Journals));
  if (!survey.Survey) WriteFailureLine(survey.Error);
  return {settings.Settings, std::move(survey.Survey), survey.Status};
}

}  // namespace varnok
