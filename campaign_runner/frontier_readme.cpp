/*
 * Builds the text of a frontier's README as one string and opens no file itself.
 * FrontierReadmeText takes an already judged state, the digit strings and the core-hours, and
 * joins a title, a summary, a table and the sections on checking and extending. Searched and Bound
 * steer the wording: the title and the note under the summary change once the two are equal. The
 * title is read back by StatedWidths, SearchedOfReadme and BelowItsBound in frontier_tables.cpp,
 * so its words have to change in both places together.
 */
#include "campaign_runner/frontier_readme.h"

#include <set>

namespace varnok {

namespace {

// The part of the title after the base. A finished frontier has "complete:" where the other has
// "complete to width", and that difference alone makes the title parsers answer nullopt, 0 or
// false for it.
std::string StateWords(const TFrontierState& state) {
  if (state.Searched == state.Bound) {
    return "complete: every width to the bound, " + std::to_string(state.Bound) + ", is searched";
  }
  return "complete to width " + std::to_string(state.Searched) + " of the bound " +
         std::to_string(state.Bound);
}

// "`widths-1-9.journal.xz`, `widths-10-13.journal.xz`".
std::string JournalNames(const std::vector<TWidthRange>& ranges) {
  // The empty string marks the first name, which gets no comma before it; no ranges at all give an
  // empty text.
  std::string names;
  for (const TWidthRange& range : ranges) {
    names += (names.empty() ? "`" : ", `") + RangeJournalName(range) + ".xz`";
  }
  return names;
}

// The lines that say the list is not the base's whole list, below the bound.
std::string BelowTheBound(int base, const TFrontierState& state) {
  if (state.Searched == state.Bound) return "\n";
  const std::string searched = std::to_string(state.Searched);
  // The unsearched widths begin one past Searched: with 35 searched of a bound of 199 the line
  // speaks of numbers of 36 to 199 digits.
  return "Numbers of " + std::to_string(state.Searched + 1) + " to " + std::to_string(state.Bound) +
         " digits are not searched yet: this is the list of base " + std::to_string(base) +
         "\ncomplete to width " + searched + ", not its whole list.\n";
}

// The shell pattern widths-*-* leaves out the journals named under-way-widths-*, so a range still
// being run does not enter the merge. The last command removes just the unpacked copies, because
// its pattern ends in .journal and the stored files end in .journal.xz.
std::string CheckSection(const std::string& base) {
  return "## Check it\n"
         "\n"
         "With `build/release` built (`cmake --preset release && cmake --build --preset "
         "release`),\n"
         "in this folder:\n"
         "\n"
         "```sh\n"
         "PATH=$PWD/../../build/release/cli:$PWD/../../build/release/tests:$PATH\n"
         "for j in widths-*-*.journal.xz; do xz -dc \"$j\" >\"${j%.xz}\"; done\n"
         "varnok-cli --merge widths-*-*.journal | cmp - numbers.txt\n"
         "varnok-cli --merge --digits widths-*-*.journal | cmp - digits.txt\n"
         "digit_power_check --base " +
         base +
         " numbers.txt\n"
         "digit_power_check --base " +
         base +
         " --digits digits.txt\n"
         "rm widths-*-*.journal\n"
         "```\n"
         "\n"
         "The merge refuses journals that disagree and names any width that no journal holds;\n"
         "`digit_power_check` recomputes each number's digit power sum with GMP, sharing no code "
         "with\n"
         "the search.\n";
}

// Both the script's --to and the command's --min-width are searched + 1, so 35 searched widths
// give commands for width 36.
std::string ExtendSection(const std::string& base, int searched) {
  const std::string next = std::to_string(searched + 1);
  return "## Extend it\n"
         "\n"
         "```sh\n"
         "scripts/frontier " +
         base + " --to " + next + "   # runs width " + next +
         " alone, then stores it\n"
         "```\n"
         "\n"
         "runs only the widths past " +
         std::to_string(searched) + " (`varnok-cli --all --base " + base + " --min-width " + next +
         "\n"
         "--max-width W --journal J`), at the lowest priority on every core but one, and stores "
         "the new\n"
         "range's journal beside these; a stopped run goes on where it stopped. Elsewhere (a "
         "cluster),\n"
         "run the same `varnok-cli` command in shards (`--shard K/N`, one job each) and give\n"
         "`varnok-cli --merge` the journals of these widths and of the shards together.\n";
}

}  // namespace

// The lowest and highest widths come from the first and last string, so the list has to be in
// ascending order; the set counts each width once. "1", "2", "370", "371" give 4 numbers of 2
// distinct widths from 1 to 3, and an empty list gives zeros throughout.
std::string NumbersText(const std::vector<std::string>& digits) {
  std::set<std::size_t> widths;
  for (const std::string& number : digits) widths.insert(number.size());
  const std::size_t low = digits.empty() ? 0 : digits.front().size();
  const std::size_t high = digits.empty() ? 0 : digits.back().size();
  return std::to_string(digits.size()) + " numbers of " + std::to_string(widths.size()) +
         " distinct widths from " + std::to_string(low) + " to " + std::to_string(high);
}

std::string FrontierReadmeText(const TFrontierReadme& readme) {
  const TFrontierState& state = readme.State;
  const std::string base = std::to_string(readme.Base);
  const std::string searched = std::to_string(state.Searched);
  const std::string numbers = NumbersText(readme.Digits);
  // The table shows this string and the last of State.Numbers as one number in two notations,
  // which holds as long as both lists have the same order and length, as StoreLists builds them.
  const std::string largest = readme.Digits.empty() ? "" : readme.Digits.back();
  const std::string decimal = state.Numbers.empty() ? "" : state.Numbers.back();
  // BelowTheBound ends with its own line break, and the "\n" after it opens the table on a new
  // line. The link to double-checks.md is written just when DoubleChecked is set, so that the
  // README does not point to an absent file.
  return "# Base " + base + ": " + StateWords(state) + "\n\nEvery number of at most " + searched +
         " base-" + base +
         " digits that equals the sum of its digits each\nraised to the number of digits: " +
         numbers + ", found by `varnok-cli --all --base " + base +
         "`\nwidth range by width range and merged from the journals stored here.\n" +
         BelowTheBound(readme.Base, state) + "\n| | |\n|---|---|\n| widths searched | 1 to " +
         searched + ", of 1 to " + std::to_string(state.Bound) +
         " (the completeness bound) |\n| numbers | " + numbers + " |\n| largest | " + largest +
         " (in decimal " + decimal + ") |\n| tasks | " + std::to_string(state.Tasks) +
         ", in the journals " + JournalNames(state.Ranges) + " |\n| core-hours | " +
         readme.CoreHours +
         ", the processor time of every run in `processor-time.tsv` |\n\n`numbers.txt` holds the "
         "list in decimal, `digits.txt` in base-" +
         base +
         " digits (0-9, then a-z),\n`b-file.txt` in the form integer sequences are shared in (`n "
         "a(n)`, a line each).\n" +
         (readme.DoubleChecked ? "\nTasks walked again and compared with their records: "
                                 "[`double-checks.md`](double-checks.md).\n"
                               : "\n") +
         "\n" + CheckSection(base) + "\n" + ExtendSection(base, state.Searched);
}

}  // namespace varnok
