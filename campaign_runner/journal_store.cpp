/*
 * Keeps compressed copies of growing journals. It remembers, per stored path, the size last read
 * and the length last packed, so an unchanged file is not read and a change in its unfinished last
 * line alone is not packed.
 */
#include "campaign_runner/journal_store.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "campaign_runner/file_replace.h"
#include "runs/journal_file.h"
#include "runs/xz_text.h"

namespace varnok {

// The view points into `text`, which must outlive it: "a\nbc" gives "a\n", and a text with no line
// break gives nothing.
std::string_view WholeLines(std::string_view text) {
  const std::size_t last = text.rfind('\n');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string TJournalStore::StoreGrown(const std::string& working, const std::string& stored) {
  const std::lock_guard lock(mutex_);
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(working, sizeError);
  const auto read = readSize_.find(stored);
  if (!sizeError && read != readSize_.end() && read->second == size) return {};
  const TFileText text = ReadWholeFile(working);
  if (!text.Contents) return text.Error;
  const std::string_view whole = WholeLines(*text.Contents);
  std::size_t& length = storedLength_[stored];
  std::string error;
  if (whole.size() != length) {
    const std::optional<std::string> packed = PackXz(whole);
    error = packed ? ReplaceFile(stored, *packed) : stored + " cannot be packed";
    if (error.empty()) length = whole.size();
  }
  // Noted only after success, so a failed store is tried again, and taken from the bytes read,
  // since the journal may have grown after `size` was asked.
  if (error.empty()) readSize_[stored] = text.Contents->size();
  return error;
}

}  // namespace varnok
