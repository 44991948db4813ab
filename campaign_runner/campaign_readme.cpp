/*
 * Writes the README of a complete campaign from the survey of its journals, its logs and the
 * README before. WriteCampaignReadme makes the survey and passes it to WriteReadmeOfSurvey, which
 * a caller with a survey can enter directly. Everything is read before the one replacement at the
 * end, so a failed read leaves the old README in place.
 */
#include <string>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_reading.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/campaign_survey.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/readme_text.h"
#include "campaign_runner/run_times.h"

namespace varnok {

int WriteCampaignReadme(const TCampaignRequest& request) {
  const std::string name = CampaignName(request.Base, request.FixedPower);
  const TCampaignFolder folder(request.Campaigns, name);
  const TSurveyedCampaign read = SurveyTheCampaign(request, folder, name, TJournalsRead::Stored);
  if (!read.Survey) return read.Status;
  // A survey comes only together with its settings, so both can be dereferenced.
  return WriteReadmeOfSurvey(folder, name, *read.Settings, *read.Survey);
}

int WriteReadmeOfSurvey(const TCampaignFolder& folder, const std::string& name,
                        const TCampaignSettings& settings, const TCampaignSurvey& survey) {
  if (!survey.Complete()) {
    // With 900 of 1000 tasks done the line says "900 of 1000 tasks stored".
    const std::string recorded = survey.Begun() ? std::to_string(survey.Done) + " of " +
                                                      std::to_string(survey.Tasks) + " tasks stored"
                                                : "no journal stored";
    WriteFailureLine("the campaign " + name + " is not complete (" + recorded +
                     "); its README is not written");
    return 1;
  }
  const std::optional<TRunTimes> times = CampaignRunTimes(folder);
  if (!times) return 1;
  // A missing README reads as empty and is no failure; an unreadable one stops here, since
  // replacing it would lose its notes.
  const std::optional<std::string> readme = LogText(folder.Readme());
  if (!readme) {
    WriteFailureLine(folder.Readme() + " cannot be read");
    return 1;
  }
  TReadmeFacts facts;
  facts.Name = name;
  facts.Settings = settings;
  facts.Numbers = survey.Numbers.size();
  facts.LastWidth = survey.LastWidth;
  facts.Tasks = survey.Tasks;
  facts.Times = *times;
  facts.MergeLine = survey.CompleteLine;
  facts.Notes = KeptNotes(*readme);
  // Only whether the file is there counts; it is not read.
  facts.DoubleChecks = FileExists(folder.DoubleChecks());
  const std::string error = ReplaceFile(folder.Readme(), ReadmeText(facts));
  if (!error.empty()) {
    WriteFailureLine(error);
    return 1;
  }
  return 0;
}

}  // namespace varnok
