#include "cli/usage.h"

#include <array>
#include <string>

#include "cli/arguments.h"
#include "power_sums/power_sums.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

// The text of --help. Each range in braces, such as {BASE}, is filled in
// from the constants the parser checks against (RangeFields).
constexpr std::string_view HelpTemplate =
    "usage: varnok-cli [--method 1|2|3] POWER\n"
    "       varnok-cli --all [--base B] [--power P] [--min-width V] [--max-width W]\n"
    "                        [--jobs J] [--digits] [--shard K/N] [--journal FILE]\n"
    "                        [--progress]\n"
    "       varnok-cli --merge [--digits] [--summary] JOURNAL...\n"
    "       varnok-cli --double-check N [--seed S] [--jobs J] JOURNAL...\n"
    "       varnok-cli --help | --version\n"
    "\n"
    "Searches for the integers that equal the sum of the POWER-th powers of\n"
    "their digits. The results go to standard output, exactly as the window\n"
    "shows them; progress and the running time go to standard error.\n"
    "Ctrl-C (SIGINT), SIGTERM and SIGHUP stop a search: the results so far and\n"
    "the totals are printed, and the program ends by the signal.\n"
    "\n"
    "  POWER                the power N, an integer from {POWER}\n"
    "  -m, --method 1|2|3   1: every N-digit tuple, 2: counting through the range,\n"
    "                       3: each multiset of digits once (the default)\n"
    "  --all                every positive number of 1 to W base-B digits that\n"
    "                       equals the sum of its digits each raised to the number\n"
    "                       of digits (or to P), in increasing order\n"
    "  --base B             the base of the digits, {BASE} (default 10)\n"
    "  --power P            the power for every width, {FIXED_POWER} (default: the width)\n"
    "  --max-width W        the widest number --all looks for, 1 to the bound below\n"
    "                       (the default)\n"
    "  --min-width V        the narrowest, 1 (the default) to W: a search of widths\n"
    "                       V to W extends one of widths 1 to V - 1, and --merge of\n"
    "                       the journals of both gives the list of widths 1 to W\n"
    "  --jobs J             threads --all and --double-check use, {JOBS}\n"
    "                       (default: one per CPU this process may use: its CPU\n"
    "                       affinity, as taskset or a batch system sets it, or\n"
    "                       fewer when its cgroup's CPU quota is lower, rounded up)\n"
    "  --digits             print the numbers in base-B digits (0-9, then a-z), not\n"
    "                       decimal\n"
    "  --shard K/N          only the K-th of N parts of the search, K from 1 to N\n"
    "                       and N from {SHARDS}; the parts are the same on every\n"
    "                       machine\n"
    "  --journal FILE       record each finished part of the search in FILE; run\n"
    "                       again with the same FILE, the search goes on where it\n"
    "                       stopped and prints the whole list\n"
    "  --progress           write the progress also when standard error is not a\n"
    "                       terminal, as a line every 30 seconds, for a log\n"
    "  --merge JOURNAL...   print what the journals of the N shards of one search\n"
    "                       found together, once they hold every part of it; the\n"
    "                       searches of adjacent widths of one base and power\n"
    "                       merge into one of all their widths\n"
    "  --summary            with --merge: print, complete or not, what the journals\n"
    "                       hold, for scripts: lines of tab-separated items, tasks\n"
    "                       T, done D, shards N, first F, widths L (the widths F\n"
    "                       to L), searched W (every width from F up to W is\n"
    "                       whole), bound U (the completeness bound of the base\n"
    "                       and power), then range A B N for each width range of the\n"
    "                       journals (widths A to B in N shards), shard K M for\n"
    "                       each shard that lacks M tasks (of a merge of one\n"
    "                       width range), number X for each number found so\n"
    "                       far, and work D L, the work done and left in the\n"
    "                       walks' choices; exit status 0 once printed\n"
    "  --double-check N     walk again, on this machine, N ({CHECK_TASKS}) of the\n"
    "                       parts that the journals of one search record, drawn at\n"
    "                       random, and compare each with its record: its numbers,\n"
    "                       and the fingerprint of its walk where the record has\n"
    "                       one of this walk's version\n"
    "  --seed S             the seed of the draw, {SEED}\n"
    "                       (default: one drawn at random); it is printed, so that\n"
    "                       the same parts can be drawn again\n"
    "  --help               show this text\n"
    "  --version            show the version\n"
    "\n"
    "--all is complete: it searches every width w up to the largest for which\n"
    "w * (B - 1)^p >= B^(w - 1), p being w or P. A number of more digits is at\n"
    "least B^(w - 1), more than the sum of the powers of its digits can reach;\n"
    "for base 10 the bound is {BOUND_10}.\n"
    "\n"
    "Exit status:\n"
    "  0     done: the search finished (also on fewer threads than --jobs asks,\n"
    "        when no more could be started: standard error tells how many ran)\n"
    "  1     not done, and the same command may succeed when tried again: the\n"
    "        results could not all be written, a journal could not be opened or\n"
    "        written, or --merge lacks tasks; standard error tells why; or a\n"
    "        part that --double-check walked again does not match its record,\n"
    "        and standard output names it, its shard and its journal\n"
    "  2     the command or its files must change: bad arguments, a journal of\n"
    "        another search, a damaged journal or a file that is no journal\n"
    "  129   SIGHUP stopped the search; the results so far were printed, and\n"
    "        the program ended by the signal, as a shell reports it\n"
    "  130   Ctrl-C (SIGINT) stopped the search, in the same way\n"
    "  141   standard output was a pipe that its reader closed, as in\n"
    "        'varnok-cli --all | head -1': the program ended by SIGPIPE\n"
    "  143   SIGTERM (a batch system taking the machine back) stopped the\n"
    "        search, in the same way\n";

struct TRangeField {
  std::string_view Name;
  std::string Text;
};

std::string RangeText(long long low, long long high) {
  return std::to_string(low) + " to " + std::to_string(high);
}

std::array<TRangeField, 8> RangeFields() {
  return {{{"{POWER}", RangeText(MinPower, MaxPower)},
           {"{BASE}", RangeText(MinBase, MaxBase)},
           {"{FIXED_POWER}", RangeText(MinFixedPower, MaxFixedPower)},
           {"{JOBS}", RangeText(1, MaxJobs)},
           {"{SHARDS}", RangeText(1, MaxShards)},
           {"{CHECK_TASKS}", RangeText(1, MaxDoubleCheckTasks)},
           {"{SEED}", RangeText(0, MaxSeed)},
           {"{BOUND_10}", std::to_string(CompletenessBound(10, 0))}}};
}

std::string FilledHelp() {
  std::string text(HelpTemplate);
  for (const TRangeField& field : RangeFields()) {
    for (std::size_t at = text.find(field.Name); at != std::string::npos;
         at = text.find(field.Name, at + field.Text.size())) {
      text.replace(at, field.Name.size(), field.Text);
    }
  }
  return text;
}

}  // namespace

// The synopsis is the lines of the help text before the first blank line.
std::string_view UsageSynopsis() {
  const std::string_view help = HelpText();
  return help.substr(0, help.find("\n\n") + 1);
}

std::string_view HelpText() {
  static const std::string help = FilledHelp();
  return help;
}

}  // namespace varnok
