/*
 * Takes a campaign through a run or a sync: settings, lock, journals brought together, shards run,
 * report. The settings come before the lock because taking the lock makes the folder, which a
 * refused campaign should not leave behind. A stop signal is looked for between steps, and both
 * ways end in EndByTheStop or ReportAndFinish.
 */
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_reading.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/campaign_settings.h"
#include "campaign_runner/campaign_sync.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/lowest_priority.h"
#include "campaign_runner/run_start.h"
#include "campaign_runner/shard_runner.h"
#include "campaign_runner/this_machine.h"
#include "cli/stop_signal.h"
#include "power_sums/power_sums.h"

namespace varnok {

namespace {

// After the journals are stored: the runner's report, then the finish of a
// campaign that is complete; a campaign that is not is a failure after a
// run (`afterRun`), and no failure after a sync.
int ReportAndFinish(TCampaignRequest request, bool afterRun) {
  // The request is a copy, so the caller's Brief stays as it was.
  request.Brief = true;
  int status = 0;
  const std::optional<TCampaignSurvey> survey = TellStatus(request, status);
  if (!survey) return status;
  if (survey->Complete()) return FinishCampaign(request);
  if (!afterRun) return 0;
  // 256 shards with 250 complete gives "6 of 256 shards are not complete".
  WriteFailureLine(std::to_string(survey->Shards - survey->ShardsComplete) + " of " +
                   std::to_string(survey->Shards) + " shards are not complete");
  return 1;
}

// The stop that came, told, with the runner's report; the program then ends by it.
int EndByTheStop(TCampaignRequest request) {
  WriteFailureLine("stopped by " + StopSignalName(StoppedStatus()) + "; the journals are stored");
  request.Brief = true;
  int status = 0;
  // The answer is dropped on purpose: a status that cannot be told must not keep the program from
  // ending by the signal.
  TellStatus(request, status);
  EndByStopSignal();
  return StoppedStatus();
}

}  // namespace

int RunCampaignShards(const TCampaignRequest& request) {
  InstallStopSignalHandler();
  StopWithTheParent();
  const std::string name = CampaignName(request.Base, request.FixedPower);
  const TCampaignFolder folder(request.Campaigns, name);
  // Read before anything is made, so a bad value leaves no new campaign behind.
  const std::optional<double> storeSeconds = StoreSeconds();
  if (!storeSeconds) return 2;
  const TSettingsOrStatus settings =
      BeginOrReadSettings(request, folder, name, TBeginning::WithDefaultShards);
  if (!settings.Settings) return settings.Status;
  if (!TakeHoldOfCampaign(folder, name)) return 1;
  TakeTheLowestPriority();
  // Comes before the survey, which then counts the journals as the sync left them.
  if (SyncJournals(folder, *settings.Settings) != 0) return 1;
  const TSurveyedCampaign surveyed =
      SurveyTheCampaign(request, folder, name, TJournalsRead::Freshest);
  if (!surveyed.Survey) return surveyed.Status;
  const TCampaignSurvey& survey = *surveyed.Survey;
  // With no journal begun, the count comes from the settings: all shards are unfinished.
  const int unfinished =
      survey.Begun() ? survey.Shards - survey.ShardsComplete : settings.Settings->Shards;
  const unsigned cores = request.Cores.value_or(UsableCpus());
  if (unfinished > 0 && !StopSignalled()) {
    std::printf("campaign %s: running %d of %d shards, %u at a time\n", name.c_str(), unfinished,
                settings.Settings->Shards, cores);
    // Without the flush, a line sent to a pipe or file could wait in the buffer until the shards
    // are done.
    std::fflush(stdout);
    // Written before the shards start, so that LastRunCores can answer while they run.
    const std::string error = ReplaceFile(folder.LastCores(), std::to_string(cores) + "\n");
    if (!error.empty()) {
      WriteFailureLine(error);
      return 1;
    }
    TShardRunRequest run;
    run.Settings = *settings.Settings;
    // Points at the local folder, which outlives the RunShards call.
    run.Folder = &folder;
    run.Cores = cores;
    run.StoreSeconds = *storeSeconds;
    run.Host = ShortHostName();
    const int status = RunShards(run);
    if (status != 0) return status;
  }
  // Asked outside the block too, as a stop may have come during the sync or with nothing left to
  // run. A stopped campaign is not finished, even when complete.
  if (StopSignalled()) return EndByTheStop(request);
  return ReportAndFinish(request, true);
}

// The caller must hold the lock already. Taking it again here would open the file a second time,
// and flock refuses that even within one process, as if another run held it.
int SyncHeldCampaign(const TCampaignRequest& request, const TCampaignSettings& settings) {
  const std::string name = CampaignName(request.Base, request.FixedPower);
  if (SyncJournals(TCampaignFolder(request.Campaigns, name), settings) != 0) return 1;
  if (StopSignalled()) return EndByTheStop(request);
  return ReportAndFinish(request, false);
}

int SyncCampaign(const TCampaignRequest& request) {
  InstallStopSignalHandler();
  const std::string name = CampaignName(request.Base, request.FixedPower);
  const TCampaignFolder folder(request.Campaigns, name);
  const TSettingsOrStatus settings =
      BeginOrReadSettings(request, folder, name, TBeginning::WithShardsOnly);
  if (!settings.Settings) return settings.Status;
  if (!TakeHoldOfCampaign(folder, name)) return 1;
  return SyncHeldCampaign(request, *settings.Settings);
}

}  // namespace varnok
