#include "campaign_runner/failure_line.h"

#include <cstdio>
#include <string>

#include "cli/quoted_argument.h"
#include "cli/stream_text.h"

namespace varnok {

void WriteFailureLine(std::string_view message) {
  WriteLine(stderr, "campaign: " + PrintableLine(message));
}

std::string StopSignalName(int status) {
  return status == 129 ? "SIGHUP" : status == 130 ? "SIGINT" : "SIGTERM";
}

}  // namespace varnok
