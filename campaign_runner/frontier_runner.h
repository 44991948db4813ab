#pragma once

#include "campaign_runner/frontier_folder.h"

namespace varnok {

// What the run of one width range of a frontier is given.
struct TRangeRunRequest {
  const TFrontierFolder* Folder = nullptr;
  TWidthRange Range;
  unsigned Jobs = 1;          // threads
  double StoreSeconds = 300;  // between stores
};

// How the run ended, for its row of processor-time.tsv.
struct TRangeRun {
  // 0 when every task of the range is recorded and the journal stored
  // whole; 128 + the signal when a stop signal stopped it (its journal
  // stored as under way); 1 when the run or a store failed, 2 when the
  // working journal is not of the range (each written in one line).
  int Status = 0;
  double UserSeconds = 0;  // of this process during the run
  double SystemSeconds = 0;
};

// Runs the tasks of the range that its working journal lacks on Jobs
// threads, each recorded as it ends, until all are done or a stop signal
// comes. Every StoreSeconds the journal is stored, compressed, as
// under-way-widths-A-B.journal.xz; at the end as widths-A-B.journal.xz when
// every task is recorded (the under-way one removed), else as under way.
// The caller holds the frontier's lock and has set the priority.
TRangeRun RunFrontierRange(const TRangeRunRequest& request);

}  // namespace varnok
