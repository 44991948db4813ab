#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runs/failure_kind.h"
#include "runs/journal_sink.h"

namespace varnok {

// A journal file opened for appending, and locked so that a second run cannot
// append to it at the same time.
class TJournalFile final : public TJournalSink {
 public:
  struct TOpened;

  // Opens the file at path for reading and appending, creating it when there
  // is none, and reads what it holds. Nothing in the file is changed. The file
  // must be a regular file that no other run holds. A symbolic link to a file
  // not there yet makes that file, when its folder is there. A file this call
  // created is removed again when the call fails.
  static TOpened Open(const std::string& path);

  ~TJournalFile() override;
  TJournalFile(const TJournalFile&) = delete;
  TJournalFile& operator=(const TJournalFile&) = delete;

  bool Append(std::string_view bytes) override;
  bool Sync() override;
  bool CutTo(std::size_t length) override;

  // Removes the file again when Open created it; for a journal whose first
  // record could not be written.
  void RemoveIfCreated();

 private:
  TJournalFile(int descriptor, std::string path, std::string createdPath)
      : descriptor_(descriptor), path_(std::move(path)), createdPath_(std::move(createdPath)) {}

  int descriptor_;
  std::string path_;
  std::string createdPath_;  // the file Open made, empty when it made none
};

struct TJournalFile::TOpened {
  std::unique_ptr<TJournalFile> File;  // null when Error is set
  std::string Contents;
  std::string Error;  // one line, naming the file
  TFailureKind Kind = TFailureKind::TryAgain;
};

// The whole content of a regular file, or an Error of one line.
struct TFileText {
  std::optional<std::string> Contents;
  std::string Error;
  TFailureKind Kind = TFailureKind::TryAgain;
};

TFileText ReadWholeFile(const std::string& path);

// Writes every byte to the descriptor, written again where a signal cut a
// write short; false, with errno set, when the system refuses.
bool WriteWhole(int descriptor, std::string_view bytes);

}  // namespace varnok
