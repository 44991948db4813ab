/*
 * Walks a share of a frontier's recorded tasks again and keeps what came out in double-checks.md.
 * DoubleCheckFrontier judges the stored journals, takes the lock and goes range by range:
 * CheckRange fills a TRangeCheck, RecordText turns it into Markdown, and ReplaceFile writes the
 * grown text. That text holds the old records as well as the new, since each write replaces the
 * whole file. A mismatch is a result, recorded before the loop goes on, while a failure or a stop
 * ends the loop at once.
 */
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/campaign_runner.h"
#include "campaign_runner/double_check_seed.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/frontier_store.h"
#include "campaign_runner/list_check.h"
#include "campaign_runner/lowest_priority.h"
#include "campaign_runner/this_machine.h"
#include "campaign_runner/walk_again.h"
#include "cli/stop_signal.h"
#include "runs/double_check.h"
#include "runs/journal_text.h"
#include "runs/search_tasks.h"

namespace varnok {

namespace {

// What a double-check of one stored range found, as double-checks.md records it.
struct TRangeCheck {
  std::string Name;  // of the stored journal: widths-A-B.journal.xz
  std::size_t Asked = 0;
  std::size_t Tasks = 0;
  std::uint64_t Seed = 0;
  unsigned Jobs = 1;
  bool Matched = false;
  std::string Report;  // its lines, each with its line break
};

std::string RecordText(const TRangeCheck& check) {
  // An unset and an empty variable are both recorded as "unknown".
  const char* commit = std::getenv("VARNOK_COMMIT");
  return "\n## " + UtcNow("%Y-%m-%d %H:%M UTC") + ": " + std::to_string(check.Asked) + " of " +
         std::to_string(check.Tasks) + " tasks of `" + check.Name + "`, seed " +
         std::to_string(check.Seed) + ": " +
         (check.Matched ? "every task matches its record" : "A TASK DOES NOT MATCH ITS RECORD") +
         "\n\n- program varnok-campaign " VARNOK_VERSION ", commit " +
         (commit != nullptr && *commit != '\0' ? commit : "unknown") + ", machine " +
         ShortHostName() + ", " + std::to_string(check.Jobs) +
         (check.Jobs == 1 ? " thread" : " threads") + " at nice 19\n\n```\n" + check.Report +
         "```\n";
}

// Whether double-checks.md holds a record of the stored journal named.
bool Recorded(const std::string& checks, const std::string& name) {
  // Looks for a piece of the heading that RecordText writes, as in "5 of 120 tasks of
  // `widths-1-40.journal.xz`, seed 7", so the wording must change in both together. The outcome is
  // not looked at: a record of a mismatch counts too.
  return checks.find(" tasks of `" + name + "`, seed ") != std::string::npos;
}

// Walks Percent % of the range's tasks again: 0 when they match their
// records, 1 when one does not, else the failure written in one line and 1,
// or the stop's status; the record in `check`.
int CheckRange(const TFrontierFolder& folder, const TWidthRange& range,
               const TFrontierRequest& request, TRangeCheck& check) {
  const TFileText text = ReadJournalText(folder.Stored(range));
  if (!text.Contents) {
    WriteFailureLine(text.Error);
    return 1;
  }
  std::vector<TParsedJournal> journal{{RangeJournalName(range), ParseJournal(*text.Contents)}};
  check.Tasks = journal.front().Contents.Search.TaskCount;
  // Rounds up, so that a small percentage of a small range still asks for a task: 1 % of 30 tasks
  // is (30 + 99) / 100 = 1, and 1 % of 250 is 349 / 100 = 3.
  check.Asked = (check.Tasks * static_cast<std::size_t>(request.Percent) + 99) / 100;
  TWalkAgain walk;
  const int status =
      WalkDrawnTasksAgain(std::move(journal), check.Asked, check.Seed, request.Jobs, walk);
  if (status != 0) return status;
  check.Report = walk.Report;
  check.Matched = walk.Matched;
  return 0;
}

}  // namespace

int DoubleCheckFrontier(const TFrontierRequest& request) {
  InstallStopSignalHandler();
  const std::optional<std::string> program = CheckProgram();
  if (!program) return 2;
  const TFrontierFolder folder(request.Campaigns, request.Base);
  const TFrontierJudgement judgement = JudgeStoredRanges(folder);
  if (!judgement.State) return judgement.Status;
  const std::optional<std::string> before = LogText(folder.DoubleChecks());
  if (!before) {
    WriteFailureLine(folder.DoubleChecks() + " cannot be read");
    return 1;
  }
  // The title is written once, when there are no records yet.
  std::string checks = before->empty() ? "# Double-checks of the frontier of base " +
                                             std::to_string(folder.Base()) + "\n"
                                       : *before;
  const TFrontierLock lock(folder);
  if (!lock.Held()) return 1;
  TakeTheLowestPriority();
  int status = 0;
  for (const TWidthRange& range : judgement.State->Ranges) {
    TRangeCheck check;
    check.Name = RangeJournalName(range) + ".xz";
    if (request.Unchecked && Recorded(checks, check.Name)) continue;
    // Asked for again for each range and written in its record, which thus names the seed its
    // tasks were drawn with.
    check.Seed = DoubleCheckSeed();
    check.Jobs = request.Jobs;
    if (const int failed = CheckRange(folder, range, request, check); failed != 0) return failed;
    checks += RecordText(check);
    // Stored after each range, so that a stop or failure in a later one does not lose the records
    // already made.
    if (const std::string error = ReplaceFile(folder.DoubleChecks(), checks); !error.empty()) {
      WriteFailureLine(error);
      return 1;
    }
    // The remaining ranges are still walked; the 1 is kept for the end.
    if (!check.Matched) status = 1;
  }
  // Runs after a mismatch too, but its own status is returned only when no range had one.
  const int stored = StoreLists(folder, *judgement.State, *program);
  return status != 0 ? status : stored;
}

}  // namespace varnok
