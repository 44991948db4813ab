#include "cli/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

namespace varnok {

void KeepStandardDescriptorsTaken() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1) continue;
    // open() takes the lowest free descriptor, which is this one.
    const int opened = open("/dev/null", O_RDONLY);
    if (opened != descriptor && opened != -1) close(opened);
  }
}

}  // namespace varnok
