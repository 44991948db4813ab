#include "cli/merge_run.h"

#include <cstdio>

#include "cli/checked_output.h"
#include "cli/error_line.h"
#include "cli/exit_codes.h"
#include "cli/journal_texts.h"
#include "cli/merge_summary.h"
#include "cli/number_lines.h"
#include "cli/stream_text.h"
#include "runs/merge.h"
#include "search/run_frame.h"

namespace varnok {

namespace {

void PrintMerged(const TMerged& merged, bool digits, double seconds,
                 const TNumberSeparators& separators) {
  WriteNumberLines(StandardOutput(), merged.Numbers, digits ? merged.Search.Base : 10);
  if (StandardOutput().Failed()) return;  // the caller tells why; nothing is complete
  WriteLine(stderr, CompleteMergeLine(merged, seconds, separators));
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
