#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "campaign_runner/frontier_folder.h"
#include "runs/merge.h"

namespace varnok {

// A journal stored whole, of the range its name states.
struct TStoredRange {
  TWidthRange Range;
  TParsedJournal Journal;
};

// How far a frontier is searched, as its stored whole journals show.
struct TFrontierState {
  int Searched = 0;                  // every width from 1 to this one is searched whole
  int Bound = 0;                     // of the base, power = width
  std::size_t Tasks = 0;             // of the ranges together
  std::vector<TWidthRange> Ranges;   // of the journals, in increasing order
  std::vector<std::string> Numbers;  // of widths 1 to Searched, in increasing order
};

struct TFrontierJudgement {
  std::optional<TFrontierState> State;
  std::string Error;  // one line, when there is none
  int Status = 0;     // then 2: a journal to change or to add first
};

// The state of a frontier of `base` from its stored whole journals: each
// parsed, of the base, power = width, one shard, the widths its name states
// and its task list, every task recorded; agreeing where they overlap, and
// together covering every width from 1 up with no gap. No journal: nothing
// searched yet. Any other is refused in one line.
TFrontierJudgement JudgeFrontier(int base, std::vector<TStoredRange> stored);

}  // namespace varnok
