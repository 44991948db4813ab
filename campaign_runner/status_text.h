#pragma once

#include <string>

#include "campaign_runner/campaign_survey.h"
#include "campaign_runner/run_times.h"

namespace varnok {

// What the status of a campaign tells.
struct TStatusFacts {
  std::string Name;  // "base16"
  TCampaignSurvey Survey;
  TRunTimes Times;
  unsigned Cores = 1;        // for the time left
  bool RunUnderWay = false;  // a run on this machine holds the campaign
  bool Brief = false;        // the progress and the time alone
};

// The status, a line each: the tasks and shards done; the widest width
// searched whole (until complete); the core-hours spent, on how many
// machines, from the processor time where it is logged (the run times of the
// job log otherwise: a shard runs on one thread); the time left at the pace
// so far, the work left scaled by the time the work done took, on the cores
// given (until complete); a word of a run under way, whose time since its
// last store is not logged yet; and the numbers found, under a heading that
// says whether they are the complete list. Brief: the first four alone.
std::string StatusText(const TStatusFacts& facts);

}  // namespace varnok
