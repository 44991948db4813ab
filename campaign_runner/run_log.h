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

}  // namespace varnok
