#pragma once

#include <cstdint>

namespace varnok {

// The seed of a double-check by the runner: VARNOK_DOUBLE_CHECK_SEED when
// set, else one drawn at random (see RandomSeed).
std::uint64_t DoubleCheckSeed();

}  // namespace varnok
