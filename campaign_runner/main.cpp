// varnok-campaign: the campaign runner's front end.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/campaign_settings.h"

namespace {

constexpr std::string_view Usage =
    "usage: varnok-campaign BASE [--power P] [--shards N] [--cores K] --status | --report\n";

constexpr std::string_view Help =
    "Tells how far a campaign is: a complete search of varnok-cli --all --base BASE\n"
    "(--power P: every width's power fixed at P), cut into shards whose journals are\n"
    "kept in the folder baseBASE (baseBASE-powerP) of the campaigns' folder,\n"
    "$VARNOK_CAMPAIGNS or else ./campaigns. scripts/campaign runs it.\n"
    "\n"
    "  --status    the tasks and shards done, the widest width searched whole, the\n"
    "              core-hours spent and on how many machines, the time left at the\n"
    "              pace so far, and the numbers found\n"
    "  --report    the same without the numbers and without a word of a run under\n"
    "              way: a runner's report of the run it holds\n"
    "  --shards N  the campaign's shards, checked against its campaign.conf\n"
    "  --cores K   the cores the time left is told for (default: those of this\n"
    "              machine's last run, else every core this process may use)\n"
    "\n"
    "Exit status: 0 when the status was printed; 1 when there is no such campaign,\n"
    "a file cannot be read or the journals do not merge; 2 for bad arguments, a bad\n"
    "campaign.conf, a damaged journal, or journals of another search or of fewer\n"
    "widths.\n";

int UsageError() {
  std::fputs(Usage.data(), stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  varnok::TCampaignRequest request;
  const char* campaigns = std::getenv("VARNOK_CAMPAIGNS");
  request.Campaigns = campaigns != nullptr && *campaigns != '\0' ? campaigns : "campaigns";
  std::optional<int> base;
  bool status = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      std::fputs(Usage.data(), stdout);
      std::fputs(Help.data(), stdout);
      return 0;
    }
    if (argument == "--status" || argument == "--report") {
      if (status) return UsageError();
      status = true;
      request.Brief = argument == "--report";
      continue;
    }
    if (argument == "--power" || argument == "--shards" || argument == "--cores") {
      const std::optional<int> value =
          i + 1 < argc ? varnok::CampaignCount(argv[++i]) : std::nullopt;
      if (!value) return UsageError();
      if (argument == "--power") request.FixedPower = *value;
      if (argument == "--shards") request.Shards = *value;
      if (argument == "--cores") request.Cores = static_cast<unsigned>(*value);
      continue;
    }
    if (base) return UsageError();
    base = varnok::CampaignCount(argument);
    if (!base) return UsageError();
  }
  if (!base || !status) return UsageError();
  request.Base = *base;
  return varnok::PrintCampaignStatus(request);
}
