#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runs/journal_sink.h"

namespace varnok {

// A journal file opened for appending, and locked so that a second run cannot
// append to it at the same time.
class TJournalFile final : public TJournalSink {
 public:
  struct TOpened;

  // Opens the file at path for reading and appending, creating it when there
  // is none, and reads what it holds. Nothing in the file is changed. The file
  // must be a regular file that no other run holds.
  static TOpened Open(const std::string& path);

  ~TJournalFile() override;
  TJournalFile(const TJournalFile&) = delete;
  TJournalFile& operator=(const TJournalFile&) = delete;

  // Cuts the file to its first length bytes, dropping a torn last record.
  bool CutTo(std::size_t length);

  bool Append(std::string_view bytes) override;
  bool Sync() override;

 private:
  explicit TJournalFile(int descriptor) : descriptor_(descriptor) {}

  int descriptor_;
};

struct TJournalFile::TOpened {
  std::unique_ptr<TJournalFile> File;  // null when Error is set
  std::string Contents;
  std::string Error;  // one line, naming the file
};

// The whole content of the file at path, or nullopt with error set to one line.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& error);

}  // namespace varnok
