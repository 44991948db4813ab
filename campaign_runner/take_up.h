#pragma once

#include <string>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_settings.h"

namespace varnok {

// What a take-up of journals run elsewhere is given.
struct TTakeUpRequest {
  TCampaignSettings Settings;
  std::string Name;  // "base16"
  const TCampaignFolder* Folder = nullptr;
  std::string From;            // the folder of the journals run elsewhere
  unsigned Cores = 1;          // for the tasks walked again
  unsigned SamplePercent = 1;  // of a journal's tasks walked again, at least 3
};

// Takes up each journal of the folder, partK.journal or partK.journal.xz,
// that holds tasks the stored one of shard K lacks: once it is whole, of
// shard K of the campaign's search, agreeing with the stored journals, and
// once a sample of its tasks walked again here matches their records (as
// volunteer-computing projects validate returned work). What is stored is
// the union: the stored journal with the new records after it. Any other
// journal is refused with one line, and the stored one kept. Then the rows
// of the folder's core-time.tsv of the shards taken (their command that of
// the campaign's search) and of its processor-time.tsv that the campaign's
// logs lack are added, each checked. Tells on standard output how many
// journals it took. Answers the exit status: 0; 1 when a journal or a log's
// rows were refused, or a file cannot be read or written; the status of a
// stop signal (130, 143, 129) when one stopped the walks.
int TakeUpJournals(const TTakeUpRequest& request);

}  // namespace varnok
