/*
 * Finds the frontiers among the campaigns' folders and reads their stored files for the two tables
 * and for the choice of which to widen. FrontierNames decides what counts as a frontier, and the
 * other functions build on its list. The tables gather their rows before PrintByBase prints them,
 * so an unreadable file ends the command with status 1 and no half-printed table. Nothing here
 * takes a lock or writes a file.
 */
#include "campaign_runner/frontier_listing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/log_text.h"

namespace varnok {

namespace {

// The text of a frontier's file, empty when there is none; nullopt, with
// the failure written, when it cannot be read.
std::optional<std::string> FileText(const std::string& campaigns, const std::string& name,
                                    const std::string& file) {
  const std::string path = campaigns + "/" + name + "/" + file;
  std::optional<std::string> text = LogText(path);
  if (!text) WriteFailureLine(path + " cannot be read");
  return text;
}

// The base of a frontier's folder as the tables write it: "18" of base18.
std::string BaseOf(const std::string& name) { return name.substr(4); }

// The rows in increasing order of their bases.
int PrintByBase(std::vector<std::pair<std::string, std::string>> rows) {
  // Compared as numbers, since as text "10" would come before "9".
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return std::atof(a.first.c_str()) < std::atof(b.first.c_str());
  });
  for (const auto& [base, row] : rows) std::printf("%s\n", row.c_str());
  // Output is buffered, so a failed write may show only at the flush.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

std::vector<std::string> FrontierNames(const std::string& campaigns) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(campaigns, error)) {
    const std::string name = entry.path().filename().string();
    const std::string folder = campaigns + "/" + name;
    // The prefix is tested first because BaseOf cuts off four characters and would throw on a
    // shorter name. A folder with a campaign.conf is left out even when it has a processor log.
    if (name.starts_with("base") && AllDigits(BaseOf(name)) &&
        FileExists(folder + "/processor-time.tsv") && !FileExists(folder + "/campaign.conf")) {
      names.push_back(name);
    }
  }
  // This is text order, base10 before base9; the tables sort again by number.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<TFrontierSpent> FrontiersBelowBound(const std::string& campaigns) {
  std::vector<TFrontierSpent> frontiers;
  for (const std::string& name : FrontierNames(campaigns)) {
    const std::optional<std::string> readme = FileText(campaigns, name, "README.md");
    const std::optional<std::string> log = FileText(campaigns, name, "processor-time.tsv");
    // An unreadable file leaves out this frontier alone, its failure line already written, and the
    // others can still be chosen.
    if (!readme || !log || !BelowItsBound(*readme)) continue;
    // Seconds are cut to whole ones, the unit of the budget they are handed on to be compared
    // with.
    frontiers.push_back({name, static_cast<long long>(LogSeconds(*log))});
  }
  return frontiers;
}

int PrintFrontierTable(const std::string& campaigns) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const std::string& name : FrontierNames(campaigns)) {
    // A frontier whose log exists but whose README has not been stored yet has no row, and that is
    // no failure.
    if (!FileExists(campaigns + "/" + name + "/README.md")) continue;
    std::optional<std::string> texts[4];
    // The order matters: the texts are used below by their index, 0 for the README up to 3 for the
    // log.
    const char* files[4] = {"README.md", "numbers.txt", "digits.txt", "processor-time.tsv"};
    for (int file = 0; file < 4; ++file) {
      texts[file] = FileText(campaigns, name, files[file]);
      if (!texts[file]) return 1;
    }
    const std::optional<TStatedWidths> widths = StatedWidths(*texts[0]);
    if (!widths) continue;
    rows.emplace_back(BaseOf(name),
                      TableRow(BaseOf(name), *widths, *texts[1], *texts[2], *texts[3]));
  }
  return PrintByBase(std::move(rows));
}

int PrintFrontierWidths(const std::string& campaigns) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const std::string& name : FrontierNames(campaigns)) {
    const std::optional<std::string> readme = FileText(campaigns, name, "README.md");
    const std::optional<std::string> log = FileText(campaigns, name, "processor-time.tsv");
    // Unlike the choice of a frontier to widen, a table stops at the first file it cannot read.
    if (!readme || !log) return 1;
    rows.emplace_back(BaseOf(name), WidthsRow(BaseOf(name), SearchedOfReadme(*readme), *log));
  }
  return PrintByBase(std::move(rows));
}

}  // namespace varnok
