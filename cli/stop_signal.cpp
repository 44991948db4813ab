#include "cli/stop_signal.h"

#include <csignal>

#include <signal.h>

namespace varnok {

namespace {

// Lock-free, so that setting them is async-signal-safe.
std::atomic<bool> stopFlag{false};
std::atomic<bool> interruptLatch{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnInterrupt(int /*signal*/) {
  interruptLatch.store(true);
  stopFlag.store(true);
}

}  // namespace

void InstallStopSignalHandler() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the next SIGINT takes the default action
  sigaction(SIGINT, &action, nullptr);
}

const std::atomic<bool>& StopSignal() { return stopFlag; }

bool StopSignalled() { return interruptLatch.load(); }

void RequestStop() { stopFlag.store(true); }

}  // namespace varnok
