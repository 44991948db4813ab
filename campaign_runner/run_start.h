#pragma once

#include <optional>

namespace varnok {

// What a run of the runner sets up as it starts.

// The end of the process that started this one is a stop like SIGTERM: a
// campaign whose script is killed leaves no run going on unsupervised.
void StopWithTheParent();

// VARNOK_CAMPAIGN_STORE_SECONDS: the seconds between the stores of a run's
// journals, a whole number, 300 unless set; nullopt when it is no number.
std::optional<double> StoreSeconds();

}  // namespace varnok
