#include "runs/journal_writer.h"

#include <cerrno>

namespace varnok {

TJournalWriter::TJournalWriter(TJournalSink& sink, TClock clock, double syncSeconds)
    : sink_(sink), clock_(std::move(clock)), syncSeconds_(syncSeconds) {}

bool TJournalWriter::Write(std::string_view record) {
  const std::lock_guard lock(mutex_);
  if (error_ != 0) return false;
  if (!sink_.Append(record)) return Fail();
  if (!oldestWaiting_) oldestWaiting_ = clock_();
  return SyncIfDueLocked();
}

bool TJournalWriter::SyncIfDue() {
  const std::lock_guard lock(mutex_);
  return error_ == 0 && SyncIfDueLocked();
}

bool TJournalWriter::Finish() {
  const std::lock_guard lock(mutex_);
  if (error_ != 0) return false;
  oldestWaiting_.reset();
  return sink_.Sync() || Fail();
}

void TJournalWriter::SyncEveryRecord() {
  const std::lock_guard lock(mutex_);
  syncSeconds_ = 0;
}

int TJournalWriter::Error() const {
  const std::lock_guard lock(mutex_);
  return error_;
}

bool TJournalWriter::SyncIfDueLocked() {
  if (!oldestWaiting_ || clock_() - *oldestWaiting_ < syncSeconds_) return true;
  oldestWaiting_.reset();
  return sink_.Sync() || Fail();
}

bool TJournalWriter::Fail() {
  error_ = errno != 0 ? errno : EIO;
  return false;
}

}  // namespace varnok
