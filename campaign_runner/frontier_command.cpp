/*
 * Turns the words after "frontier" into one TFrontierRequest and hands it to the function of the
 * mode asked, whose exit status it returns. The first word decides the shape of the rest: help,
 * --table and --widths are answered at once, --widen takes a budget, and anything else must be a
 * base. The request holds its defaults from the start and the options replace them. Runs, stores
 * and double-checks start only after the whole command line has been read, so a usage error leaves
 * the frontier's files as they were.
 */
#include "campaign_runner/frontier_command.h"
#include "campaign_runner/campaign_folder.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/campaign_settings.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/log_text.h"
#include "campaign_runner/run_start.h"
#include "power_sums/power_sums.h"

namespace varnok {

namespace {

// Goes alone to stderr when the arguments are bad, and to stdout ahead of Help when help is asked
// for.
constexpr std::string_view Usage =
    "usage: varnok-campaign frontier BASE (--to WIDTH | --next | --store |\n"
    "                       --double-check PERCENT [--unchecked]) [--jobs J]\n"
    "       varnok-campaign frontier --table | --widths | --widen CORE_HOURS [--jobs J]\n";

// Describes what the option loop of FrontierCommand accepts, so a new option or exit status has to
// be added in both places.
constexpr std::string_view Help =
    "The frontiers: bases searched complete to a stated width and taken further\n"
    "width range by width range (varnok-cli --all --base BASE --min-width A\n"
    "--max-width C), each kept in the folder baseBASE of the campaigns' folder,\n"
    "$VARNOK_CAMPAIGNS or else ./campaigns. scripts/frontier runs it.\n"
    "\n"
    "  --to WIDTH   runs the widths from the widest one searched whole, plus one,\n"
    "               to WIDTH (a range whose run was stopped first) on J threads at\n"
    "               the lowest priority, journalled in work/; stores the journal\n"
    "               every $VARNOK_CAMPAIGN_STORE_SECONDS (default 300), compressed,\n"
    "               as under-way-widths-A-C.journal.xz, and once whole as\n"
    "               widths-A-C.journal.xz; logs the run in processor-time.tsv;\n"
    "               then stores the lists, as --store. Ctrl-C, SIGTERM, SIGHUP or\n"
    "               the end of the process that started it stops the run at its\n"
    "               next check, stores, and ends by the signal.\n"
    "  --next       the same, one width more\n"
    "  --store      judges the stored whole journals (each of the base, its\n"
    "               widths and every task, together widths 1 to W with no gap)\n"
    "               and writes numbers.txt, digits.txt and b-file.txt, each\n"
    "               checked by $VARNOK_CHECK (digit_power_check), and the README\n"
    "               \"complete to width W of the bound U\"\n"
    "  --double-check PERCENT  walks PERCENT % of the tasks of each stored whole\n"
    "               journal again (--unchecked: of those without a record) on J\n"
    "               threads at the lowest priority, seeded by\n"
    "               $VARNOK_DOUBLE_CHECK_SEED or at random, and appends each\n"
    "               record to double-checks.md (the commit as $VARNOK_COMMIT\n"
    "               names it); exit 1 when a task does not match\n"
    "  --table      a row of a Markdown table for each frontier: its base,\n"
    "               numbers, widths complete of the bound, largest number's width\n"
    "               and core-hours\n"
    "  --widths     a row for each frontier of the processor seconds of its last\n"
    "               four single widths searched whole and the growth to the last\n"
    "  --widen CORE_HOURS  takes the frontiers one width further at a time, each\n"
    "               time the one with the least processor time so far, until each\n"
    "               has had CORE_HOURS\n"
    "  --jobs J     threads (default: every core this process may use)\n"
    "\n"
    "Exit status: 0 done; 1 a run, a check or a file failed, another run holds the\n"
    "frontier, or a task walked again does not match its record; 2 for bad\n"
    "arguments, a stored journal refused (damaged, of another search or widths, a\n"
    "gap) or a width above the bound; 130, 143 or 129 when SIGINT, SIGTERM or\n"
    "SIGHUP stopped a run.\n";

int UsageError() {
  // data() can go to fputs because the view spans a whole string literal, which ends in a null
  // character; a view of a part would print past its end.
  std::fputs(Usage.data(), stderr);
  return 2;
}

// A number of core-hours, "12" or "0.5", in whole seconds.
std::optional<long long> BudgetSeconds(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // Text without a point gets the part "0", so that "12" goes through the same digit check as
  // "12.0".
  const std::string_view part = point == std::string_view::npos ? "0" : text.substr(point + 1);
  // The digit checks keep out forms that strtod would accept, such as "1e3" or "-1". At most six
  // digits before the point keep the result to about 3.6 billion seconds, far within a long long.
  if (!AllDigits(whole) || !AllDigits(part) || whole.size() > 6) return std::nullopt;
  // The cast drops the fraction of a second: "0.5" gives 1800, while "0.0001" is 0.36 seconds and
  // gives 0.
  return static_cast<long long>(std::strtod(std::string(text).c_str(), nullptr) * 3600);
}

// The modes with a base, each asked by one word.
enum class TMode { None, Run, Store, DoubleCheck };

}  // namespace

int FrontierCommand(int argc, char** argv) {
  NameFailureLines("frontier");
  TFrontierRequest request;
  request.Campaigns = CampaignsFolder();
  request.Jobs = UsableCpus();
  const std::string_view first = argc > 0 ? argv[0] : "";
  if (first == "-h" || first == "--help") {
    std::fputs(Usage.data(), stdout);
    std::fputs(Help.data(), stdout);
    return 0;
  }
  std::optional<long long> budget;
  // Index of the first option: 1 after BASE, 2 after --widen and its number.
  int next = 1;
  if (first == "--table" || first == "--widths") {
    if (argc != 1) return UsageError();
    return first == "--table" ? PrintFrontierTable(request.Campaigns)
                              : PrintFrontierWidths(request.Campaigns);
  }
  if (first == "--widen") {
    // The test below asks whether a number was read, not whether it is above zero, so a budget of
    // 0 passes.
    budget = argc > 1 ? BudgetSeconds(argv[1]) : std::nullopt;
    if (!budget) return UsageError();
    next = 2;
  } else {
    const std::optional<int> base = CampaignCount(first);
    if (!base) return UsageError();
    request.Base = *base;
  }
  TMode mode = TMode::None;
  for (int i = next; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool valued = argument == "--to" || argument == "--double-check" || argument == "--jobs";
    // Tested before ++i reads the value, so that a --to at the very end is a usage error and not a
    // read past the arguments.
    if (valued && i + 1 >= argc) return UsageError();
    // Zero stands for a missing value: text that CampaignCount does not take becomes 0, and the
    // next line refuses it. A percentage, width or thread count of 0 is refused by the same test.
    const int value = valued ? CampaignCount(argv[++i]).value_or(0) : 0;
    if (valued && value == 0) return UsageError();
    // --jobs and --unchecked ask for no mode either, but they are handled before TMode::None is
    // tested, which leaves that test to catch the unknown words.
    const TMode asked = argument == "--to" || argument == "--next" ? TMode::Run
                        : argument == "--store"                    ? TMode::Store
                        : argument == "--double-check"             ? TMode::DoubleCheck
                                                                   : TMode::None;
    if (argument == "--jobs") {
      request.Jobs = static_cast<unsigned>(value);
    } else if (argument == "--unchecked") {
      request.Unchecked = true;
    } else if (asked == TMode::None || budget) {
      // Reached by an unknown word, or by a mode word after --widen, which picks its bases and
      // widths itself.
      return UsageError();
    } else {
      mode = asked;
      if (argument == "--to") request.To = value;
      // Clears the width of an earlier --to: "--to 40 --next" runs one width more, not up to 40.
      if (argument == "--next") request.To = std::nullopt;
      if (argument == "--double-check") request.Percent = value;
    }
  }
  // Leaves ahead of the mode and base checks, because --widen has neither: WidenFrontiers sets the
  // base of each run and takes the other settings, such as the threads, from this request.
  if (budget) {
    StopWithTheParent();
    return WidenFrontiers(request, *budget);
  }
  if (mode == TMode::None) return UsageError();
  // The 0 means no fixed power, so the question is whether the base can be searched with the power
  // equal to the width.
  if (!SearchRuns(request.Base, 0)) {
    WriteFailureLine("varnok-cli has no base " + std::to_string(request.Base));
    return 2;
  }
  StopWithTheParent();
  if (mode == TMode::Run) return RunFrontier(request);
  if (mode == TMode::Store) return StoreFrontier(request);
  return DoubleCheckFrontier(request);
}

}  // namespace varnok
