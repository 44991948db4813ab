#pragma once

#include <string>
#include <string_view>

namespace varnok {

// Writes "campaign: " and the message to stderr as one line of printable
// text, whatever outside text (a file name) the message holds.
void WriteFailureLine(std::string_view message);

// "SIGTERM", "SIGINT" or "SIGHUP", of a stop signal's exit status (143,
// 130, 129), for the line that tells of the stop.
std::string StopSignalName(int status);

}  // namespace varnok
