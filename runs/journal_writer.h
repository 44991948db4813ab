#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

#include "runs/journal_sink.h"

namespace varnok {

// Appends the records of a run to its journal. Each record goes to the system
// as soon as it is written. The journal is synced to the disk once the oldest
// record not yet synced has waited syncSeconds: by the first Write or
// SyncIfDue from then on (a TSyncTimer calls SyncIfDue, so that a record does
// not wait for the next one), and by Finish at once. Thread-safe. Once the
// sink fails, every call answers false and Error tells the system's error
// number.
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
  std::optional<double> oldestWaiting_;  // when the oldest record not synced was appended
  int error_ = 0;
};

}  // namespace varnok
