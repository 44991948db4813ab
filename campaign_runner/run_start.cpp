#include "campaign_runner/run_start.h"

#include <cstdlib>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "campaign_runner/campaign_settings.h"

namespace varnok {

void StopWithTheParent() {
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) raise(SIGTERM);  // gone before it could be watched
}

std::optional<double> StoreSeconds() {
  const char* text = std::getenv("VARNOK_CAMPAIGN_STORE_SECONDS");
  if (text == nullptr) return 300;
  const std::optional<int> seconds = CampaignCount(text);
  if (!seconds) return std::nullopt;
  return *seconds;
}

}  // namespace varnok
