#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "campaign_runner/campaign_settings.h"
#include "campaign_runner/run_times.h"

namespace varnok {

// What the README of a complete campaign tells.
struct TReadmeFacts {
  std::string Name;  // "base16"
  TCampaignSettings Settings;
  std::size_t Numbers = 0;
  int FirstWidth = 1;
  int LastWidth = 0;
  std::size_t Tasks = 0;
  TRunTimes Times;
  std::string MergeLine;      // the merge's own words, without its time
  std::string Notes;          // the section "## Notes" kept from the README before, or empty
  bool DoubleChecks = false;  // double-checks.md is there to link to
};

// The README: what was searched and found, the core-hours and machines, the
// merge, the notes kept, the double-checks' link, and how to check it again.
std::string ReadmeText(const TReadmeFacts& facts);

// The README's section that links to the double-checks' records.
std::string DoubleChecksSection();

// The section "## Notes" of a README, up to the next heading: what its
// writers added by hand, kept when the README is written again.
std::string KeptNotes(std::string_view readme);

}  // namespace varnok
