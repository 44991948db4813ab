// varnok-campaign: the campaign runner's front end.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/campaign_settings.h"
#include "campaign_runner/frontier_command.h"
#include "campaign_runner/powers_command.h"
#include "cli/stop_signal.h"
#include "power_sums/power_sums.h"

namespace {

// Printed through data(), which works because the view covers a whole literal and so ends in a
// null character; a substr of it would not.
constexpr std::string_view Usage =
    "usage: varnok-campaign BASE [--power P] [--shards N] [--max-width W] [--cores K]\n"
    "                       (--status | --report | --run | --sync | --take FOLDER |\n"
    "                        --double-check N | --readme | --finish)\n"
    "       varnok-campaign fixed-powers ... (see varnok-campaign fixed-powers --help)\n"
    "       varnok-campaign frontier ... (see varnok-campaign frontier --help)\n";

// Defaults, limits and exit statuses are spelled out here as plain text, so a change to the option
// loop in main or to a command has to be made here by hand too.
constexpr std::string_view Help =
    "The campaign runner: a complete search of varnok-cli --all --base BASE (--power\n"
    "P: every width's power fixed at P) cut into shards, whose journals are kept in\n"
    "the folder baseBASE (baseBASE-powerP) of the campaigns' folder,\n"
    "$VARNOK_CAMPAIGNS or else ./campaigns. scripts/campaign runs it.\n"
    "\n"
    "  --status     the tasks and shards done, the widest width searched whole, the\n"
    "               core-hours spent and on how many machines, the time left at the\n"
    "               pace so far, and the numbers found\n"
    "  --report     the same without the numbers and without a word of a run under\n"
    "               way: a runner's report of the run it holds\n"
    "  --run        brings the stored journals and the working copies together,\n"
    "               runs the shards with tasks left, K at a time, each on one thread\n"
    "               at the lowest priority, in work/partK.journal; stores the\n"
    "               journals that grew, compressed, as partK.journal.xz every\n"
    "               $VARNOK_CAMPAIGN_STORE_SECONDS (default 300) and at the end, and\n"
    "               logs the processor time and the shard runs. Ctrl-C, SIGTERM,\n"
    "               SIGHUP or the end of the process that started it stops the\n"
    "               shards at their next check, stores, and ends by the signal.\n"
    "               A complete campaign is then finished, as by --finish.\n"
    "  --readme     writes the README of a complete campaign from its stored\n"
    "               journals and logs (a section \"## Notes\" kept); refused, with\n"
    "               status 1, while the campaign is not complete\n"
    "  --double-check N  walks N stored tasks again, drawn at random (the seed\n"
    "               $VARNOK_DOUBLE_CHECK_SEED, else drawn and printed), on K threads\n"
    "               at the lowest priority, compares each with its record, and\n"
    "               appends the record of the check to double-checks.md (the commit\n"
    "               as $VARNOK_COMMIT names it); exit 1 when a task does not match\n"
    "  --finish     of a complete campaign: the list, in decimal and in digits,\n"
    "               each checked by $VARNOK_CHECK (digit_power_check), stored as\n"
    "               numbers.txt and digits.txt, and the README\n"
    "  --take FOLDER  takes up the journals run elsewhere (partK.journal or\n"
    "               partK.journal.xz) that hold tasks the stored one of shard K\n"
    "               lacks: once whole, of shard K of the search, agreeing with the\n"
    "               stored journals, and once a sample of their tasks walked again\n"
    "               here ($VARNOK_TAKE_SAMPLE per cent, default 1, at least 3) matches\n"
    "               their records; stored as the union with the stored one. Any\n"
    "               other is refused in one line. Adds the folder's job-log rows of\n"
    "               those shards and its processor-time rows, each checked; then\n"
    "               goes on as --sync\n"
    "  --sync       the same without running a shard: the stored journals and the\n"
    "               working copies brought together (work/partK.cpu logged), the\n"
    "               progress told, and a complete campaign finished\n"
    "  --shards N   the campaign's shards, checked against its campaign.conf\n"
    "  --max-width W  a campaign that stops below its completeness bound: its\n"
    "               search is widths 1 to W, and at most it is complete to width W;\n"
    "               checked against its campaign.conf, as the shards are\n"
    "  --cores K    the cores: of the run (default: every core this process may\n"
    "               use), or that the time left is told for (default: those of\n"
    "               this machine's last run, else every core this process may use)\n"
    "\n"
    "Exit status: 0 when the status was printed, every shard is complete or the\n"
    "README written or the journals taken up; 1 when there is no such campaign, another run holds "
    "it, a\n"
    "file cannot be read or written, the journals do not merge, or (--readme) the\n"
    "campaign is not complete, or a journal or a log's rows were refused (--take); 2 for bad "
    "arguments, a bad\n"
    "campaign.conf, a damaged journal, or journals of another search or of fewer\n"
    "widths; 130, 143 or 129 when a run was stopped by SIGINT, SIGTERM or SIGHUP.\n";

// Bad arguments put the usage on stderr with status 2, whereas --help prints it to stdout with
// status 0.
int UsageError() {
  std::fputs(Usage.data(), stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The two subcommands are settled before any option is read, since they have options of their
  // own. They get argv + 2, so their index 0 is the first option and not a program name.
  if (argc > 1 && std::string_view(argv[1]) == "fixed-powers") {
    return varnok::FixedPowersCommand(argc - 2, argv + 2);
  }
  if (argc > 1 && std::string_view(argv[1]) == "frontier") {
    return varnok::FrontierCommand(argc - 2, argv + 2);
  }
  varnok::TCampaignRequest request;
  request.Campaigns = varnok::CampaignsFolder();
  std::optional<int> base;
  // Exactly one mode is needed; None means that none has come yet and, for `asked` in the loop,
  // that an argument is not one of the plain modes.
  enum class TMode {
    None,
    Status,
    Report,
    Run,
    Sync,
    Readme,
    Finish,
    Take,
    DoubleCheck
  } mode = TMode::None;
  std::size_t checks = 0;
  // Options and BASE may come in any order, so checks that need two of them wait until after the
  // loop. Arguments are judged from left to right: `10 --help` prints the help, but `10 20 --help`
  // is already refused at the second number.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") {
      std::fputs(Usage.data(), stdout);
      std::fputs(Help.data(), stdout);
      return 0;
    }
    const TMode asked = argument == "--status"   ? TMode::Status
                        : argument == "--report" ? TMode::Report
                        : argument == "--run"    ? TMode::Run
                        : argument == "--sync"   ? TMode::Sync
                        : argument == "--readme" ? TMode::Readme
                        : argument == "--finish" ? TMode::Finish
                                                 : TMode::None;
    if (asked != TMode::None) {
      // Any second mode is refused, the same one given twice included.
      if (mode != TMode::None) return UsageError();
      mode = asked;
      continue;
    }
    if (argument == "--double-check") {
      // The count is the next argument, consumed by ++i; when there is none, nullopt takes the
      // same way out as a count that cannot be read.
      const std::optional<int> count =
          i + 1 < argc ? varnok::CampaignCount(argv[++i]) : std::nullopt;
      if (mode != TMode::None || !count) return UsageError();
      mode = TMode::DoubleCheck;
      checks = static_cast<std::size_t>(*count);
      continue;
    }
    if (argument == "--take") {
      if (mode != TMode::None || i + 1 >= argc) return UsageError();
      mode = TMode::Take;
      // FOLDER is taken as it stands: in `--take --run` the folder is "--run" and the mode stays
      // Take.
      request.TakeFrom = argv[++i];
      continue;
    }
    if (argument == "--power" || argument == "--shards" || argument == "--cores" ||
        argument == "--max-width") {
      const std::optional<int> value =
          i + 1 < argc ? varnok::CampaignCount(argv[++i]) : std::nullopt;
      if (!value) return UsageError();
      // At most one of these four matches. A repeated option overwrites the earlier value, so
      // `--shards 4 --shards 8` asks for 8, unlike a mode or BASE, where a repeat is refused.
      if (argument == "--power") request.FixedPower = *value;
      if (argument == "--shards") request.Shards = *value;
      if (argument == "--cores") request.Cores = static_cast<unsigned>(*value);
      if (argument == "--max-width") request.LastWidth = *value;
      continue;
    }
    // Whatever no branch above took is read as BASE, a misspelt option too, so it is CampaignCount
    // that has to turn such words down.
    if (base) return UsageError();
    base = varnok::CampaignCount(argument);
    if (!base) return UsageError();
  }
  if (!base || mode == TMode::None) return UsageError();
  request.Base = *base;
  // Done after the loop because the bound depends on both BASE and --power, which may follow
  // --max-width. Afterwards LastWidth is empty when not asked for, 0 for the whole search, or a
  // width below the bound. With a bound of 60, 61 is refused, 60 becomes 0 and 59 stays.
  if (request.LastWidth) {
    const int bound = varnok::CompletenessBound(request.Base, request.FixedPower);
    if (*request.LastWidth > bound) {
      std::fprintf(stderr, "campaign: %s has no width %d: its bound is %d\n",
                   varnok::CampaignName(request.Base, request.FixedPower).c_str(),
                   *request.LastWidth, bound);
      return 2;
    }
    if (*request.LastWidth == bound) request.LastWidth = 0;  // the whole search
  }
  if (mode == TMode::Run) return varnok::RunCampaignShards(request);
  if (mode == TMode::Sync) {
    // A failure is ignored: setsid refuses a process that leads its group, and the sync then stays
    // in the caller's session.
    setsid();  // as for the finish
    return varnok::SyncCampaign(request);
  }
  if (mode == TMode::Readme) return varnok::WriteCampaignReadme(request);
  if (mode == TMode::Take) {
    setsid();  // as for the finish
    return varnok::TakeUpCampaign(request);
  }
  if (mode == TMode::DoubleCheck) return varnok::DoubleCheckCampaign(request, checks);
  if (mode == TMode::Finish) {
    // A session of its own: a terminal's Ctrl-C reaches the caller, which passes it on once.
    setsid();
    const int status = varnok::FinishCampaign(request);
    // Statuses above 128 are 128 plus the signal's number, 130 for SIGINT (2) and 143 for SIGTERM
    // (15). The process then ends by the signal itself, so that the caller sees a stop and not a
    // plain exit code.
    if (status > 128) varnok::EndByStopSignal();
    return status;
  }
  // Only Status and Report get this far: None was refused above and every other mode has returned.
  // Both print through the same function, and Brief is what sets them apart.
  request.Brief = mode == TMode::Report;
  return varnok::PrintCampaignStatus(request);
}
