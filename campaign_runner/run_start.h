#pragma once

#include <optional>
#include <string>

namespace varnok {

// What a run of the runner sets up as it starts.

// The end of the process that started this one is a stop like SIGTERM: a
// campaign whose script is killed leaves no run going on unsupervised.
void StopWithTheParent();

// VARNOK_CAMPAIGN_STORE_SECONDS: the seconds between the stores of a run's
// journals, a whole number, 300 unless set; nullopt, with the failure
// written in one line, when it is no number.
std::optional<double> StoreSeconds();

// Tells of the stop that came and of what is `kept`, in one line, then ends
// the program by it; answers its status should it not end.
int EndByTheStop(const std::string& kept);

}  // namespace varnok
