/*
 * Searches a stored order a second time, cut into shards, and compares the merge with the stored
 * list. The list is read first, then the shards run in a work folder of their own, and their
 * journals are merged and surveyed. The outcome, same or different, goes into the recheck table
 * before it is reported, so a difference is on record too. The README is dealt with last, and only
 * after a merge that agrees. A step that fails ends the recheck with its exit status, and a stop
 * signal ends it before the merge.
 */
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/log_text.h"
#include "campaign_runner/powers_campaign.h"
#include "campaign_runner/run_start.h"
#include "campaign_runner/shard_runner.h"
#include "campaign_runner/this_machine.h"
#include "cli/stop_signal.h"
#include "runs/journal_file.h"

namespace varnok {

namespace {

inline const std::string RechecksHeading = "date\torder\tshards\tnumbers\tresult";

// The date is ten characters, as in 2001-02-03, and fits the buffer with its closing null. The
// length comes from strftime, which answers 0 when the text does not fit, so the string would then
// be empty.
std::string TodayInUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[16];
  return {text, std::strftime(text, sizeof text, "%Y-%m-%d", &parts)};
}

// The merge of the recheck's shards, complete, judged as a campaign's journals are.
std::optional<std::vector<std::string>> MergedShards(const TCampaignFolder& shards,
                                                     const TCampaignSettings& settings,
                                                     int& status) {
  const std::string words = "power " + std::to_string(settings.FixedPower) + ": ";
  TShardJournals journals = FreshestJournals(shards, settings.Shards);
  if (!journals.Error.empty()) {
    WriteFailureLine(journals.Error);
    status = journals.Status;
    return std::nullopt;
  }
  const TSurveyRead read = SurveyCampaign(settings, std::move(journals.Journals));
  if (!read.Survey) {
    WriteFailureLine(words + "the merge of the recheck failed: " + read.Error);
    status = read.Status;
    return std::nullopt;
  }
  // A merge can succeed with tasks still missing, and its numbers would then be a partial list
  // that must not be compared.
  if (!read.Survey->Complete()) {
    WriteFailureLine(words + "a shard of the recheck failed");
    status = 1;
    return std::nullopt;
  }
  return read.Survey->Numbers;
}

// rechecks.tsv written anew with the row added.
bool AddRecheckRow(const TPowersFolder& folder, const std::string& row) {
  const std::optional<std::string> text = LogText(folder.Rechecks());
  if (!text) {
    WriteFailureLine(folder.Rechecks() + " cannot be read");
    return false;
  }
  // An empty text gets the heading first, so the text is not empty when its last character is
  // looked at. A last line without its line break is closed, or the new row would run on from it.
  std::string rechecks = text->empty() ? RechecksHeading + "\n" : *text;
  if (rechecks.back() != '\n') rechecks += '\n';
  const std::string error = ReplaceFile(folder.Rechecks(), rechecks + row + "\n");
  if (!error.empty()) WriteFailureLine(error);
  return error.empty();
}

}  // namespace

int RecheckPower(const TPowersRequest& request) {
  InstallStopSignalHandler();
  StopWithTheParent();
  const std::optional<double> storeSeconds = StoreSeconds();
  if (!storeSeconds) return 2;
  const TPowersFolder folder(request.Campaigns);
  const std::string words = "power " + std::to_string(request.Order) + ": ";
  if (!FileExists(folder.List(request.Order))) {
    WriteFailureLine("power " + std::to_string(request.Order) + " is not stored yet");
    return 1;
  }
  if (!TakeHoldOfPowers(folder)) return 1;
  // Read before the shards run, so that a list that cannot be read ends the recheck before any
  // search is made.
  const TFileText list = ReadWholeFile(folder.List(request.Order));
  if (!list.Contents) {
    WriteFailureLine(list.Error);
    return 1;
  }
  // The folder's name carries the order and the number of shards, recheck173-4 for order 173 in 4,
  // so rechecks cut differently do not mix their journals.
  const TCampaignFolder shards = folder.Recheck(request.Order, request.Shards);
  std::error_code made;
  std::filesystem::create_directories(shards.Work(), made);
  const TCampaignSettings settings{PowersBase, request.Order, request.Shards};
  const int ran = RunShards({settings, &shards, request.Cores, *storeSeconds, ShortHostName()});
  // Asked before the status of the shards, so a stopped run ends by the stop whatever RunShards
  // answered.
  if (StopSignalled()) return EndByTheStop("the journals of the recheck's shards are stored");
  if (ran != 0) return ran;  // its failure written
  int status = 0;
  const std::optional<std::vector<std::string>> merged = MergedShards(shards, settings, status);
  if (!merged) return status;
  // Compared as text: the merged numbers are written out just as the stored list was, so one
  // number more, fewer or in another place makes them differ.
  const bool same = DecimalListText(*merged) == *list.Contents;
  const std::string row = TodayInUtc() + "\t" + std::to_string(request.Order) + "\t" +
                          std::to_string(request.Shards) + "\t" + std::to_string(merged->size()) +
                          "\t" + (same ? "same" : "different");
  if (!AddRecheckRow(folder, row)) return 1;
  if (!same) {
    WriteFailureLine(words + "the merge of " + std::to_string(request.Shards) +
                     " shards differs from the stored list");
    return 1;
  }
  std::printf("power %d: %d shards merge to the stored list (%zu numbers)\n", request.Order,
              request.Shards, merged->size());
  // A line that could not be written out gives status 1, though the recheck's row is already
  // stored by then.
  if (std::fflush(stdout) != 0) return 1;
  return ReadmeWhenComplete(folder);
}

}  // namespace varnok
