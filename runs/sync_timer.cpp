#include "runs/sync_timer.h"

namespace varnok {

TSyncTimer::TSyncTimer(TJournalWriter& writer, std::chrono::milliseconds tick)
    : writer_(writer), tick_(tick), thread_([this](std::stop_token stop) { Tick(stop); }) {}

void TSyncTimer::Tick(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, stop, tick_, [&stop] { return stop.stop_requested(); })) {
    // A failure is kept by the writer, and the run's next record or its
    // Finish reports it.
    writer_.SyncIfDue();
  }
}

}  // namespace varnok
