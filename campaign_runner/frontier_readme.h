#pragma once

#include <string>
#include <vector>

#include "campaign_runner/frontier_judgement.h"

namespace varnok {

// What a frontier's README says.
struct TFrontierReadme {
  int Base = 10;
  TFrontierState State;             // judged from its stored whole journals, Searched > 0
  std::vector<std::string> Digits;  // State.Numbers in base-Base digits
  std::string CoreHours;            // of every run in processor-time.tsv (see CoreHoursText)
  bool DoubleChecked = false;       // whether double-checks.md is there to link to
};

// "43 numbers of 20 distinct widths from 1 to 19": of the numbers as their
// digits give them, one a line.
std::string NumbersText(const std::vector<std::string>& digits);

// The README: "# Base B: complete to width W of the bound U" (or, once W is
// the bound, "complete: every width to the bound, U, is searched"), what the
// lists hold, the journals they come from, the commands that check them and
// the one that takes the frontier a width further.
std::string FrontierReadmeText(const TFrontierReadme& readme);

}  // namespace varnok
