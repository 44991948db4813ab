#pragma once

#include <optional>
#include <string>
#include <vector>

#include "campaign_runner/campaign_survey.h"

namespace varnok {

// A campaign's folder in the folder of the campaigns:
//
//   campaign.conf          the search and its shard count
//   partK.journal.xz       shard K's stored journal, compressed
//   core-time.tsv          GNU parallel's job log of the shard runs
//   processor-time.tsv     the processor time of the shard runs
//   work/partK.journal     this machine's working copy of shard K's journal
//   work/lock              held by the run that has the campaign
//   work/cores             the cores of this machine's last run
// The first lines of the two logs.
inline const std::string JobLogHeader =
    "Seq\tHost\tStarttime\tJobRuntime\tSend\tReceive\tExitval\tSignal\tCommand";
inline const std::string ProcessorLogHeader = "End\tHost\tShards\tProcessorSeconds";

class TCampaignFolder {
 public:
  TCampaignFolder(const std::string& campaigns, const std::string& name)
      : path_(campaigns + "/" + name) {}

  const std::string& Path() const { return path_; }
  std::string Conf() const { return path_ + "/campaign.conf"; }
  std::string Stored(int shard) const {
    return path_ + "/part" + std::to_string(shard) + ".journal.xz";
  }
  std::string Working(int shard) const {
    return Work() + "/part" + std::to_string(shard) + ".journal";
  }
  std::string JobLog() const { return path_ + "/core-time.tsv"; }
  std::string ProcessorLog() const { return path_ + "/processor-time.tsv"; }
  std::string Work() const { return path_ + "/work"; }
  std::string Lock() const { return Work() + "/lock"; }
  std::string LastCores() const { return Work() + "/cores"; }
  std::string Readme() const { return path_ + "/README.md"; }
  std::string DoubleChecks() const { return path_ + "/double-checks.md"; }

 private:
  std::string path_;
};

struct TShardJournals {
  std::vector<TShardJournal> Journals;  // by shard, of the shards begun
  std::string Error;                    // one line, when a file cannot be read or unpacked
  int Status = 0;  // then 1, or 2 for a file that must change first (damaged, no regular file)
};

// Whether a shard's stored journal (unpacked) is to be taken over its working
// copy: when there is one, and it holds more records (lines) than the copy or
// there is no copy.
bool StoredIsFresher(const std::optional<std::string>& stored,
                     const std::optional<std::string>& working);

// The text a run goes on from, of a journal stored at `stored` and worked on
// at `working`: the stored one, unpacked, where it holds more records than
// the working copy (see StoredIsFresher), else the working copy; empty for a
// journal not begun.
struct TFreshestJournal {
  std::string Text;
  std::string Path;  // of the file read
  bool FromStore = false;
  std::string Error;  // one line, when a file cannot be read or unpacked
  int Status = 0;     // then 1, or 2 for a file that must change first
};

TFreshestJournal FreshestJournal(const std::string& stored, const std::string& working);

// The freshest journal of each shard: the stored one, unpacked, where it
// holds more records than the working copy, else the working copy when it
// is not empty; none of a shard not begun.
TShardJournals FreshestJournals(const TCampaignFolder& folder, int shards);

// The stored journal of each shard that has one, unpacked.
TShardJournals StoredJournals(const TCampaignFolder& folder, int shards);

// Takes the lock of a folder of the campaigns (its work/lock, work/ made),
// `held` naming the folder in the line that tells another run holds it
// ("the campaign base17"), then clears away the temporary files that a run
// cut short left (*.tmp of the folder and of work/). Answers the descriptor
// that holds the lock until it is closed; -1, with the failure written in
// one line, when another run holds it or the lock cannot be opened.
int HoldTheLock(const std::string& folder, const std::string& held);

// Holds the campaign's lock (work/lock, work/ made) for the rest of this
// process, then clears away the temporary files that a run cut short left
// (*.tmp of the folder and of work/) and begins the job log (its header) of
// a new campaign. False, with the failure written in one line, when another
// run holds the campaign or the folder cannot be written.
bool TakeHoldOfCampaign(const TCampaignFolder& folder, const std::string& name);

// Whether a run on this machine holds the campaign's lock.
bool RunUnderWay(const TCampaignFolder& folder);

// The cores of this machine's last run, when it wrote them.
std::optional<unsigned> LastRunCores(const TCampaignFolder& folder);

// Whether there is a file (or a link, or anything) at path.
bool FileExists(const std::string& path);

// The folder of the campaigns: $VARNOK_CAMPAIGNS, else ./campaigns.
std::string CampaignsFolder();

// The text of a log, empty when there is none; nullopt when it cannot be read.
std::optional<std::string> LogText(const std::string& path);

}  // namespace varnok
