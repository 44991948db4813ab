/*
 * Keeps a frontier's stored journals in step with its working copies and writes the lists that
 * follow from them. BringJournalsTogether works in both directions between the two places,
 * JudgeStoredRanges reads the stored whole ranges into one state, and StoreLists turns such a
 * state into checked lists and a README. A failure is written as one line where it is met and then
 * travels up as a non-zero status, so a caller that receives a status must not write it again.
 */
#include "campaign_runner/frontier_store.h"

#include <cstdio>
#include <optional>

#include <unistd.h>

#include "campaign_runner/campaign_folder.h"
#include "campaign_runner/failure_line.h"
#include "campaign_runner/file_replace.h"
#include "campaign_runner/frontier_readme.h"
#include "campaign_runner/frontier_tables.h"
#include "campaign_runner/journal_store.h"
#include "campaign_runner/list_check.h"
#include "power_sums/power_sums.h"
#include "runs/journal_text.h"
#include "runs/search_tasks.h"
#include "runs/xz_text.h"

namespace varnok {

namespace {

// Writes the line and hands the status back, so that a caller can report and return in one
// statement.
int Failed(const std::string& error, int status) {
  WriteFailureLine(error);
  return status;
}

// The text of a journal, nullopt with the failure written when it cannot be read.
std::optional<std::string> JournalText(const std::string& path, int& status) {
  TFileText text = ReadJournalText(path);
  // The status is set on failure only; callers have to start it at 0.
  if (!text.Contents) status = Failed(text.Error, text.Kind == TFailureKind::MustChange ? 2 : 1);
  return text.Contents;
}

// The whole records of the working journal written, compressed, over the
// stored one unless they are what it holds already; an error of one line.
std::string StoreChanged(const std::string& working, const std::string& stored, int& status) {
  // Failures leave by two ways: one in reading sets `status` with its line already written, while
  // one in packing or replacing is returned as text for the caller to write.
  const std::optional<std::string> text = JournalText(working, status);
  // A stored file that does not exist counts as empty, so any whole record is then a change; one
  // that exists but cannot be read is nullopt and ends the call before it is overwritten.
  const std::optional<std::string> before =
      FileExists(stored) ? JournalText(stored, status) : std::string();
  if (!text || !before) return {};
  // An unfinished last line stays out of the store. The view points into *text, which has to live
  // until the packing is done.
  const std::string_view whole = WholeLines(*text);
  if (whole == *before) return {};
  const std::optional<std::string> packed = PackXz(whole);
  return packed ? ReplaceFile(stored, *packed) : stored + " cannot be packed";
}

int TakeUp(const std::string& stored, const std::string& working) {
  const TFreshestJournal freshest = FreshestJournal(stored, working);
  if (!freshest.Error.empty()) return Failed(freshest.Error, freshest.Status);
  // The working copy is left alone unless the stored journal was chosen as the fresher one.
  if (!freshest.FromStore) return 0;
  const std::string error = ReplaceFile(working, freshest.Text);
  return error.empty() ? 0 : Failed(error, 1);
}

std::string LinesText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string BFileText(const std::vector<std::string>& numbers) {
  std::string text;
  for (std::size_t index = 0; index < numbers.size(); ++index) {
    // Numbering starts at 1: "153" and "370" become the lines "1 153" and "2 370".
    text += std::to_string(index + 1) + " " + numbers[index] + "\n";
  }
  return text;
}

// Whether the list passes digit_power_check, written to work/ for it.
bool PassesCheck(const TFrontierFolder& folder, const std::string& check, const std::string& list,
                 bool digits) {
  const std::string path = folder.Work() + (digits ? "/digits.checked" : "/numbers.checked");
  // A list that cannot be written for the check counts as not passed.
  if (!ReplaceFile(path, list).empty()) return false;
  std::vector<std::string> arguments{"--base", std::to_string(folder.Base())};
  if (digits) arguments.push_back("--digits");
  arguments.push_back(path);
  const bool passed = ListPassesCheck(check, arguments);
  // The scratch file goes whatever the verdict.
  std::remove(path.c_str());
  return passed;
}

}  // namespace

TFrontierLock::TFrontierLock(const TFrontierFolder& folder)
    : descriptor_(
          HoldTheLock(folder.Path(), "the frontier of base " + std::to_string(folder.Base()))) {}

TFrontierLock::~TFrontierLock() {
  // Closing the descriptor gives up the lock; a negative one means the lock was never obtained and
  // there is nothing to close.
  if (descriptor_ >= 0) close(descriptor_);
}

TFrontierJudgement JudgeStoredRanges(const TFrontierFolder& folder) {
  std::vector<TStoredRange> stored;
  for (const TWidthRange& range : folder.StoredRanges()) {
    int status = 0;
    const std::optional<std::string> text = JournalText(folder.Stored(range), status);
    // The error text stays empty because JournalText has already written its line; a failed
    // judgement, by contrast, is written below.
    if (!text) return {std::nullopt, "", status};
    stored.push_back({range, {folder.Stored(range), ParseJournal(*text)}});
  }
  TFrontierJudgement judgement = JudgeFrontier(folder.Base(), std::move(stored));
  if (!judgement.State) WriteFailureLine(judgement.Error);
  return judgement;
}

// Merges the one working journal by itself and asks whether the merge is complete. A journal that
// cannot be read counts as not whole, with no line written.
bool RangeIsWhole(const TFrontierFolder& folder, const TWidthRange& range) {
  const TFileText text = ReadWholeFile(folder.Working(range));
  if (!text.Contents) return false;
  std::vector<TParsedJournal> journal{{folder.Working(range), ParseJournal(*text.Contents)}};
  return MergeParsedJournals(std::move(journal), TasksOfJournalSearch).State ==
         TMergeState::Complete;
}

// The order matters: the stored journals are taken up first, so that a working copy with fewer
// records is filled up before the last loop can store it over a fuller one. The first failure ends
// the work, and ranges handled before it stay as they are.
int BringJournalsTogether(const TFrontierFolder& folder) {
  for (const TWidthRange& range : folder.StoredRanges()) {
    if (const int status = TakeUp(folder.Stored(range), folder.Working(range)); status != 0) {
      return status;
    }
  }
  for (const TWidthRange& range : folder.UnderWayRanges()) {
    if (const int status = TakeUp(folder.UnderWay(range), folder.Working(range)); status != 0) {
      return status;
    }
  }
  for (const TWidthRange& range : folder.WorkingRanges()) {
    const bool whole = RangeIsWhole(folder, range);
    int status = 0;
    const std::string error = StoreChanged(
        folder.Working(range), whole ? folder.Stored(range) : folder.UnderWay(range), status);
    // Checked before `error`, which is empty when a read failed and would let the failure pass as
    // success.
    if (status != 0) return status;
    if (!error.empty()) return Failed(error, 1);
    // Reached only when the whole journal is in the store. The result is ignored, as there may be
    // no under-way file to remove.
    if (whole) std::remove(folder.UnderWay(range).c_str());
  }
  return 0;
}

int StoreLists(const TFrontierFolder& folder, const TFrontierState& state,
               const std::string& check) {
  if (state.Ranges.empty()) return 0;
  TFrontierReadme readme{folder.Base(), state, {}, {}, FileExists(folder.DoubleChecks())};
  // Filled in the order of state.Numbers, so that a line of digits.txt and the same line of
  // numbers.txt are one number.
  for (const std::string& number : state.Numbers) {
    readme.Digits.push_back(DigitsInBase(number, folder.Base()));
  }
  const std::string numbers = LinesText(state.Numbers);
  const std::string digits = LinesText(readme.Digits);
  // Both lists have to pass before the first stored file is replaced, so a failed check leaves the
  // earlier lists and README in place.
  if (!PassesCheck(folder, check, numbers, false) || !PassesCheck(folder, check, digits, true)) {
    return Failed("a number of base " + std::to_string(folder.Base()) + " fails digit_power_check",
                  1);
  }
  const std::optional<std::string> log = LogText(folder.ProcessorLog());
  if (!log) return Failed(folder.ProcessorLog() + " cannot be read", 1);
  readme.CoreHours = CoreHoursText(*log);
  // The texts are all built before the first is written, and the README comes last: if a list
  // cannot be replaced, the README keeps its earlier text, though lists before the failing one are
  // already new.
  for (const auto& [path, text] : {std::pair{folder.Numbers(), numbers},
                                   {folder.Digits(), digits},
                                   {folder.BFile(), BFileText(state.Numbers)},
                                   {folder.Readme(), FrontierReadmeText(readme)}}) {
    const std::string error = ReplaceFile(path, text);
    if (!error.empty()) return Failed(error, 1);
  }
  return 0;
}

}  // namespace varnok
