/*
 * Reads the text of processor-time.tsv, of READMEs and of the number lists, and makes table rows,
 * totals and the choice of the frontier to widen from it; it opens no file. Log rows go through
 * LogRows and RunSeconds, which the core-hours and the widths row share. Titles are read with a
 * position `at` that Skip and NumberAt move along the line. FrontierLogRow sets the column order
 * that RunSeconds and WidthsRow read by index, so these have to change together.
 */
#include "campaign_runner/frontier_tables.h"

#include <cstdlib>
#include <map>

#include "campaign_runner/log_text.h"

namespace varnok {

namespace {

// The number a field begins with, as awk reads it: 0 when it begins with none.
double FieldNumber(std::string_view field) {
  // strtod needs a terminated string, which a view into a line is not. "12.5x" gives 12.5.
  const std::string text(field);
  return std::strtod(text.c_str(), nullptr);
}

// The rows after the header, each split into its fields.
std::vector<std::vector<std::string_view>> LogRows(std::string_view log) {
  std::vector<std::vector<std::string_view>> rows;
  const std::vector<std::string_view> lines = TextLines(log);
  // Starting at 1 passes over the header, so an empty log or one with just a header gives no rows.
  // The fields are views into `log` and must not outlive it.
  for (std::size_t line = 1; line < lines.size(); ++line) rows.push_back(TabFields(lines[line]));
  return rows;
}

double RunSeconds(const std::vector<std::string_view>& fields) {
  const auto field = [&fields](std::size_t index) {
    return index < fields.size() ? FieldNumber(fields[index]) : 0.0;
  };
  // Columns 5 and 6 are the user and system seconds; the wall seconds in column 4 are left out. A
  // row too short to have a column counts 0 for it.
  return field(5) + field(6);
}

// The whole decimal number that text begins with at `at`, moving past it.
std::optional<int> NumberAt(std::string_view text, std::size_t& at) {
  const std::size_t begin = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  // Nine digits at most, because 999999999 fits an int and a ten-digit number may not. `at` has
  // moved past the digits even when the answer is nullopt.
  if (at == begin || at - begin > 9) return std::nullopt;
  return std::atoi(std::string(text.substr(begin, at - begin)).c_str());
}

// Whether text continues with `words` at `at`, moving past them.
bool Skip(std::string_view text, std::size_t& at, std::string_view words) {
  // substr throws if `at` is beyond the end; it stays within the text because it moves only over
  // characters that were matched.
  if (text.substr(at, words.size()) != words) return false;
  at += words.size();
  return true;
}

// The width W of a line "# Base B: complete to width W", and where it ends.
std::optional<int> SearchedOfTitle(std::string_view line, std::size_t& at) {
  at = 0;
  // The base has to be a number but its value is dropped. On "# Base 24: complete to width 35 of
  // the bound 199" the answer is 35, and `at` is left on the space before "of".
  if (!Skip(line, at, "# Base ") || !NumberAt(line, at)) return std::nullopt;
  if (!Skip(line, at, ": complete to width ")) return std::nullopt;
  return NumberAt(line, at);
}

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

// The last line of a file's text, without its line break.
std::string_view LastLine(std::string_view text) {
  // Just one line break is taken off: "a\nb\n" gives "b", while "a\n\n" gives an empty line.
  if (text.ends_with('\n')) text.remove_suffix(1);
  const std::size_t end = text.rfind('\n');
  return end == std::string_view::npos ? text : text.substr(end + 1);
}

}  // namespace

// The row ends without a line break, which is left to whoever appends it.
std::string FrontierLogRow(const TFrontierRun& run) {
  return run.Start + "\t" + run.Host + "\t" + std::to_string(run.First) + "-" +
         std::to_string(run.Last) + "\t" + std::to_string(run.Status) + "\t" +
         Formatted("%.1f\t%.2f\t%.2f", run.WallSeconds, run.UserSeconds, run.SystemSeconds);
}

double LogSeconds(std::string_view log) {
  double seconds = 0;
  for (const std::vector<std::string_view>& fields : LogRows(log)) seconds += RunSeconds(fields);
  return seconds;
}

std::string CoreHoursText(std::string_view log) {
  // 13176 seconds divided by 3600 are written as "3.66".
  return Formatted("%.2f", LogSeconds(log) / 3600);
}

std::optional<TStatedWidths> StatedWidths(std::string_view readme) {
  const std::string_view line = FirstLine(readme);
  std::size_t at = 0;
  const std::optional<int> searched = SearchedOfTitle(line, at);
  if (!searched || !Skip(line, at, " of the bound ")) return std::nullopt;
  const std::optional<int> bound = NumberAt(line, at);
  // The bound has to end the line; anything after it makes the title unknown.
  if (!bound || at != line.size()) return std::nullopt;
  return TStatedWidths{*searched, *bound};
}

int SearchedOfReadme(std::string_view readme) {
  const std::string_view line = FirstLine(readme);
  std::size_t at = 0;
  const std::optional<int> searched = SearchedOfTitle(line, at);
  // Looser than StatedWidths: a space after the width is enough, and the bound is not read.
  return searched && at < line.size() && line[at] == ' ' ? *searched : 0;
}

// Looks through every line, not just the first, and asks for no number after "width ".
bool BelowItsBound(std::string_view readme) {
  for (const std::string_view line : TextLines(readme)) {
    std::size_t at = 0;
    if (Skip(line, at, "# Base ")) {
      while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
      if (Skip(line, at, ": complete to width ")) return true;
    }
  }
  return false;
}

std::string TableRow(const std::string& base, const TStatedWidths& widths, std::string_view numbers,
                     std::string_view digits, std::string_view log) {
  std::size_t count = 0;
  // Counts line breaks, so a last line without one would not be counted.
  for (const char character : numbers) count += character == '\n' ? 1 : 0;
  // The largest width is the length of the last line of digits, which relies on that list being in
  // ascending order.
  return "| " + base + " | " + std::to_string(count) + " | 1–" + std::to_string(widths.Searched) +
         " of " + std::to_string(widths.Bound) + " | " + std::to_string(LastLine(digits).size()) +
         " | " + CoreHoursText(log) + " |";
}

std::string WidthsRow(const std::string& base, int searched, std::string_view log) {
  // The map sorts its keys as text, "10" before "9", so `order` keeps the sequence for the row.
  std::map<std::string, double> seconds;  // by width, as the row writes it
  std::vector<std::string> order;         // the widths as first run
  for (const std::vector<std::string_view>& fields : LogRows(log)) {
    const std::string_view widths = fields.size() > 2 ? fields[2] : std::string_view();
    const std::string_view first = widths.substr(0, widths.find('-'));
    const std::size_t dash = widths.find('-');
    const std::string_view last =
        dash == std::string_view::npos
            ? std::string_view()
            : widths.substr(dash + 1, widths.find('-', dash + 1) - dash - 1);
    // Keeps single widths: "35-35" has equal ends and passes, "32-35" does not. A width above
    // `searched` is not yet searched whole, so its seconds would be too few to compare.
    if (first != last || FieldNumber(first) > searched) continue;
    const std::string width(first);
    if (!seconds.contains(width)) order.push_back(width);
    seconds[width] += RunSeconds(fields);
  }
  std::string text;
  // The test keeps the unsigned subtraction from wrapping when there are fewer than four widths;
  // with six, the row starts at index 2.
  for (std::size_t index = order.size() > 4 ? order.size() - 4 : 0; index < order.size(); ++index) {
    text +=
        (text.empty() ? "" : ", ") + order[index] + ": " + Formatted("%.0f", seconds[order[index]]);
  }
  std::string growth;
  // The growth stays blank with fewer than two widths or when the divisor is 0. It is taken from
  // the unrounded seconds, not from those printed.
  if (order.size() >= 2 && seconds[order[order.size() - 2]] > 0) {
    growth = Formatted("%.2f", seconds[order.back()] / seconds[order[order.size() - 2]]);
  }
  return "| " + base + " | " + text + " | " + growth + " |";
}

std::optional<std::string> FrontierToWiden(const std::vector<TFrontierSpent>& frontiers,
                                           long long budget) {
  const TFrontierSpent* least = nullptr;
  for (const TFrontierSpent& frontier : frontiers) {
    if (frontier.Seconds >= budget) continue;
    // The strict comparison keeps the first of equals: with a budget of 100 and seconds of 100, 40
    // and 40, the first is passed over as not below the budget and the second is chosen.
    if (least == nullptr || frontier.Seconds < least->Seconds) least = &frontier;
  }
  if (least == nullptr) return std::nullopt;
  return least->Name;
}

}  // namespace varnok
