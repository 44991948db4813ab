/*
 * Adds up the times in a campaign's two logs and counts the different hosts named in them. The
 * processor-time log is read first, because whether it had rows decides how the host ":" of the
 * job log is counted.
 */
#include "campaign_runner/run_times.h"

#include "campaign_runner/log_text.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace varnok {

namespace {

// Whether the command holds "--shard K/": a run of one shard.
bool RunsAShard(std::string_view command) {
  constexpr std::string_view Option = "--shard ";
  // Goes on after a match that does not fit. For "--shard 3/16" the rest is "3/16", whose first
  // non-digit is the slash at 1; "--shard 3" has none and is passed over.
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
  for (const std::string_view row : TextLines(processorLog)) {
    const std::vector<std::string_view> fields = TabFields(row);
    if (fields.size() < 4) continue;
    const std::optional<double> seconds = DecimalSeconds(fields[3]);
    if (!seconds) continue;
    times.ProcessorSeconds += *seconds;
    ++times.ProcessorRows;
    hosts.emplace(fields[1]);
  }
  for (const std::string_view row : TextLines(jobLog)) {
    const std::vector<std::string_view> fields = TabFields(row);
    if (fields.size() < 9 || !RunsAShard(fields[8])) continue;
    const std::optional<double> seconds = DecimalSeconds(fields[3]);
    if (!seconds) continue;
    times.RunSeconds += *seconds;
    // Counting ":" beside the host's real name would make one machine two.
    if (fields[1] != ":" || times.ProcessorRows == 0) hosts.emplace(fields[1]);
  }
  times.Machines = hosts.size();
  return times;
}

}  // namespace varnok
