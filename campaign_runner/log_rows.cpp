/*
 * Picks from another log the rows that the campaign's own log lacks. RowsToAdd splits both texts
 * into lines, passes over what is known or unwanted, and has IsRowOf judge the rest field by
 * field; a single bad row empties the result. The set of known rows holds views, so a row is
 * copied only once it is accepted.
 */
#include "campaign_runner/log_rows.h"

#include <optional>
#include <set>

#include "campaign_runner/log_text.h"

namespace varnok {

namespace {

bool InRange(std::optional<double> value, double least, double most) {
  return value && *value >= least && *value <= most;
}

bool HostName(std::string_view text) {
  return !text.empty() &&
         text.find_first_not_of(
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-") ==
             std::string_view::npos;
}

bool IsRowOf(TLogKind kind, std::string_view row, double now) {
  const std::vector<std::string_view> fields = TabFields(row);
  const auto time = [now](std::string_view text) {
    return InRange(DecimalSeconds(text), 1e9, now + 86400);
  };
  if (kind == TLogKind::Jobs) {
    // The size is tested first, which makes the indexing after it valid; fields 1 and 8, the host
    // and the command, are taken as they come.
    return fields.size() == 9 && AllDigits(fields[0]) && time(fields[2]) &&
           InRange(DecimalSeconds(fields[3]), 0, 31557600) && AllDigits(fields[4]) &&
           AllDigits(fields[5]) && AllDigits(fields[6]) && AllDigits(fields[7]);
  }
  // Worked out before the size test below, hence its own guard: a short row gives "", which
  // AllDigits refuses, and fields[2] is then not touched. "0" and "00" are refused, "10" passes.
  const bool someShards = AllDigits(fields.size() > 2 ? fields[2] : "") &&
                          fields[2].find_first_not_of('0') != std::string_view::npos;
  return fields.size() == 4 && time(fields[0]) && HostName(fields[1]) && someShards &&
         InRange(DecimalSeconds(fields[3]), 0, 1e9);
}

}  // namespace

TRowsToAdd RowsToAdd(std::string_view log, std::string_view logName, std::string_view existing,
                     std::string_view header, TLogKind kind,
                     const std::function<bool(std::string_view)>& wanted, double now) {
  std::set<std::string_view> have;
  for (const std::string_view row : TextLines(existing)) have.insert(row);
  TRowsToAdd rows;
  const std::vector<std::string_view> lines = TextLines(log);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const std::string_view row = lines[line];
    // Unwanted rows are skipped before they are judged, so a malformed one among them refuses
    // nothing.
    if (row == header || have.contains(row) || !wanted(row)) continue;
    if (!IsRowOf(kind, row, now)) {
      rows.Rows.clear();
      rows.Error = "the rows of " + std::string(logName) + " are refused: row " +
                   std::to_string(line + 1) +
                   (kind == TLogKind::Jobs ? " is not a row of a job log of this campaign"
                                           : " is not a row of a processor-time log") +
                   "; none was added";
      return rows;
    }
    have.insert(row);
    rows.Rows.emplace_back(row);
  }
  return rows;
}

}  // namespace varnok
