#pragma once

#include <functional>
#include <optional>
#include <string>

namespace varnok {

// Reads a whole file of the system (/proc, /sys), or nothing when it cannot.
using TSystemFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// The CPUs that the CPU quota of this process's cgroup allows, rounded up:
// the smallest quota / period of its cgroup and of those above it, from
// cgroup v2's cpu.max and from v1's cpu.cfs_quota_us and cpu.cfs_period_us.
// None when no quota is set. `read` reads /proc/self/cgroup,
// /proc/self/mountinfo and the cgroups' files.
std::optional<unsigned> CgroupCpuLimit(const TSystemFileReader& read);

// UsableCpus (power_sums.h) from what the system says: the CPUs of the affinity mask (none
// when the system does not say, and then the machine's), and the cgroups'
// files that `read` reads, as CgroupCpuLimit does.
unsigned UsableCpus(std::optional<unsigned> affinityCpus, unsigned machineCpus,
                    const TSystemFileReader& read);

}  // namespace varnok
