/*
 * Reads the command line of the fixed-powers subcommand into a TPowersRequest and calls the
 * function for its mode. FixedPowersCommand sets the folder and the cores first, then walks the
 * arguments once, with OrderOf and ReadOrders turning text into checked orders. A malformed
 * command line ends in UsageError before any campaign function is called, so those functions can
 * rely on orders given here being at most LastOrder and on a range that does not run backwards.
 */
#include "campaign_runner/powers_command.h"
#include "campaign_runner/campaign_folder.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/campaign_settings.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/powers_table.h"
#include "power_sums/power_sums.h"

namespace varnok {

namespace {

constexpr std::string_view Usage =
    "usage: varnok-campaign fixed-powers [--orders FIRST-LAST] [--cores K]\n"
    "                       (--status | --run | --readme | --recheck P --shards N)\n";

constexpr std::string_view Help =
    "The fixed-power campaign of base 10: for each order P from 1 to 200, varnok-cli\n"
    "--all --power P, kept in the folder base10-powers of the campaigns' folder,\n"
    "$VARNOK_CAMPAIGNS or else ./campaigns. scripts/fixed-powers runs it.\n"
    "\n"
    "  --status     the orders stored, the core-seconds they took, the orders left\n"
    "  --run        runs the orders FIRST to LAST (default 1-200) not yet stored,\n"
    "               cheapest first, K at a time, each on one thread at the lowest\n"
    "               priority, resumed from its journal; stores the journals every\n"
    "               $VARNOK_CAMPAIGN_STORE_SECONDS (default 300) and at the end; an\n"
    "               order complete has its list checked by $VARNOK_CHECK\n"
    "               (digit_power_check) and stored, then its row of table.tsv.\n"
    "               Ctrl-C, SIGTERM, SIGHUP or the end of the process that started it\n"
    "               stops the orders at their next check, stores, and ends by the\n"
    "               signal. Once all 200 are stored, the README is written.\n"
    "  --readme     writes the folder's README.md from table.tsv and rechecks.tsv;\n"
    "               once all 200 are stored, only when every stored journal is\n"
    "               complete and gives its order's stored list\n"
    "  --recheck P --shards N  runs order P again as N shards, K at a time, merges\n"
    "               them, compares the list with the stored one and adds the\n"
    "               result to rechecks.tsv; exit 1 when it differs\n"
    "  --cores K    orders (or shards) at a time (default: every core this process\n"
    "               may use)\n"
    "\n"
    "Exit status: 0 when every order asked for is stored, the status or README\n"
    "written, or the recheck agrees; 1 when an order, a check, the recheck or a file\n"
    "failed, or another run holds the campaign; 2 for bad arguments, or a journal or\n"
    "table not of the campaign (a journal of fewer widths than the bound among\n"
    "them); 130, 143 or 129 when SIGINT, SIGTERM or SIGHUP stopped a run.\n";

int UsageError() {
  std::fputs(Usage.data(), stderr);
  return 2;
}

// Only the upper limit is tested here; what counts as a number at all is left to CampaignCount.
std::optional<int> OrderOf(std::string_view text) {
  const std::optional<int> order = CampaignCount(text);
  if (!order || *order > LastOrder) return std::nullopt;
  return order;
}

// "FIRST-LAST", each an order, FIRST at most LAST.
bool ReadOrders(std::string_view text, TPowersRequest& request) {
  // The first dash splits the text: "5-20" gives 5 and 20, "7-7" is one order, and "20-5" is
  // refused below. The request is changed only once both ends are good.
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return false;
  const std::optional<int> first = OrderOf(text.substr(0, dash));
  const std::optional<int> last = OrderOf(text.substr(dash + 1));
  if (!first || !last || *first > *last) return false;
  request.First = *first;
  request.Last = *last;
  return true;
}

}  // namespace

int FixedPowersCommand(int argc, char** argv) {
  NameFailureLines("fixed-powers");
  TPowersRequest request;
  request.Campaigns = CampaignsFolder();
  request.Cores = UsableCpus();
  // Holds the mode's own option text, empty until one is seen; --recheck sets it too, so it cannot
  // be joined with another mode.
  std::string mode;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // The options that take the next argument. Together with the test of i + 1 below, this lets
    // the later branches use argv[++i] without a check of their own, so a new valued option has to
    // be listed here.
    const bool valued = argument == "--orders" || argument == "--cores" ||
                        argument == "--recheck" || argument == "--shards";
    if (argument == "-h" || argument == "--help") {
      std::fputs(Usage.data(), stdout);
      std::fputs(Help.data(), stdout);
      return 0;
    }
    if (argument == "--status" || argument == "--run" || argument == "--readme") {
      if (!mode.empty()) return UsageError();
      mode = argument;
    } else if (!valued || i + 1 >= argc) {
      // Reached by an unknown word and by a valued option that stands last.
      return UsageError();
    } else if (argument == "--orders") {
      if (!ReadOrders(argv[++i], request)) return UsageError();
    } else if (argument == "--recheck") {
      const std::optional<int> order = OrderOf(argv[++i]);
      if (!mode.empty() || !order) return UsageError();
      mode = argument;
      request.Order = *order;
    } else {
      // Only --cores and --shards are left here; a repeat overwrites the earlier value.
      const std::optional<int> count = CampaignCount(argv[++i]);
      if (!count) return UsageError();
      if (argument == "--cores") request.Cores = static_cast<unsigned>(*count);
      if (argument == "--shards") request.Shards = *count;
    }
  }
  if (mode == "--status") return PrintPowersStatus(request);
  if (mode == "--run") return RunFixedPowers(request);
  if (mode == "--readme") return WritePowersReadme(request);
  // Judged after the loop, because --shards may stand before or after --recheck. `--recheck 9
  // --shards 1` falls through to the usage error, as does a command line with no mode.
  if (mode == "--recheck" && request.Shards >= 2) return RecheckPower(request);
  return UsageError();
}

}  // namespace varnok
