#include "cli/journal_texts.h"

#include <utility>

#include "cli/error_line.h"
#include "cli/exit_codes.h"
#include "runs/journal_file.h"
#include "runs/xz_text.h"

namespace varnok {

std::optional<TSearchTasks> TasksOfJournalSearch(const TJournalSearch& search) {
  const std::optional<TSearchScope> scope = ScopeOf(search);
  if (!scope) return std::nullopt;
  return DescribeTasks(ListTasks(*scope));
}

std::optional<std::vector<TNamedJournal>> ReadJournalTexts(const std::vector<std::string>& paths,
                                                           int& failure) {
  std::vector<TNamedJournal> journals;
  for (const std::string& path : paths) {
    TFileText text = ReadWholeFile(path);
    if (!text.Contents) {
      WriteErrorLine(text.Error);
      failure = ExitStatusOf(text.Kind);
      return std::nullopt;
    }
    if (IsXz(*text.Contents)) {
      TUnpackedText unpacked = UnpackXz(*text.Contents, MaxJournalText);
      if (!unpacked.Text) {
        WriteErrorLine(path + " is refused: " + unpacked.Error);
        failure = ExitUsageError;
        return std::nullopt;
      }
      text.Contents = std::move(unpacked.Text);
    }
    journals.push_back({path, std::move(*text.Contents)});
  }
  return journals;
}

}  // namespace varnok
