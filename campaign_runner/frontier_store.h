#pragma once

#include <string>

#include "campaign_runner/frontier_folder.h"
#include "campaign_runner/frontier_judgement.h"

namespace varnok {

// The frontier's lock, held while this lives.
class TFrontierLock {
 public:
  // Written in one line when another run holds it (see HoldTheLock).
  explicit TFrontierLock(const TFrontierFolder& folder);
  ~TFrontierLock();
  TFrontierLock(const TFrontierLock&) = delete;
  TFrontierLock& operator=(const TFrontierLock&) = delete;

  bool Held() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

// The stored whole journals of the frontier, read and judged (see
// JudgeFrontier); a journal that cannot be read or unpacked is of status 1.
TFrontierJudgement JudgeStoredRanges(const TFrontierFolder& folder);

// Brings the stored journals and the working copies together: each stored
// one (whole or under way) unpacked into work/ where it holds more records
// than the working copy, then each working copy stored, compressed, where
// it holds what the stored one does not: as widths-A-B.journal.xz once its
// every task is recorded (the under-way one removed), else as
// under-way-widths-A-B.journal.xz. Answers 0, or the failure written in one
// line and its status (2 for a journal not of one search, 1 for a file).
int BringJournalsTogether(const TFrontierFolder& folder);

// Whether the working journal of the range has every task recorded.
bool RangeIsWhole(const TFrontierFolder& folder, const TWidthRange& range);

// The lists of the widths searched whole (numbers.txt, digits.txt,
// b-file.txt), each checked by `check` (digit_power_check) and written
// whole, then the README; nothing of a frontier with no stored journal.
// Answers 0, or the failure written in one line and 1.
int StoreLists(const TFrontierFolder& folder, const TFrontierState& state,
               const std::string& check);

}  // namespace varnok
