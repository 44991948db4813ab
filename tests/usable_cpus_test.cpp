#include "power_sums/detail/usable_cpus.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "power_sums/power_sums.h"

namespace varnok {
namespace {

using TFiles = std::map<std::string, std::string>;

// The mount lines of a machine with cgroup v2 alone, and of one with v1's
// controllers beside an empty unified tree (as on this project's machines).
const std::string UnifiedMounts =
    "22 27 0:5 / /proc rw,nosuid - proc proc rw\n"
    "30 25 0:26 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:4 - cgroup2 cgroup2 "
    "rw,nsdelegate,memory_recursiveprot\n";
const std::string HybridMounts =
    "36 27 0:32 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
    "37 36 0:33 / /sys/fs/cgroup/cpu,cpuacct rw,relatime shared:7 - cgroup cgroup rw,cpu,cpuacct\n"
    "39 36 0:35 / /sys/fs/cgroup/cpuset rw,relatime - cgroup cgroup rw,cpuset\n"
    "46 36 0:42 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
// A container's view of v1: the mount shows only its own part of the tree.
const std::string ContainerMounts =
    "600 590 0:33 /docker/c0ffee /sys/fs/cgroup/cpu ro,relatime - cgroup cgroup rw,cpu\n";

struct TLimitCase {
  std::string Name;
  TFiles Files;
  std::optional<unsigned> Cpus;
};

void PrintTo(const TLimitCase& limitCase, std::ostream* stream) { *stream << limitCase.Name; }

TFiles With(TFiles files, const std::string& mounts, const std::string& cgroup) {
  files["/proc/self/mountinfo"] = mounts;
  files["/proc/self/cgroup"] = cgroup;
  return files;
}

TSystemFileReader ReaderOf(const TFiles& files) {
  return [&files](const std::string& path) -> std::optional<std::string> {
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
}

class CgroupCpuLimitTest : public testing::TestWithParam<TLimitCase> {};

TEST_P(CgroupCpuLimitTest, ReadsTheQuotaOfTheProcessCgroup) {
  EXPECT_EQ(CgroupCpuLimit(ReaderOf(GetParam().Files)), GetParam().Cpus);
}

const std::string JobSlice = "0::/system.slice/job.scope\n";
const std::string JobFolder = "/sys/fs/cgroup/system.slice/job.scope";
const std::string HybridCgroup = "4:cpu,cpuacct:/batch/job\n3:cpuset:/\n0::/\n";
const std::string HybridFolder = "/sys/fs/cgroup/cpu,cpuacct/batch/job";

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CgroupCpuLimitTest,
    testing::Values(
        TLimitCase{"V2NoQuota",
                   With({{JobFolder + "/cpu.max", "max 100000\n"}}, UnifiedMounts, JobSlice),
                   std::nullopt},
        TLimitCase{"V2QuotaRoundedUp",
                   With({{JobFolder + "/cpu.max", "150000 100000\n"}}, UnifiedMounts, JobSlice), 2},
        TLimitCase{"V2TinyQuotaIsOneCpu",
                   With({{JobFolder + "/cpu.max", "1000 100000\n"}}, UnifiedMounts, JobSlice), 1},
        // A parent's quota binds its children: the smallest on the way up counts.
        TLimitCase{"V2ParentQuota",
                   With({{JobFolder + "/cpu.max", "max 100000\n"},
                         {"/sys/fs/cgroup/system.slice/cpu.max", "400000 100000\n"}},
                        UnifiedMounts, JobSlice),
                   4},
        TLimitCase{"V2ChildQuotaBelowParent",
                   With({{JobFolder + "/cpu.max", "300000 100000\n"},
                         {"/sys/fs/cgroup/system.slice/cpu.max", "800000 100000\n"}},
                        UnifiedMounts, JobSlice),
                   3},
        TLimitCase{"V2AtTheRoot",
                   With({{"/sys/fs/cgroup/cpu.max", "200000 100000\n"}}, UnifiedMounts, "0::/\n"),
                   2},
        TLimitCase{"V2Garbage", With({{JobFolder + "/cpu.max", "lots\n"}}, UnifiedMounts, JobSlice),
                   std::nullopt},
        TLimitCase{"V1NoQuota",
                   With({{HybridFolder + "/cpu.cfs_quota_us", "-1\n"},
                         {HybridFolder + "/cpu.cfs_period_us", "100000\n"}},
                        HybridMounts, HybridCgroup),
                   std::nullopt},
        TLimitCase{"V1Quota",
                   With({{HybridFolder + "/cpu.cfs_quota_us", "250000\n"},
                         {HybridFolder + "/cpu.cfs_period_us", "100000\n"}},
                        HybridMounts, HybridCgroup),
                   3},
        TLimitCase{
            "V1QuotaWithoutPeriod",
            With({{HybridFolder + "/cpu.cfs_quota_us", "250000\n"}}, HybridMounts, HybridCgroup),
            std::nullopt},
        TLimitCase{"V1ContainerSeesItsOwnPart",
                   With({{"/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "50000\n"},
                         {"/sys/fs/cgroup/cpu/cpu.cfs_period_us", "10000\n"}},
                        ContainerMounts, "5:cpu:/docker/c0ffee\n"),
                   5},
        TLimitCase{"NoCgroupFiles", {}, std::nullopt},
        TLimitCase{"NoCpuMount", With({}, "22 27 0:5 / /proc rw - proc proc rw\n", JobSlice),
                   std::nullopt}),
    [](const testing::TestParamInfo<TLimitCase>& param) { return param.param.Name; });

TEST(UsableCpusTest, AtLeastOne) { EXPECT_GE(UsableCpus(), 1u); }

// The affinity mask and the quota together: whichever allows fewer CPUs.
TEST(UsableCpusTest, FewerOfTheAffinityAndTheQuota) {
  const auto quota = [](const std::string& cpuMax) {
    return With({{JobFolder + "/cpu.max", cpuMax}}, UnifiedMounts, JobSlice);
  };
  const TFiles oneAndAHalf = quota("150000 100000\n");
  const TFiles none = quota("max 100000\n");
  const TFiles eight = quota("800000 100000\n");
  struct TRow {
    std::optional<unsigned> Affinity;
    const TFiles& Files;
    unsigned Cpus;
  };
  const std::vector<TRow> rows = {
      {4, oneAndAHalf, 2},
      {1, oneAndAHalf, 1},
      {4, none, 4},
      {4, eight, 4},
      {std::nullopt, eight, 8},
      {std::nullopt, none, 15},
      {std::nullopt, oneAndAHalf, 2},
      {0, none, 1},
  };
  for (const TRow& row : rows) {
    EXPECT_EQ(UsableCpus(row.Affinity, 15, ReaderOf(row.Files)), row.Cpus)
        << "affinity " << row.Affinity.value_or(0) << ", cpu.max "
        << row.Files.at(JobFolder + "/cpu.max");
  }
}

}  // namespace
}  // namespace varnok
