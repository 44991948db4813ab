#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// The tables of the frontiers, from their stored files.

// The header of processor-time.tsv, and its row of one run: its start (UTC,
// "2027-01-03T22:41:30Z"), the host, the widths "A-B", the exit status (0
// done, 1 failed, 128 + the signal that stopped it), and its wall, user and
// system seconds.
inline const std::string FrontierLogHeader =
    "Start\tHost\tWidths\tStatus\tWallSeconds\tUserSeconds\tSystemSeconds";

struct TFrontierRun {
  std::string Start;
  std::string Host;
  int First = 1;
  int Last = 1;
  int Status = 0;
  double WallSeconds = 0;
  double UserSeconds = 0;
  double SystemSeconds = 0;
};

std::string FrontierLogRow(const TFrontierRun& run);

// The user and system seconds of every row of processor-time.tsv (its
// first line the header); a field that is no number counts 0.
double LogSeconds(std::string_view log);

// "3.66": those seconds in core-hours.
std::string CoreHoursText(std::string_view log);

// What a README's title states: complete to width Searched of the bound.
struct TStatedWidths {
  int Searched = 0;
  int Bound = 0;
};

// Of a README's first line "# Base B: complete to width W of the bound U";
// nullopt for any other (a frontier at its bound among them).
std::optional<TStatedWidths> StatedWidths(std::string_view readme);

// W of a README whose first line begins "# Base B: complete to width W ";
// 0 of any other.
int SearchedOfReadme(std::string_view readme);

// Whether a line of the README begins "# Base B: complete to width ": a
// frontier below its bound.
bool BelowItsBound(std::string_view readme);

// The row of --table: "| 24 | 61 | 1–35 of 199 | 35 | 3.66 |", its base,
// the numbers (the lines of numbers.txt), the widths searched of the bound,
// the largest number's width (the last line of digits.txt) and the
// core-hours.
std::string TableRow(const std::string& base, const TStatedWidths& widths, std::string_view numbers,
                     std::string_view digits, std::string_view log);

// The row of --widths: "| 24 | 32: 1493, 33: 1958, 34: 1451, 35: 4437 | 3.06 |",
// the processor seconds of the last four single widths run and searched
// whole (to `searched`), each added up over its runs, and the growth from
// the one before the last to the last.
std::string WidthsRow(const std::string& base, int searched, std::string_view log);

// A frontier below its bound and the whole seconds of its runs so far.
struct TFrontierSpent {
  std::string Name;  // of its folder
  long long Seconds = 0;
};

// The frontier that --widen takes a width further: of those below
// `budget` seconds, the one with the fewest seconds (the first of equals);
// nullopt when none is below it.
std::optional<std::string> FrontierToWiden(const std::vector<TFrontierSpent>& frontiers,
                                           long long budget);

}  // namespace varnok
