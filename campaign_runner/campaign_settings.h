#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnok {

// A campaign's search and its cut into shards, as its campaign.conf states
// them:
//
//   base=16
//   power=width       (or a number: every width's power fixed at it)
//   shards=256
//   widths=1-40       (only in a campaign that stops below the completeness
//                      bound: its search is complete to width 40)
struct TCampaignSettings {
  int Base = 10;
  int FixedPower = 0;  // 0: each width's own power
  int Shards = 0;
  int LastWidth = 0;  // below the completeness bound; 0: the bound

  friend bool operator==(const TCampaignSettings&, const TCampaignSettings&) = default;
};

// The widest width of the campaign's search: the completeness bound unless
// the campaign stops below it.
int SearchedTo(const TCampaignSettings& settings);

// A count as a campaign writes its base, power, shards and cores: 1 to
// 999999, no leading zero, no sign or blank.
std::optional<int> CampaignCount(std::string_view text);

// "base16", "base10-power5": the campaign's name, and its folder's.
std::string CampaignName(int base, int fixedPower);

// "--all --base 16", "--all --base 10 --power 5", "--all --base 18
// --max-width 40": varnok-cli's words for the campaign's search (lastWidth
// 0: to the bound), for messages and logs.
std::string SearchWords(int base, int fixedPower, int lastWidth = 0);

// The text of a new campaign's campaign.conf.
std::string CampaignConfText(const TCampaignSettings& settings);

struct TSettingsRead {
  std::optional<TCampaignSettings> Settings;
  std::string Error;  // one line, when there are none
};

// Reads the text of the campaign.conf at path as data: its settings, blank
// lines and lines that begin with '#' skipped, any other line refused. Its
// base and power must be those asked for, its shards those asked for when
// shards are asked for, and its widths those asked for when a last width is
// (0: to the bound). A campaign.conf without widths is of every width to
// the bound.
TSettingsRead ReadCampaignSettings(std::string_view text, const std::string& path, int base,
                                   int fixedPower, std::optional<int> shards,
                                   std::optional<int> lastWidth = std::nullopt);

}  // namespace varnok
