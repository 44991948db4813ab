#pragma once

#include <string>
#include <string_view>

namespace varnok {

// Writes the program's word ("campaign: ", see NameFailureLines) and the
// message to stderr as one line of printable text, whatever outside text (a
// file name) the message holds.
void WriteFailureLine(std::string_view message);

// The word the failure lines of this process begin with, for a front end
// that users know by another name ("fixed-powers"); set once, before any
// thread of a run starts.
void NameFailureLines(std::string_view word);

// "SIGTERM", "SIGINT" or "SIGHUP", of a stop signal's exit status (143,
// 130, 129), for the line that tells of the stop.
std::string StopSignalName(int status);

}  // namespace varnok
