#pragma once

#include <string>
#include <vector>

namespace varnok {

// The rows a run adds to one of the campaign's logs (processor-time.tsv,
// core-time.tsv), kept for the whole run: each store adds those that the
// file lacks, so that a file written anew under the run (a checkout, a pull)
// loses none of them.
class TRunLog {
 public:
  TRunLog(std::string path, std::string header)
      : path_(std::move(path)), header_(std::move(header)) {}

  void Add(std::string row) { rows_.push_back(std::move(row)); }

  // Writes the file anew with the rows it lacks (and the header, when it
  // has none), whole; an error of one line, empty on success.
  std::string Store() const;

 private:
  std::string path_;
  std::string header_;
  std::vector<std::string> rows_;  // without their line breaks
};

// A row of GNU parallel's job log (see JobLogHeader) for a run on host that
// began at `start` (seconds since 1970) and took `seconds`: its exit value
// 0 when complete, or stopped by a stop signal (whose number is the
// signal's column), else 1; `command` the one that runs the same alone.
std::string JobLogRow(int sequence, const std::string& host, double start, double seconds,
                      bool complete, const std::string& command);

}  // namespace varnok
