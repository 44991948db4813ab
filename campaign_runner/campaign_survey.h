#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "campaign_runner/campaign_settings.h"
#include "runs/merge.h"
#include "runs/work_estimate.h"

namespace varnok {

// How far a campaign's journals have come.
struct TCampaignSurvey {
  int Shards = 0;
  std::size_t Tasks = 0;  // of the whole search; 0 before any journal is begun
  std::size_t Done = 0;   // the tasks recorded
  int ShardsComplete = 0;
  int Searched = 0;                  // every width up to this one has every task recorded
  int LastWidth = 0;                 // the campaign's widest width: its bound, or below it
  int Bound = 0;                     // the completeness bound of the campaign's base and power
  TWork Work;                        // done and left, in the walk's choices
  std::vector<std::string> Numbers;  // found so far, in increasing order
  std::string CompleteLine;          // once complete: the merge's own words, without a time

  bool Begun() const { return Tasks > 0; }
  bool Complete() const { return Begun() && Done == Tasks; }
  // Of a campaign that stops below its bound: complete to width LastWidth.
  bool StopsBelowTheBound() const { return LastWidth < Bound; }
};

// A journal of the campaign, of its shard K.
struct TShardJournal {
  int Shard = 1;
  TParsedJournal Journal;
};

struct TSurveyRead {
  std::optional<TCampaignSurvey> Survey;
  std::string Error;  // one line, when there is none
  int Status = 0;     // 1 when the journals do not merge, 2 when they are of another search
};

// The campaign's state from its journals, each the freshest of its shard (a
// shard without one is not begun). Each journal must be of the campaign's
// search and of the shard it is named for, and together they must search
// every width from 1 to the bound, once: a campaign never counts journals of
// narrower widths as its whole search.
TSurveyRead SurveyCampaign(const TCampaignSettings& settings, std::vector<TShardJournal> journals);

}  // namespace varnok
