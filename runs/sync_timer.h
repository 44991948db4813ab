#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "runs/journal_writer.h"

namespace varnok {

// A thread that calls the writer's SyncIfDue every tick until the timer is
// destroyed, so that a record is on the disk within the writer's syncSeconds
// and one tick, whatever the threads that write are doing. The constructor
// throws std::system_error when the thread cannot be started.
class TSyncTimer {
 public:
  TSyncTimer(TJournalWriter& writer, std::chrono::milliseconds tick);

 private:
  void Tick(std::stop_token stop);

  TJournalWriter& writer_;
  std::chrono::milliseconds tick_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::jthread thread_;  // last: it stops and is joined before the rest goes
};

}  // namespace varnok
