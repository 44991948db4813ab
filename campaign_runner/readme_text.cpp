/*
 * Builds the README of a complete campaign as one Markdown text, from the facts handed in and
 * without reading a file. The wording turns on two choices, whether the power is fixed and whether
 * the search stopped below the completeness bound, and both are settled before the text is put
 * together. KeptNotes goes the other way: it takes the notes out of an earlier README, so that
 * they can be handed back in as facts.
 */
#include "campaign_runner/readme_text.h"

#include "campaign_runner/log_text.h"
#include "power_sums/power_sums.h"

namespace varnok {

namespace {

std::string Hours(double seconds) { return Formatted("%.2f", seconds / 3600); }

std::string CoreHoursRow(const TRunTimes& times) {
  // Processor time is preferred. The run times of the job log stand in only when no row of the
  // processor-time log counted, and the text names the log used.
  if (times.ProcessorRows > 0) {
    return Hours(times.ProcessorSeconds) +
           ", the processor time of the shard runs in `processor-time.tsv` (their run times are "
           "in `core-time.tsv`)";
  }
  return Hours(times.RunSeconds) +
         ", the run times of the one-thread shard runs in `core-time.tsv`";
}

}  // namespace

std::string ReadmeText(const TReadmeFacts& facts) {
  const TCampaignSettings& settings = facts.Settings;
  const std::string base = std::to_string(settings.Base);
  // A fixed power of 0 means that there is none: the exponent is then the number's own count of
  // digits.
  const std::string power = settings.FixedPower == 0
                                ? "each raised to the power of its number of digits"
                                : "each raised to the power " + std::to_string(settings.FixedPower);
  // Used for both digit_power_check commands below, so that they check with the base and power of
  // the search.
  std::string checkOptions = "--base " + base;
  if (settings.FixedPower != 0) checkOptions += " --power " + std::to_string(settings.FixedPower);
  const int bound = CompletenessBound(settings.Base, settings.FixedPower);
  // Decides the title, the opening sentence and the paragraph on what was not searched. With a
  // last width of 30 and a bound of 39, the title ends in "to width 30 of the bound 39" and widths
  // 31 to 39 are named as not searched.
  const bool belowTheBound = facts.LastWidth < bound;
  const std::string last = std::to_string(facts.LastWidth);
  std::string text = "# Campaign " + facts.Name + ": complete";
  if (belowTheBound) text += " to width " + last + " of the bound " + std::to_string(bound);
  text += "\n\nEvery number";
  if (belowTheBound) text += " of at most " + last + " digits";
  text += " equal to the sum of its base-" + base + " digits " + power + ":\n";
  text += std::to_string(facts.Numbers) +
          " numbers, in `numbers.txt` (decimal) and `digits.txt` (base-" + base +
          "\ndigits), one a line, in increasing order.\n\n";
  if (belowTheBound) {
    text += "Numbers of " + std::to_string(facts.LastWidth + 1) + " to " + std::to_string(bound) +
            " digits are not searched: this is the list complete to width " + last +
            ",\nnot the whole list.\n\n";
  }
  text += "| | |\n|---|---|\n";
  text += "| search | `varnok-cli " +
          SearchWords(settings.Base, settings.FixedPower, settings.LastWidth) + "` in " +
          std::to_string(settings.Shards) + " shards (`campaign.conf`) |\n";
  text += "| widths searched | " + std::to_string(facts.FirstWidth) + " to " +
          std::to_string(facts.LastWidth) + " |\n";
  text += "| tasks | " + std::to_string(facts.Tasks) + " |\n";
  text += "| core-hours | " + CoreHoursRow(facts.Times) + " |\n";
  text += "| machines, by host name | " + std::to_string(facts.Times.Machines) + " |\n";
  text += "| merge | " + facts.MergeLine + " |\n\n";
  text +=
      "Each number also passed `digit_power_check`, which recomputes its digits' power sum with\n"
      "GMP and shares no code with the search.\n";
  if (!facts.Notes.empty()) {
    // Line breaks at the end of the notes are cut and one is put back, so that blank lines do not
    // pile up each time the README is written again. For notes of line breaks alone, end is npos
    // and end + 1 wraps to 0, which appends nothing.
    const std::size_t end = facts.Notes.find_last_not_of('\n');
    text += '\n';
    text.append(facts.Notes, 0, end + 1);
    text += '\n';
  }
  if (facts.DoubleChecks) text += "\n" + DoubleChecksSection();
  text +=
      "\n## Check it again\n\n"
      "From the checkout, with `build/release` built (`cmake --preset release && cmake --build\n"
      "--preset release`):\n\n"
      "```sh\n"
      "PATH=$PWD/build/release/cli:$PWD/build/release/tests:$PATH\n"
      "cd campaigns/" +
      facts.Name +
      "\n"
      "xz -dk part*.journal.xz\n"
      "varnok-cli --merge part*.journal | cmp - numbers.txt\n"
      "varnok-cli --merge --digits part*.journal | cmp - digits.txt\n"
      "digit_power_check " +
      checkOptions +
      " numbers.txt\n"
      "digit_power_check " +
      checkOptions +
      " --digits digits.txt\n"
      "rm part*.journal\n"
      "```\n";
  return text;
}

std::string DoubleChecksSection() {
  return "## Double-checks\n\nTasks walked again and compared with their records: "
         "[`double-checks.md`](double-checks.md).\n";
}

std::string KeptNotes(std::string_view readme) {
  std::string notes;
  bool keep = false;
  while (!readme.empty()) {
    const std::size_t end = readme.find('\n');
    const std::string_view line = readme.substr(0, end);
    // A last line without a line break takes all that is left, which ends the loop.
    readme.remove_prefix(end == std::string_view::npos ? readme.size() : end + 1);
    // Each second-level heading decides anew, so the notes end at the next one. A "### " line does
    // not start with "## " and stays within the notes.
    if (line.starts_with("## ")) keep = line == "## Notes";
    if (keep) notes += std::string(line) + "\n";
  }
  return notes;
}

}  // namespace varnok
