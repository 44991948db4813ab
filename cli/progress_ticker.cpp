#include "cli/progress_ticker.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>

namespace varnok {

TProgressTicker::TProgressTicker(std::chrono::milliseconds interval, std::function<void()> tick) {
  try {
    thread_ = std::jthread([interval, tick = std::move(tick)](const std::stop_token& stop) {
      std::mutex mutex;
      std::condition_variable_any wake;
      std::unique_lock lock(mutex);
      while (!wake.wait_for(lock, stop, interval, [&] { return stop.stop_requested(); })) tick();
    });
  } catch (const std::system_error&) {
    // No ticks: see the class comment.
  }
}

}  // namespace varnok
