#pragma once

#include <compare>
#include <string>
#include <vector>

namespace varnok {

// Widths First to Last of a frontier, run as one range.
struct TWidthRange {
  int First = 1;
  int Last = 1;

  friend auto operator<=>(const TWidthRange&, const TWidthRange&) = default;
};

// "widths-A-B.journal", the name of a range's journal unpacked.
std::string RangeJournalName(const TWidthRange& range);

// A frontier: a base searched complete to a stated width and taken further
// width range by width range, in a folder of the campaigns:
//
//   widths-A-B.journal.xz            the journal of each range run whole, compressed
//   under-way-widths-A-B.journal.xz  the journal of a range whose run was stopped
//   processor-time.tsv               every run: when, where, widths, exit status, seconds
//   numbers.txt digits.txt b-file.txt  the numbers of the widths searched whole
//   double-checks.md                 tasks walked again and compared with their records
//   README.md                        "complete to width W of the bound U", how to check it
//   work/widths-A-B.journal          this machine's working copy of a range's journal
//   work/lock                        held by the run that has the frontier
class TFrontierFolder {
 public:
  TFrontierFolder(const std::string& campaigns, int base)
      : base_(base), path_(campaigns + "/base" + std::to_string(base)) {}

  int Base() const { return base_; }
  const std::string& Path() const { return path_; }
  std::string Work() const { return path_ + "/work"; }
  std::string Stored(const TWidthRange& range) const {
    return path_ + "/" + RangeJournalName(range) + ".xz";
  }
  std::string UnderWay(const TWidthRange& range) const {
    return path_ + "/under-way-" + RangeJournalName(range) + ".xz";
  }
  std::string Working(const TWidthRange& range) const {
    return Work() + "/" + RangeJournalName(range);
  }
  std::string ProcessorLog() const { return path_ + "/processor-time.tsv"; }
  std::string Numbers() const { return path_ + "/numbers.txt"; }
  std::string Digits() const { return path_ + "/digits.txt"; }
  std::string BFile() const { return path_ + "/b-file.txt"; }
  std::string Readme() const { return path_ + "/README.md"; }
  std::string DoubleChecks() const { return path_ + "/double-checks.md"; }

  // The ranges of the journals stored whole, of those stored as under way,
  // and of the working copies, each in increasing order.
  std::vector<TWidthRange> StoredRanges() const { return RangesNamed(path_, "", ".xz"); }
  std::vector<TWidthRange> UnderWayRanges() const {
    return RangesNamed(path_, "under-way-", ".xz");
  }
  std::vector<TWidthRange> WorkingRanges() const { return RangesNamed(Work(), "", ""); }

 private:
  // The ranges of the files of `place` named prefix + widths-A-B.journal +
  // suffix, A and B decimal, A at most B.
  static std::vector<TWidthRange> RangesNamed(const std::string& place, const std::string& prefix,
                                              const std::string& suffix);

  int base_;
  std::string path_;
};

}  // namespace varnok
