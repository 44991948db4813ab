/*
 * Lowers the scheduling priority of the caller; the autogroup is touched only when setsid
 * succeeded, since otherwise it is shared with the session's other processes.
 */
#include "campaign_runner/lowest_priority.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace varnok {

void TakeTheLowestPriority() {
  if (setsid() >= 0) {
    const int group = open("/proc/self/autogroup", O_WRONLY | O_CLOEXEC);
    if (group >= 0) {
      const bool written = write(group, "19", 2) == 2;
      static_cast<void>(written);  // a kernel without autogroups: nice alone
      close(group);
    }
  }
  setpriority(PRIO_PROCESS, 0, 19);
}

}  // namespace varnok
