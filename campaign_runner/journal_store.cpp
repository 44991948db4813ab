#include "campaign_runner/journal_store.h"

#include <optional>

#include "campaign_runner/file_replace.h"
#include "runs/journal_file.h"
#include "runs/xz_text.h"

namespace varnok {

std::string_view WholeLines(std::string_view text) {
  const std::size_t last = text.rfind('\n');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string TJournalStore::StoreGrown(const std::string& working, const std::string& stored) {
  const std::lock_guard lock(mutex_);
  const TFileText text = ReadWholeFile(working);
  if (!text.Contents) return text.Error;
  const std::string_view whole = WholeLines(*text.Contents);
  std::size_t& length = storedLength_[stored];
  if (whole.size() == length) return {};
  const std::optional<std::string> packed = PackXz(whole);
  const std::string error = packed ? ReplaceFile(stored, *packed) : stored + " cannot be packed";
  if (error.empty()) length = whole.size();
  return error;
}

}  // namespace varnok
