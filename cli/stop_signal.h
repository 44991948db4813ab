#pragma once

#include <atomic>

namespace varnok {

// Ctrl-C is the STOP button of the terminal: SIGINT sets the stop flag, and
// the search acts on it at its next checkpoint. A second Ctrl-C ends the
// program at once, as the default action does.
void InstallStopSignalHandler();

// The flag the searches poll: set by SIGINT, or by RequestStop.
const std::atomic<bool>& StopSignal();

// Whether SIGINT has come since the handler was installed. Nothing clears
// it, so that a Ctrl-C which comes before a run has begun still stops that
// run at its first checkpoint.
bool StopSignalled();

// Stops the search for a reason of the program's own (its results can no
// longer be written); this is no Ctrl-C.
void RequestStop();

}  // namespace varnok
