#include "cli/stop_signal.h"

#include <csignal>

#include <signal.h>

namespace varnok {

namespace {

// Lock-free, so that setting it is async-signal-safe.
std::atomic<bool> stopFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnInterrupt(int /*signal*/) { stopFlag.store(true); }

}  // namespace

void InstallStopSignalHandler() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // the next SIGINT takes the default action
  sigaction(SIGINT, &action, nullptr);
}

const std::atomic<bool>& StopSignal() { return stopFlag; }

bool StopSignalled() { return stopFlag.load(); }

void RequestStop() { stopFlag.store(true); }

void ClearStopSignal() { stopFlag.store(false); }

}  // namespace varnok
