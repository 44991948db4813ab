#pragma once

#include <string_view>

namespace varnok {

// Writes "campaign: " and the message to stderr as one line of printable
// text, whatever outside text (a file name) the message holds.
void WriteFailureLine(std::string_view message);

}  // namespace varnok
