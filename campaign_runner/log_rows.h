#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// Which log rows from elsewhere are of.
enum class TLogKind {
  Jobs,       // GNU parallel's job log: nine columns, the command last
  Processor,  // End, Host, Shards, ProcessorSeconds
};

struct TRowsToAdd {
  std::vector<std::string> Rows;  // without their line breaks, each once
  std::string Error;              // one line, when none may be added
};

// The rows of a log from elsewhere that the campaign's log lacks, its header
// and the rows not wanted skipped. Each row added must be one a run writes,
// its times within reason (from 2001 to a day after `now`, a job's run time
// at most a year, a processor time at most 10^9 s): else none is added, and
// the Error names the first bad row by its line.
TRowsToAdd RowsToAdd(std::string_view log, std::string_view logName, std::string_view existing,
                     std::string_view header, TLogKind kind,
                     const std::function<bool(std::string_view)>& wanted, double now);

}  // namespace varnok
