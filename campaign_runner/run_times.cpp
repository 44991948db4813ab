#include "campaign_runner/run_times.h"

#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace varnok {

namespace {

std::vector<std::string_view> Fields(std::string_view row) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = row.find('\t');
    fields.push_back(row.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    row.remove_prefix(tab + 1);
  }
}

std::vector<std::string_view> Rows(std::string_view log) {
  std::vector<std::string_view> rows;
  while (!log.empty()) {
    const std::size_t end = log.find('\n');
    rows.push_back(log.substr(0, end));
    log.remove_prefix(end == std::string_view::npos ? log.size() : end + 1);
  }
  return rows;
}

// Seconds written as digits with a decimal point maybe, and blanks before
// them (parallel pads its run times): "5400.00", "   3600.000".
std::optional<double> Seconds(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (whole.empty() || !digits(whole) ||
      (point != std::string_view::npos && (fraction.empty() || !digits(fraction)))) {
    return std::nullopt;
  }
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seconds;
}

// Whether the command holds "--shard K/": a run of one shard.
bool RunsAShard(std::string_view command) {
  constexpr std::string_view Option = "--shard ";
  for (std::size_t at = command.find(Option); at != std::string_view::npos;
       at = command.find(Option, at + 1)) {
    const std::string_view rest = command.substr(at + Option.size());
    const std::size_t digits = rest.find_first_not_of("0123456789");
    if (digits > 0 && digits != std::string_view::npos && rest[digits] == '/') return true;
  }
  return false;
}

}  // namespace

TRunTimes ReadRunTimes(std::string_view processorLog, std::string_view jobLog) {
  TRunTimes times;
  std::set<std::string, std::less<>> hosts;
  for (const std::string_view row : Rows(processorLog)) {
    const std::vector<std::string_view> fields = Fields(row);
    if (fields.size() < 4) continue;
    const std::optional<double> seconds = Seconds(fields[3]);
    if (!seconds) continue;
    times.ProcessorSeconds += *seconds;
    ++times.ProcessorRows;
    hosts.emplace(fields[1]);
  }
  for (const std::string_view row : Rows(jobLog)) {
    const std::vector<std::string_view> fields = Fields(row);
    if (fields.size() < 9 || !RunsAShard(fields[8])) continue;
    const std::optional<double> seconds = Seconds(fields[3]);
    if (!seconds) continue;
    times.RunSeconds += *seconds;
    if (fields[1] != ":" || times.ProcessorRows == 0) hosts.emplace(fields[1]);
  }
  times.Machines = hosts.size();
  return times;
}

}  // namespace varnok
