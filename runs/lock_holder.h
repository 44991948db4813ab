#pragma once

#include <optional>

namespace varnok {

// The process id of the process holding a flock() lock on the file open on
// descriptor, read from /proc/locks; nullopt when it cannot be told.
std::optional<long> FlockHolder(int descriptor);

}  // namespace varnok
