#pragma once

#include <atomic>

namespace varnok {

// Ctrl-C is the STOP button of the terminal: SIGINT sets the stop flag, and
// the search acts on it at its next checkpoint. A second Ctrl-C ends the
// program at once, as the default action does.
void InstallStopSignalHandler();

// The flag SIGINT sets; the wide-number search reads it from its threads.
const std::atomic<bool>& StopSignal();

bool StopSignalled();
// Stops the search as Ctrl-C does, for a reason of the program's own.
void RequestStop();
void ClearStopSignal();

}  // namespace varnok
