#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "campaign_runner/failure_line.h"

namespace varnok {

// The first failure of a run whose threads may each fail: it alone is told,
// in one line, and its status kept; every failure sets the run's stop flag.
class TFirstFailure {
 public:
  explicit TFirstFailure(std::atomic<bool>& stop) : stop_(stop) {}

  void Fail(const std::string& error, int status) {
    const std::lock_guard lock(mutex_);
    if (status_.load() == 0) {
      WriteFailureLine(error);
      status_.store(status);
    }
    stop_.store(true);
  }

  // 0 while nothing failed.
  int Status() const { return status_.load(); }

 private:
  std::atomic<bool>& stop_;
  std::mutex mutex_;
  std::atomic<int> status_{0};
};

}  // namespace varnok
