#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "power_sums/power_sums.h"

namespace varnok {
namespace {

// The choices each task's walk made, by task index.
std::map<std::size_t, std::uint64_t> ChoicesOfEachTask(const TSearchScope& scope, unsigned jobs) {
  const std::vector<TTask> tasks = ListTasks(scope);
  std::vector<std::size_t> all(tasks.size());
  std::iota(all.begin(), all.end(), std::size_t{0});
  const std::atomic<bool> stop{false};
  std::map<std::size_t, std::uint64_t> choices;
  RunTasks(scope, tasks, all, jobs, stop,
           [&](std::size_t index, const std::vector<std::string>&, std::uint64_t count) {
             choices.emplace(index, count);
           });
  return choices;
}

// A task's fingerprint is its own: the same on any number of threads, in
// whatever order the tasks ran.
TEST(WalkFingerprint, IsTheSameOnAnyNumberOfThreads) {
  const TSearchScope scope{10, 0, 24};
  const std::map<std::size_t, std::uint64_t> alone = ChoicesOfEachTask(scope, 1);
  EXPECT_EQ(alone.size(), ListTasks(scope).size());
  EXPECT_EQ(ChoicesOfEachTask(scope, 4), alone);
}

// The fingerprints that journals record for this WalkVersion, in each kind
// of plan. A change of the walk that changes them must take the next
// WalkVersion, so that the records of this walk are not compared with it;
// then pin the new figures here.
struct TPinnedWalk {
  TSearchScope Scope;
  std::uint64_t Choices;      // of every task
  std::size_t Task;           // one task's index
  std::uint64_t TaskChoices;  // and its choices
};

class WalkFingerprintPinTest : public testing::TestWithParam<TPinnedWalk> {};

TEST_P(WalkFingerprintPinTest, IsPinnedForThisWalkVersion) {
  const TPinnedWalk& pinned = GetParam();
  const std::map<std::size_t, std::uint64_t> choices = ChoicesOfEachTask(pinned.Scope, 2);
  std::uint64_t total = 0;
  for (const auto& [task, count] : choices) total += count;
  ASSERT_EQ(WalkVersion, 1);
  EXPECT_EQ(total, pinned.Choices);
  EXPECT_EQ(choices.at(pinned.Task), pinned.TaskChoices);
}

INSTANTIATE_TEST_SUITE_P(Plans, WalkFingerprintPinTest,
                         testing::Values(TPinnedWalk{{10, 0, 24}, 744879, 1028, 2298},
                                         TPinnedWalk{{10, 40, 20}, 335, 13, 24},
                                         TPinnedWalk{{11, 0, 30}, 6716977, 1983, 3},
                                         TPinnedWalk{{17, 0, 14}, 1973405, 50, 3401},
                                         // its dearest tasks split by their third count
                                         TPinnedWalk{{36, 0, 8}, 3333617, 16, 2073}));

}  // namespace
}  // namespace varnok
