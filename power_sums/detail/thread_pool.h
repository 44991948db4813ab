#pragma once

#include <functional>
#include <thread>
#include <vector>

namespace varnok {

// Starts a thread running `body`; throws std::system_error when the system
// cannot start one. The default is std::jthread's constructor; tests pass
// one that fails after a few threads.
using TThreadStart = std::function<std::jthread(std::function<void()> body)>;

std::jthread StartThread(std::function<void()> body);

// Helper threads running one body beside the calling thread. A thread the
// system cannot start is not an error: the work goes on with the threads
// that did start. The destructor waits for every helper to return.
class THelperThreads {
 public:
  // Starts up to `count` helpers, stopping at the first that fails to start.
  THelperThreads(unsigned count, const std::function<void()>& body, const TThreadStart& start);

  // How many helpers are running the body (or have run it).
  unsigned Started() const { return static_cast<unsigned>(threads_.size()); }

 private:
  std::vector<std::jthread> threads_;
};

// The threads to use for `jobs` (0: one per hardware thread, at least one).
unsigned ThreadsFor(unsigned jobs);

}  // namespace varnok
