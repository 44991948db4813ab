#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace varnok {

// The text of a journal up to its last whole line: a record being appended
// as it is read is left for the next store.
std::string_view WholeLines(std::string_view text);

// Stores the working journals of a run, compressed, as they grow: each
// store packs the whole records of a working journal and writes them whole
// over its stored copy (see ReplaceFile), unless they are what the last
// store of this run wrote. A journal is only ever appended to, so one whose
// size is what the last store read is not read again. Any thread may store.
class TJournalStore {
 public:
  // An error of one line, empty on success (and when nothing grew).
  std::string StoreGrown(const std::string& working, const std::string& stored);

 private:
  std::mutex mutex_;
  std::map<std::string, std::size_t> storedLength_;  // by stored path, of the text as last stored
  std::map<std::string, std::uintmax_t> readSize_;   // by stored path, of the file as last read
};

}  // namespace varnok
