#include "cli/usage.h"

namespace varnok {

namespace {

constexpr std::string_view Help =
    "usage: varnok-cli [--method 1|2|3] POWER\n"
    "       varnok-cli --all [--max-width W] [--jobs J] [--shard K/N] [--journal FILE]\n"
    "       varnok-cli --merge JOURNAL...\n"
    "       varnok-cli --help | --version\n"
    "\n"
    "Searches for the integers that equal the sum of the POWER-th powers of\n"
    "their digits. The results go to standard output, exactly as the window\n"
    "shows them; progress and the running time go to standard error.\n"
    "Ctrl-C stops a search: the results so far and the totals are printed.\n"
    "\n"
    "  POWER                the power N, an integer from 2 to 15\n"
    "  -m, --method 1|2|3   1: every N-digit tuple, 2: counting through the range,\n"
    "                       3: each multiset of digits once (the default)\n"
    "  --all                every number of 1 to W digits that equals the sum of\n"
    "                       its digits each raised to the number of digits\n"
    "  --max-width W        the widest number --all looks for, 1 to 60 (default 60)\n"
    "  --jobs J             threads --all uses, 1 to 1024 (default: one per core)\n"
    "  --shard K/N          only the K-th of N parts of the search, K from 1 to N;\n"
    "                       the parts are the same on every machine\n"
    "  --journal FILE       record each finished part of the search in FILE; run\n"
    "                       again with the same FILE, the search goes on where it\n"
    "                       stopped and prints the whole list\n"
    "  --merge JOURNAL...   print what the journals of the N shards of one search\n"
    "                       found together, once they hold every part of it\n"
    "  --help               show this text\n"
    "  --version            show the version\n"
    "\n"
    "Exit status: 0 when the search finished, 1 when --merge lacks parts of the\n"
    "search or a journal cannot be written, 2 for bad arguments and for journals\n"
    "of another search, 130 when Ctrl-C stopped the search.\n";

// The synopsis is the lines of the help text before the first blank line.
constexpr std::size_t SynopsisLength = Help.find("\n\n") + 1;

}  // namespace

std::string_view UsageSynopsis() { return Help.substr(0, SynopsisLength); }

std::string_view HelpText() { return Help; }

}  // namespace varnok
