/*
 * Surveys a campaign's journals, adds its run times and core count, and writes the resulting text
 * to standard output. TellStatus hands back the survey and sets the exit status through its
 * reference; PrintCampaignStatus keeps only that status.
 */
#include <cstdio>
#include <string>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_reading.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/campaign_settings.h"
#include "campaign_runner/campaign_survey.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/status_text.h"
#include "power_sums/power_sums.h"
#include "runs/journal_file.h"

namespace varnok {

std::optional<TCampaignSurvey> TellStatus(const TCampaignRequest& request, int& status) {
  const std::string name = CampaignName(request.Base, request.FixedPower);
  const TCampaignFolder folder(request.Campaigns, name);
  TSurveyedCampaign survey = SurveyTheCampaign(request, folder, name, TJournalsRead::Freshest);
  status = survey.Status;
  if (!survey.Survey) return std::nullopt;
  // Each early return from here on is a failure with status 1; 0 is set only after the text has
  // been written out.
  status = 1;
  const std::optional<TRunTimes> times = CampaignRunTimes(folder);
  if (!times) return std::nullopt;
  TStatusFacts facts;
  facts.Name = name;
  facts.Survey = *survey.Survey;
  facts.Times = *times;
  facts.Cores = request.Cores.value_or(LastRunCores(folder).value_or(UsableCpus()));
  facts.RunUnderWay = RunUnderWay(folder);
  facts.Brief = request.Brief;
  const std::string text = StatusText(facts);
  // fwrite may only fill the buffer, so a full disk can first show at fflush.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    WriteFailureLine("the status cannot be written");
    return std::nullopt;
  }
  status = 0;
  return survey.Survey;
}

int PrintCampaignStatus(const TCampaignRequest& request) {
  int status = 0;
  TellStatus(request, status);
  return status;
}

}  // namespace varnok
