#pragma once

#include <optional>
#include <string>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_settings.h"

namespace varnok {

// What a run of a campaign's shards on this machine is given.
struct TShardRunRequest {
  TCampaignSettings Settings;
  const TCampaignFolder* Folder = nullptr;
  unsigned Cores = 1;         // shards at a time, each on one thread
  double StoreSeconds = 300;  // between stores
  std::string Host;           // this machine, as the logs name it
};

// Runs every shard that has tasks left, Cores at a time, each on one thread,
// with its journal work/partK.journal, until all are done or a stop signal
// comes. Every StoreSeconds and at the end, each journal that grew is
// stored, compressed, as partK.journal.xz, and the processor time since the
// last store is logged in processor-time.tsv, and each shard run that ended
// in core-time.tsv. The caller holds the campaign's lock and has set the
// priority. Answers the exit status: 0 when every shard is complete; 1 when a
// journal or a log cannot be written, or no thread can be started; 2 when a
// working journal is not of its shard. When a stop signal stopped the run,
// it answers 0 once everything is stored; the caller ends by the signal.
int RunShards(const TShardRunRequest& request);

}  // namespace varnok
