#pragma once

#include <cstddef>
#include <string_view>

namespace varnok {

// Where the records of a journal go: the journal file, or a recorder in the
// tests. Append hands the bytes to the system at once (nothing waits in a
// buffer of the program), so a killed run loses no record it has appended;
// Sync waits until they are on the disk, so a crash of the machine does not;
// CutTo drops what lies beyond the first length bytes (a torn last record).
// Each answers false when the system refuses.
class TJournalSink {
 public:
  virtual ~TJournalSink() = default;
  virtual bool Append(std::string_view bytes) = 0;
  virtual bool Sync() = 0;
  virtual bool CutTo(std::size_t length) = 0;
};

}  // namespace varnok
