#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "power_sums/power_sums.h"

namespace varnok {

// As a test's failure shows a trace: its fields, the digest in hexadecimal.
void PrintTo(const TWalkTrace& trace, std::ostream* out) {
  *out << "{" << trace.Choices << ", " << trace.Leaves << ", " << trace.Compared << ", 0x"
       << std::hex << trace.Digest << std::dec << "}";
}

namespace {

// The trace of each task's walk, by task index.
std::map<std::size_t, TWalkTrace> TracesOfEachTask(const TSearchScope& scope, unsigned jobs) {
  const std::vector<TTask> tasks = ListTasks(scope);
  std::vector<std::size_t> all(tasks.size());
  std::iota(all.begin(), all.end(), std::size_t{0});
  const std::atomic<bool> stop{false};
  std::map<std::size_t, TWalkTrace> traces;
  RunTasks(scope, tasks, all, jobs, stop,
           [&](std::size_t index, const std::vector<std::string>&, const TWalkTrace& trace) {
             traces.emplace(index, trace);
           });
  return traces;
}

// A task's trace is its own: the same on any number of threads, in whatever
// order the tasks ran.
TEST(WalkFingerprint, IsTheSameOnAnyNumberOfThreads) {
  const TSearchScope scope{10, 0, 24};
  const std::map<std::size_t, TWalkTrace> alone = TracesOfEachTask(scope, 1);
  EXPECT_EQ(alone.size(), ListTasks(scope).size());
  EXPECT_EQ(TracesOfEachTask(scope, 4), alone);
}

// The traces that journals record for this WalkVersion, in each kind of
// plan: their sum over every task, and one task's. A change of the walk that
// changes them must take the next WalkVersion, so that the records of this
// walk are not compared with it; then pin the new figures here. The choices
// are those the journals of format 3 record, which this version must
// reproduce.
struct TPinnedWalk {
  TSearchScope Scope;
  TWalkTrace Total;  // of every task
  std::size_t Task;  // one task's index
  TWalkTrace TaskTrace;
};

class WalkFingerprintPinTest : public testing::TestWithParam<TPinnedWalk> {};

TEST_P(WalkFingerprintPinTest, IsPinnedForThisWalkVersion) {
  const TPinnedWalk& pinned = GetParam();
  const std::map<std::size_t, TWalkTrace> traces = TracesOfEachTask(pinned.Scope, 2);
  TWalkTrace total;
  for (const auto& [task, trace] : traces) total += trace;
  ASSERT_EQ(WalkVersion, 1);
  EXPECT_EQ(total, pinned.Total);
  EXPECT_EQ(traces.at(pinned.Task), pinned.TaskTrace);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, WalkFingerprintPinTest,
    testing::Values(
        TPinnedWalk{{10, 0, 24}, {744879, 61, 61, 0x8248ab338c37eef8}, 1028, {2298, 0, 0, 0}},
        TPinnedWalk{{10, 40, 20}, {335, 1, 1, 0xe587d794d6e27747}, 13, {24, 0, 0, 0}},
        TPinnedWalk{{11, 0, 30}, {6716977, 111, 111, 0xda0a1781bffa87ca}, 1983, {3, 0, 0, 0}},
        TPinnedWalk{{17, 0, 14}, {1973405, 38, 38, 0x24af982e5619cc57}, 50, {3401, 0, 0, 0}},
        // its dearest tasks split by their third count
        TPinnedWalk{{36, 0, 8},
                    {3333617, 67, 67, 0xf0a9b8d6fd7e8ba0},
                    16,
                    {2073, 1, 1, 0xf2107b73fef94a1c}}));

}  // namespace
}  // namespace varnok
