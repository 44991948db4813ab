/*
 * Turns the survey of a campaign and its logged run times into the text of a status report.
 * StatusText joins the progress, the time spent and left and, unless Brief is set, the numbers
 * found. The parts share no state: each builds its text from the same facts and ends its lines
 * itself, so they can simply be put one after the other. Whether the survey is complete decides in
 * each part which lines appear.
 */
#include "campaign_runner/status_text.h"

#include <cstdio>
#include <string_view>

#include "campaign_runner/log_text.h"

namespace varnok {

namespace {

std::string Plural(std::size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

// The share in per cent, rounded down to tenths: 99.9 until the last task.
std::string TenthsPercent(std::size_t part, std::size_t whole) {
  // Multiplying before dividing keeps the tenths in whole numbers: 2 of 3 tasks give 2000 / 3 =
  // 666, written 66.6. whole must not be 0.
  const std::size_t tenths = part * 1000 / whole;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Each limit itself belongs to the larger unit, and lies high enough that no figure comes out
// below 1.5: 5399 seconds are "90 minutes", 5400 are "1.5 hours", 172800 are "2.0 days".
std::string Duration(double seconds) {
  if (seconds < 90) return "a minute or less";
  if (seconds < 5400) return Formatted("%.0f minutes", seconds / 60);
  if (seconds < 172800) return Formatted("%.1f hours", seconds / 3600);
  return Formatted("%.1f days", seconds / 86400);
}

std::string Progress(const TStatusFacts& facts) {
  const TCampaignSurvey& survey = facts.Survey;
  std::string text = "campaign " + facts.Name + " (" +
                     Plural(static_cast<std::size_t>(survey.Shards), "shard") + "): ";
  // Leaves before the share is worked out, which divides by the number of tasks.
  if (!survey.Begun()) return text + "not started\n";
  text += std::to_string(survey.Done) + " of " + std::to_string(survey.Tasks) + " tasks done (" +
          TenthsPercent(survey.Done, survey.Tasks) + " %), " +
          std::to_string(survey.ShardsComplete) + " of " + std::to_string(survey.Shards) +
          " shards complete\n";
  if (survey.Complete()) return text;
  const std::string searched =
      survey.Searched > 0 ? std::to_string(survey.Searched) : std::string("none yet");
  return text + "widest width searched whole so far: " + searched + " (of widths 1 to " +
         std::to_string(survey.LastWidth) + ")\n";
}

// Shards that wait at the lowest priority on a busy machine run for longer
// than they compute: the processor time, where it is logged, is what counts.
double SpentSeconds(const TRunTimes& times) {
  // One choice for the whole sum: the two kinds of seconds are not added together, as they measure
  // the same runs.
  return times.ProcessorRows > 0 ? times.ProcessorSeconds : times.RunSeconds;
}

std::string TimeSpentAndLeft(const TStatusFacts& facts) {
  const TRunTimes& times = facts.Times;
  const std::string unknownLeft = "time left: not known before the first tasks are done\n";
  if (times.Machines == 0) {
    std::string text = "core-hours spent: 0.00 (no run of a shard has ended yet)\n";
    return facts.Survey.Complete() ? text : text + unknownLeft;
  }
  const double spent = SpentSeconds(times);
  std::string text =
      Formatted("core-hours spent: %.2f on ", spent / 3600) + Plural(times.Machines, "machine");
  // The run time is told beside the processor time only when both are logged; without processor
  // rows, spent already is the run time.
  if (times.ProcessorRows > 0 && times.RunSeconds > 0) {
    text += Formatted(" (processor time; the shards ran for %.2f hours)", times.RunSeconds / 3600);
  } else if (times.ProcessorRows > 0) {
    text += " (processor time)";
  }
  text += "\n";
  if (facts.Survey.Complete()) return text;
  const TWork& work = facts.Survey.Work;
  // Work done is the divisor below, so 0 must leave here.
  if (!(work.Done > 0)) return text + unknownLeft;
  // With 7200 seconds spent, 1 unit of work done and 3 left, 21600 seconds are left: 6.00
  // core-hours, or "1.5 hours" on 4 cores. Cores must be above 0.
  const double left = spent * work.Left / work.Done;
  return text + "time left at the pace so far (by the work left): about " +
         Duration(left / facts.Cores) + " on " + Plural(facts.Cores, "core") +
         Formatted(" (%.2f core-hours)\n", left / 3600);
}

std::string Numbers(const TCampaignSurvey& survey) {
  const std::string count = std::to_string(survey.Numbers.size());
  // Must come before the plain test for completeness, which holds here too but would claim the
  // whole search.
  if (survey.Complete() && survey.StopsBelowTheBound()) {
    return "numbers found: " + count + ", every one of widths 1 to " +
           std::to_string(survey.LastWidth) + " (of the bound " + std::to_string(survey.Bound) +
           ")\n";
  }
  if (survey.Complete()) return "numbers found: " + count + ", every one of the search\n";
  std::string text =
      "numbers found so far: " + count + " (not a complete list: the search is not complete)\n";
  // The numbers themselves are listed only while the search is incomplete; a complete one gives
  // the count alone.
  for (const std::string& number : survey.Numbers) text += "  " + number + "\n";
  return text;
}

}  // namespace

std::string StatusText(const TStatusFacts& facts) {
  std::string text = Progress(facts) + TimeSpentAndLeft(facts);
  if (facts.Brief) return text;
  if (facts.RunUnderWay) {
    text +=
        "a run is under way on this machine: its processor time is counted up to its last "
        "store\n";
  }
  return text + Numbers(facts.Survey);
}

}  // namespace varnok
