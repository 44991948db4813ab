#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_settings.h"

namespace varnok {

// The rows of the processor-time log (End, Host, Shards, ProcessorSeconds)
// that a shard's partK.cpu holds. A shard run by another job runner (the
// Slurm recipe) leaves one beside its journal: for each run of it, the
// host's name, the time it ended (seconds since 1970; files of older recipes
// lack it, and their runs get fileTime, the file's own) and the shell's
// `times` (its own, then its children's: the shard's). Each whole run
// becomes a row; a run cut short before its times (the node lost) adds
// nothing, and the lines after it are read as they are.
std::vector<std::string> ShardTimeRows(std::string_view cpu, long long fileTime);

// Brings the campaign's working copies (work/partK.journal) and its stored
// journals together: logs the processor time of the shards run elsewhere
// (work/partK.cpu, removed once logged) and their runs in GNU parallel's job
// log (work/joblog.tsv, the same), unpacks each stored journal that
// holds more records than its working copy over it, checks that every
// working journal begun is of its shard of the campaign's search (one of
// another search is never stored), and stores each working journal that
// differs from the stored one, compressed, whole. Answers 0, or writes the
// failure in one line and answers 1.
int SyncJournals(const TCampaignFolder& folder, const TCampaignSettings& settings);

}  // namespace varnok
