#include "cli/journal_texts.h"

#include <utility>

#include "cli/error_line.h"
#include "cli/exit_codes.h"
#include "runs/journal_text.h"

namespace varnok {

std::optional<std::vector<TNamedJournal>> ReadJournalTexts(const std::vector<std::string>& paths,
                                                           int& failure) {
  std::vector<TNamedJournal> journals;
  for (const std::string& path : paths) {
    TFileText text = ReadJournalText(path);
    if (!text.Contents) {
      WriteErrorLine(text.Error);
      failure = ExitStatusOf(text.Kind);
      return std::nullopt;
    }
    journals.push_back({path, std::move(*text.Contents)});
  }
  return journals;
}

}  // namespace varnok
