/*
 * Takes journals from another folder into a campaign and then syncs it. The settings, the source
 * folder and the sample percentage are checked before the campaign is held, so a bad request ends
 * before the take-up begins. The take-up's own status decides whether the sync still follows.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/resource.h>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_reading.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/take_up.h"
#include "cli/stop_signal.h"
#include "power_sums/power_sums.h"

namespace varnok {

namespace {

// VARNOK_TAKE_SAMPLE: a per cent from 0 to 100, 1 unless set.
std::optional<unsigned> SamplePercent() {
  const char* text = std::getenv("VARNOK_TAKE_SAMPLE");
  if (text == nullptr) return 1;
  // Zero needs its own test, because CampaignCount refuses a leading '0'.
  if (std::string(text) == "0") return 0;
  const std::optional<int> percent = CampaignCount(text);
  if (!percent || *percent > 100) return std::nullopt;
  return static_cast<unsigned>(*percent);
}

}  // namespace

int TakeUpCampaign(const TCampaignRequest& request) {
  InstallStopSignalHandler();
  const std::string name = CampaignName(request.Base, request.FixedPower);
  const TCampaignFolder folder(request.Campaigns, name);
  const TSettingsOrStatus settings = ReadSettings(request, folder, name);
  if (!settings.Settings) return settings.Status;
  std::error_code error;
  if (!std::filesystem::is_directory(request.TakeFrom, error)) {
    WriteFailureLine("--take: " + request.TakeFrom + " is not a folder");
    return 2;
  }
  const std::optional<unsigned> percent = SamplePercent();
  if (!percent) {
    // Not null here: an unset variable gives 1 per cent, so only a set one can be refused.
    const char* text = std::getenv("VARNOK_TAKE_SAMPLE");
    WriteFailureLine("VARNOK_TAKE_SAMPLE must be a per cent from 0 to 100, got '" +
                     std::string(text) + "'");
    return 2;
  }
  // Held before the take-up and kept for the sync after it, so both work on the campaign under the
  // same hold.
  if (!TakeHoldOfCampaign(folder, name)) return 1;
  // The walks at the lowest priority.
  setpriority(PRIO_PROCESS, 0, 19);
  TTakeUpRequest take;
  take.Settings = *settings.Settings;
  take.Name = name;
  take.Folder = &folder;
  take.From = request.TakeFrom;
  take.Cores = request.Cores.value_or(UsableCpus());
  take.SamplePercent = *percent;
  const int taken = TakeUpJournals(take);
  if (taken > 1) return taken;  // stopped, or a file that cannot be written
  // Then on as a sync: a journal refused ends the run with 1 all the same.
  const int synced = SyncHeldCampaign(request, *settings.Settings);
  // A failed sync decides the status; otherwise a take-up that ended with 1 still shows.
  return synced != 0 ? synced : taken;
}

}  // namespace varnok
