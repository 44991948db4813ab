#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace varnok {

// Calls `tick` every `interval` on a thread of its own, from construction
// until destruction, so that a progress line moves while long tasks run.
// When the system cannot start the thread there is no tick: the progress
// then moves only as tasks end.
class TProgressTicker {
 public:
  TProgressTicker(std::chrono::milliseconds interval, std::function<void()> tick);

 private:
  std::jthread thread_;  // stopped and joined by its destructor
};

}  // namespace varnok
