/*
 * Keeps a run's log rows in memory and merges them into the log file at each store, and formats
 * the rows of the job log. A store reads the file afresh and appends only the rows it does not
 * find there, so storing again is harmless.
 */
#include "campaign_runner/run_log.h"

#include <set>
#include <string_view>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/log_text.h"
#include "cli/stop_signal.h"

namespace varnok {

std::string TRunLog::Store() const {
  const std::optional<std::string> current = LogText(path_);
  if (!current) return path_ + " cannot be read";
  std::set<std::string_view> present;
  // The set holds views into *current, which is why the rows are added to a copy.
  for (const std::string_view row : TextLines(*current)) present.insert(row);
  std::string text = *current;
  if (!text.empty() && text.back() != '\n') text += '\n';
  if (text.empty()) text = header_ + "\n";
  bool added = false;
  for (const std::string& row : rows_) {
    if (present.contains(row)) continue;
    text += row + "\n";
    added = true;
  }
  // With nothing to add, the file is left untouched.
  return added ? ReplaceFile(path_, text) : std::string();
}

std::string JobLogRow(int sequence, const std::string& host, double start, double seconds,
                      bool complete, const std::string& command) {
  // A stopped status is 128 plus the signal's number, so 143 gives 15, SIGTERM.
  const int signal = complete || !StopSignalled() ? 0 : StoppedStatus() - 128;
  return std::to_string(sequence) + "\t" + host + "\t" + Formatted("%.3f", start) + "\t" +
         Formatted("%.3f", seconds) + "\t0\t0\t" + (complete || signal != 0 ? "0" : "1") + "\t" +
         std::to_string(signal) + "\t" + command;
}

}  // namespace varnok
