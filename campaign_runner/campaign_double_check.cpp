/*
 * Walks a random draw of a campaign's stored tasks again and logs whether they still match their
 * records. DoubleCheckCampaign reads the settings and the stored journals, hands the journals to
 * WalkDrawnTasksAgain, and gathers the draw, the machine and the outcome in one TCheckRecord.
 * StoreRecord turns that into Markdown at the end of double-checks.md and links the log from the
 * README. The settings come first because they give the shard count that reading the journals
 * needs, and nothing is stored until the walk has returned status 0.
 */
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_reading.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/double_check_seed.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/log_text.h"
#include "campaign_runner/lowest_priority.h"
#include "campaign_runner/readme_text.h"
#include "campaign_runner/this_machine.h"
#include "campaign_runner/walk_again.h"
#include "cli/stop_signal.h"
#include "runs/double_check.h"
#include "runs/search_tasks.h"

namespace varnok {

namespace {

// The journals stored, each named as it unpacks (partK.journal), as the
// record's command line names them.
std::vector<TParsedJournal> StoredByName(const TCampaignFolder& folder, int shards,
                                         std::string& error) {
  TShardJournals stored = StoredJournals(folder, shards);
  error = stored.Error;
  std::vector<TParsedJournal> journals;
  for (TShardJournal& journal : stored.Journals) {
    // The shard number goes into the name, so shard 3 becomes part3.journal, which the
    // part*.journal of the command in RecordText matches.
    journal.Journal.Path = "part" + std::to_string(journal.Shard) + ".journal";
    journals.push_back(std::move(journal.Journal));
  }
  return journals;
}

// What one double-check leaves behind for its log entry. DoubleCheckCampaign fills the draw and
// the machine before the walk, and Minutes, Report and Matched from its result.
struct TCheckRecord {
  std::string Name;
  std::size_t Asked = 0;
  std::uint64_t Seed = 0;
  bool Matched = false;
  unsigned Cores = 1;
  double Minutes = 0;
  std::size_t Journals = 0;
  int Shards = 0;
  std::string Report;
};

// One log entry, opening with a blank line so that it can follow earlier entries directly. An
// unset or empty VARNOK_COMMIT gives "unknown". The command quoted carries the same count and seed
// as the walk, so 50 tasks with seed 7 read `--double-check 50 --seed 7`.
std::string RecordText(const TCheckRecord& record) {
  const char* commit = std::getenv("VARNOK_COMMIT");
  const std::string minutes = Formatted("%.1f", record.Minutes);
  const std::string asked = std::to_string(record.Asked);
  const std::string seed = std::to_string(record.Seed);
  return "\n## " + UtcNow("%Y-%m-%d %H:%M UTC") + ": " + asked + " tasks, seed " + seed + ", " +
         (record.Matched ? "every task matches its record" : "A TASK DOES NOT MATCH ITS RECORD") +
         "\n\n- program: varnok-campaign " VARNOK_VERSION ", commit " +
         (commit != nullptr && *commit != '\0' ? commit : "unknown") +
         "\n- machine: " + ShortHostName() + ", " + std::to_string(record.Cores) +
         (record.Cores == 1 ? " thread" : " threads") + " at nice 19, " + minutes +
         " core-minutes\n- " + std::to_string(record.Journals) + " journals of " +
         std::to_string(record.Shards) + " shards: `varnok-cli --double-check " + asked +
         " --seed " + seed + " part*.journal`\n\n```\n" + record.Report + "```\n";
}

// The record appended to double-checks.md, and the link to it to a README
// that lacks it; an error of one line, empty when written.
std::string StoreRecord(const TCampaignFolder& folder, const TCheckRecord& record) {
  // Both files are read before either is written, so an unreadable README stops the entry too. No
  // value means a failed read, while an empty text means a log still to be started with its
  // heading.
  const std::optional<std::string> checks = LogText(folder.DoubleChecks());
  const std::optional<std::string> readme = LogText(folder.Readme());
  if (!checks || !readme) return folder.Path() + ": double-checks.md or README.md cannot be read";
  const std::string before =
      checks->empty() ? "# Double-checks of campaign " + record.Name + "\n" : *checks;
  std::string error = ReplaceFile(folder.DoubleChecks(), before + RecordText(record));
  // The link's target serves as the mark that the section is there, so repeated double-checks add
  // it once. An empty README is left alone.
  if (error.empty() && !readme->empty() &&
      readme->find("(double-checks.md)") == std::string::npos) {
    error = ReplaceFile(folder.Readme(), *readme + "\n" + DoubleChecksSection());
  }
  return error;
}

}  // namespace

// Returns 0 only when every drawn task matched and the output was flushed; a mismatch returns 1
// although its record is stored.
int DoubleCheckCampaign(const TCampaignRequest& request, std::size_t tasks) {
  InstallStopSignalHandler();
  const std::string name = CampaignName(request.Base, request.FixedPower);
  const TCampaignFolder folder(request.Campaigns, name);
  const TSettingsOrStatus settings = ReadSettings(request, folder, name);
  if (!settings.Settings) return settings.Status;
  std::string error;
  std::vector<TParsedJournal> journals = StoredByName(folder, settings.Settings->Shards, error);
  // Asked before the test for emptiness, so that a failed read is not reported as a campaign
  // without journals.
  if (!error.empty()) {
    WriteFailureLine("the double-check failed: " + error);
    return 1;
  }
  if (journals.empty()) {
    WriteFailureLine("the campaign " + name + " has no stored journal to double-check");
    return 1;
  }
  TCheckRecord record;
  record.Name = name;
  record.Asked = tasks;
  // Taken once and kept in the record, so that the walk and the logged command share one seed.
  record.Seed = DoubleCheckSeed();
  record.Journals = journals.size();
  record.Shards = settings.Settings->Shards;
  record.Cores = request.Cores.value_or(UsableCpus());
  TakeTheLowestPriority();
  TWalkAgain walk;
  const int status =
      WalkDrawnTasksAgain(std::move(journals), tasks, record.Seed, record.Cores, walk);
  if (status != 0) return status;
  record.Minutes = walk.ProcessorMinutes;
  record.Report = walk.Report;
  record.Matched = walk.Matched;
  std::fputs(record.Report.c_str(), stdout);
  // Reached for a mismatch as well: Matched changes the entry's wording and the exit status, not
  // whether it is stored.
  error = StoreRecord(folder, record);
  if (!error.empty()) {
    WriteFailureLine(error);
    return 1;
  }
  std::printf("campaign: the record of the double-check is in %s\n", folder.DoubleChecks().c_str());
  return std::fflush(stdout) == 0 && record.Matched ? 0 : 1;
}

}  // namespace varnok
