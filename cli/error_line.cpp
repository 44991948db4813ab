#include "cli/error_line.h"

#include <cstdio>

#include "cli/quoted_argument.h"
#include "cli/stream_text.h"

namespace varnok {

void WriteErrorLine(std::string_view message) {
  WriteLine(stderr, "varnok-cli: " + PrintableLine(message));
}

}  // namespace varnok
