/*
 * Ties a run to its parent process, reads the time between stores from the environment, and ends
 * the program by the stop signal that came.
 */
#include "campaign_runner/run_start.h"

#include <cstdlib>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "campaign_runner/campaign_settings.h"
#include "campaign_runner/failure_line.h"
#include "cli/stop_signal.h"

namespace varnok {

void StopWithTheParent() {
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The kernel signals only a parent's end that comes after the prctl call. A changed parent id
  // shows that it ended before.
  if (getppid() != parent) raise(SIGTERM);  // gone before it could be watched
}

std::optional<double> StoreSeconds() {
  const char* text = std::getenv("VARNOK_CAMPAIGN_STORE_SECONDS");
  if (text == nullptr) return 300;
  const std::optional<int> seconds = CampaignCount(text);
  if (!seconds) {
    WriteFailureLine("VARNOK_CAMPAIGN_STORE_SECONDS is not a number of seconds");
    return std::nullopt;
  }
  return *seconds;
}

int EndByTheStop(const std::string& kept) {
  WriteFailureLine("stopped by " + StopSignalName(StoppedStatus()) + "; " + kept);
  EndByStopSignal();
  // Reached only if the signal did not end the process.
  return StoppedStatus();
}

}  // namespace varnok
