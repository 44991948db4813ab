/*
 * Reads a journal whole and, when its bytes are xz, swaps them for the unpacked text; plain text
 * and read errors pass through unchanged, and a refusal carries no contents.
 */
#include "runs/journal_text.h"

#include <utility>

#include "runs/xz_text.h"

namespace varnok {

TFileText ReadJournalText(const std::string& path) {
  TFileText text = ReadWholeFile(path);
  if (!text.Contents || !IsXz(*text.Contents)) return text;
  TUnpackedText unpacked = UnpackXz(*text.Contents, MaxJournalText);
  if (!unpacked.Text) {
    TFileText refused;
    refused.Error = path + " is refused: " + unpacked.Error;
    refused.Kind = TFailureKind::MustChange;
    return refused;
  }
  text.Contents = std::move(unpacked.Text);
  return text;
}

}  // namespace varnok
