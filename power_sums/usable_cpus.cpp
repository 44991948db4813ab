#include "power_sums/detail/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>
#include <vector>

namespace varnok {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t end = text.find(separator); end != std::string_view::npos;
       end = text.find(separator)) {
    parts.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  parts.push_back(text);
  return parts;
}

bool Contains(const std::vector<std::string_view>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The two kinds of cgroup hierarchy: v2's one unified tree, and v1's tree of
// the cpu controller.
enum class TCgroupKind { Unified, CpuController };

// Where a hierarchy is mounted, and which of its folders the mount shows.
struct TCgroupMount {
  std::string Root;
  std::string Point;
};

// /proc/self/mountinfo: "36 25 0:30 / /sys/fs/cgroup/cpu rw shared:9 - cgroup
// cgroup rw,cpu,cpuacct": the root and the mount point are the 4th and 5th
// fields; after "-" come the file system type, its source and its options.
std::optional<TCgroupMount> FindMount(std::string_view mountInfo, TCgroupKind kind) {
  for (const std::string_view line : Split(mountInfo, '\n')) {
    const std::vector<std::string_view> fields = Split(line, ' ');
    const auto dash = std::find(fields.begin(), fields.end(), "-");
    if (fields.size() < 5 || std::distance(dash, fields.end()) < 4) continue;
    const std::string_view type = dash[1];
    const bool found = kind == TCgroupKind::Unified
                           ? type == "cgroup2"
                           : type == "cgroup" && Contains(Split(dash[3], ','), "cpu");
    if (found) return TCgroupMount{std::string(fields[3]), std::string(fields[4])};
  }
  return std::nullopt;
}

// /proc/self/cgroup: "0::/user.slice/run" in v2, "4:cpu,cpuacct:/run" in v1.
std::optional<std::string> CgroupPath(std::string_view procCgroup, TCgroupKind kind) {
  for (const std::string_view line : Split(procCgroup, '\n')) {
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) continue;
    const std::string_view controllers = line.substr(first + 1, second - first - 1);
    const bool found = kind == TCgroupKind::Unified
                           ? line.substr(0, first) == "0" && controllers.empty()
                           : Contains(Split(controllers, ','), "cpu");
    if (found) return std::string(line.substr(second + 1));
  }
  return std::nullopt;
}

// The folder of the cgroup at `path` under the mount; the mount point when
// the mount does not show it (a container sees only its own part).
std::string FolderOf(const TCgroupMount& mount, const std::string& path) {
  if (mount.Root == "/") return path == "/" ? mount.Point : mount.Point + path;
  if (path.starts_with(mount.Root)) return mount.Point + path.substr(mount.Root.size());
  return mount.Point;
}

std::optional<long long> ParseNumber(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> QuotaCpus(std::optional<long long> quota, std::optional<long long> period) {
  if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
  return static_cast<double>(*quota) / static_cast<double>(*period);
}

// v2's cpu.max: "150000 100000", or "max 100000" when there is no quota.
std::optional<double> UnifiedLimit(const TSystemFileReader& read, const std::string& folder) {
  const std::optional<std::string> cpuMax = read(folder + "/cpu.max");
  if (!cpuMax) return std::nullopt;
  const std::vector<std::string_view> fields = Split(*cpuMax, ' ');
  if (fields.size() != 2) return std::nullopt;
  return QuotaCpus(ParseNumber(fields[0]), ParseNumber(fields[1]));
}

// v1's cpu.cfs_quota_us, -1 when there is no quota, and cpu.cfs_period_us.
std::optional<double> CpuControllerLimit(const TSystemFileReader& read, const std::string& folder) {
  const std::optional<std::string> quota = read(folder + "/cpu.cfs_quota_us");
  const std::optional<std::string> period = read(folder + "/cpu.cfs_period_us");
  if (!quota || !period) return std::nullopt;
  return QuotaCpus(ParseNumber(*quota), ParseNumber(*period));
}

std::optional<double> Smaller(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// The smallest limit of the process's cgroup and of those above it, up to
// the mount point.
std::optional<double> HierarchyLimit(const TSystemFileReader& read, TCgroupKind kind) {
  const std::optional<std::string> mountInfo = read("/proc/self/mountinfo");
  const std::optional<std::string> procCgroup = read("/proc/self/cgroup");
  if (!mountInfo || !procCgroup) return std::nullopt;
  const std::optional<TCgroupMount> mount = FindMount(*mountInfo, kind);
  const std::optional<std::string> path = CgroupPath(*procCgroup, kind);
  if (!mount || !path) return std::nullopt;
  std::optional<double> limit;
  for (std::string folder = FolderOf(*mount, *path);;) {
    limit = Smaller(limit, kind == TCgroupKind::Unified ? UnifiedLimit(read, folder)
                                                        : CpuControllerLimit(read, folder));
    const std::size_t slash = folder.rfind('/');
    if (folder.size() <= mount->Point.size() || slash == std::string::npos) return limit;
    folder.resize(slash);
  }
}

std::optional<std::string> ReadSystemFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return std::nullopt;
  return text;
}

// The CPUs of the affinity mask, or none when the system does not say.
std::optional<unsigned> AffinityCpus() {
  for (int size = 1024; size <= 1 << 20; size *= 2) {
    cpu_set_t* set = CPU_ALLOC(static_cast<std::size_t>(size));
    if (set == nullptr) return std::nullopt;
    const std::size_t bytes = CPU_ALLOC_SIZE(static_cast<std::size_t>(size));
    const bool read = sched_getaffinity(0, bytes, set) == 0;
    const int count = read ? CPU_COUNT_S(bytes, set) : 0;
    CPU_FREE(set);
    if (read) return static_cast<unsigned>(count);
    if (errno != EINVAL) return std::nullopt;  // EINVAL: a mask wider than `size`
  }
  return std::nullopt;
}

}  // namespace

std::optional<unsigned> CgroupCpuLimit(const TSystemFileReader& read) {
  const std::optional<double> limit = Smaller(HierarchyLimit(read, TCgroupKind::Unified),
                                              HierarchyLimit(read, TCgroupKind::CpuController));
  if (!limit) return std::nullopt;
  return std::max(1u, static_cast<unsigned>(std::ceil(*limit)));
}

unsigned UsableCpus(std::optional<unsigned> affinityCpus, unsigned machineCpus,
                    const TSystemFileReader& read) {
  unsigned cpus = affinityCpus.value_or(machineCpus);
  if (const std::optional<unsigned> limit = CgroupCpuLimit(read)) cpus = std::min(cpus, *limit);
  return std::max(1u, cpus);
}

unsigned UsableCpus() {
  return UsableCpus(AffinityCpus(), std::thread::hardware_concurrency(), ReadSystemFile);
}

}  // namespace varnok
