#pragma once

#include <functional>
#include <mutex>
#include <string_view>

#include "runs/journal_sink.h"

namespace varnok {

// Appends the records of a run to its journal. Each record goes to the system
// as soon as it is written; the journal is synced to the disk when records
// wait and syncSeconds have passed since the last sync, tested at each Write
// and at each SyncIfDue (which a timer calls, so that a record never waits
// long for the next one), and at Finish. Thread-safe. Once the sink fails,
// every call answers false and Error tells the system's error number.
class TJournalWriter {
 public:
  using TClock = std::function<double()>;  // seconds, steady

  TJournalWriter(TJournalSink& sink, TClock clock, double syncSeconds = 2);

  bool Write(std::string_view record);
  bool SyncIfDue();
  bool Finish();

  // Syncs after every record from now on, for when no timer runs.
  void SyncEveryRecord();

  int Error() const;

 private:
  bool SyncIfDueLocked();
  bool Fail();

  mutable std::mutex mutex_;
  TJournalSink& sink_;
  TClock clock_;
  double syncSeconds_;
  double lastSync_;
  bool waiting_ = false;  // records appended since the last sync
  int error_ = 0;
};

}  // namespace varnok
