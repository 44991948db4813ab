#include "cli/merge_run.h"

#include <cstdio>

#include "cli/checked_output.h"
#include "cli/error_line.h"
#include "cli/exit_codes.h"
#include "cli/journal_texts.h"
#include "cli/merge_summary.h"
#include "cli/number_lines.h"
#include "cli/stream_text.h"
#include "cli/width_tally.h"
#include "runs/merge.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

// "1 shard, 560 tasks" of one width range; "widths 1 to 41 in 1 shard, 560
// tasks, widths 42 to 43 in 4 shards, 800 tasks" of several.
std::string PartsText(const TMerged& merged) {
  const auto shardsAndTasks = [](const TJournalSearch& search) {
    const int shards = search.ShardCount;
    return std::to_string(shards) + (shards == 1 ? " shard, " : " shards, ") +
           std::to_string(search.TaskCount) + " tasks";
  };
  if (merged.Ranges.size() <= 1) return shardsAndTasks(merged.Search);
  std::string text;
  for (const TJournalSearch& range : merged.Ranges) {
    if (!text.empty()) text += ", ";
    text += WidthsPhrase(range.FirstWidth, range.LastWidth) + " in " + shardsAndTasks(range);
  }
  return text;
}

void PrintMerged(const TMerged& merged, bool digits, double seconds,
                 const TNumberSeparators& separators) {
  WriteNumberLines(StandardOutput(), merged.Numbers, digits ? merged.Search.Base : 10);
  if (StandardOutput().Failed()) return;  // the caller tells why; nothing is complete
  const TJournalSearch& search = merged.Search;
  TWidthTally tally({search.Base, search.FixedPower, search.LastWidth, search.FirstWidth});
  for (int width = search.FirstWidth; width <= search.LastWidth; ++width) {
    tally.AddWidth(width, merged.NumbersOfWidth[static_cast<std::size_t>(width - 1)]);
  }
  WriteLine(stderr,
            tally.Summary(seconds, separators) + "; the search is complete: " + PartsText(merged));
}

}  // namespace

int RunMerge(const std::vector<std::string>& paths, bool digits, bool summary,
             const TNumberSeparators& separators) {
  const double start = SteadyClockSeconds();
  int failure = ExitFinished;
  const std::optional<std::vector<TNamedJournal>> journals = ReadJournalTexts(paths, failure);
  if (!journals) return failure;
  const TMerged merged = MergeJournals(*journals, TasksOfJournalSearch);
  if (summary && merged.State != TMergeState::Refused) {
    StandardOutput().Write(MergeSummary(merged, digits ? merged.Search.Base : 10));
    StandardOutput().Flush();
    return ExitFinished;  // main tells when the summary could not be written
  }
  if (merged.State != TMergeState::Complete) {
    WriteErrorLine(merged.Error);
    return merged.State == TMergeState::Incomplete ? ExitNotComplete : ExitUsageError;
  }
  PrintMerged(merged, digits, SteadyClockSeconds() - start, separators);
  return ExitFinished;
}

}  // namespace varnok
