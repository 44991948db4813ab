#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "power_sums/detail/digit_tally.h"
#include "power_sums/detail/multiset_walk.h"
#include "power_sums/detail/plan_kinds.h"
#include "power_sums/detail/split_tally.h"

namespace varnok {
namespace {

struct TWalked {
  std::vector<std::string> Found;
  TWalkTrace Trace;
};

template <class TFormat, int Words = 5, class TFields = TNibbleFields>
TWalked WalkWith(const TSearchScope& scope, int width, int topCount, int nextCount,
                 int thirdCount = -1) {
  const TWidthPlan<Words, TFormat, TFields> plan(scope, width);
  const std::atomic<bool> stop{false};
  TMultisetWalk walk(plan, stop);
  TWalked walked;
  walk.WalkFrom(topCount, nextCount, thirdCount, walked.Found);
  walked.Trace = walk.Trace();
  return walked;
}

// A number of 64 digits, with three 9s and ten 8s, equals the sum of the
// 66th powers of its digits. Its task, walked with the 64-bit tally of long
// counts and with the 128-bit one, leaves the same trace and finds it: a
// count that overflowed its field would prune differently.
TEST(TallyFormatsWalkTest, LongCountsWalkAsTheWideTallyDoes) {
  const TSearchScope scope{10, 66, 64};
  const TWalked narrow = WalkWith<TNarrowLongTally>(scope, 64, 3, 10);
  const TWalked wide = WalkWith<TWideTally>(scope, 64, 3, 10);
  EXPECT_EQ(narrow.Found, std::vector<std::string>{
                              "2869032556128948648730781914863325788554564820004337576337232668"});
  EXPECT_EQ(narrow.Found, wide.Found);
  EXPECT_EQ(narrow.Trace, wide.Trace);
  EXPECT_GT(narrow.Trace.Choices, 0U);
  EXPECT_GT(narrow.Trace.Compared, 0U);
}

// The short tallies of the wide bases at the widest width each holds, where
// a count fills its field: each task that leaves at most `more` digits to
// choose beyond the fewest any task leaves walks as with the 9-bit tally,
// leaving the same trace (choices, leaves and their digest) and finding the
// same numbers.
template <class TKind, int Words>
void ExpectWalksAsTheNineBitTally(int base, int width, int more) {
  ASSERT_TRUE(TKind::Holds({base, 0, width}, width));
  ASSERT_EQ(TKind::WordsOf(width), Words);
  const TSearchScope scope{base, 0, width, width};
  const std::vector<TTask> tasks = ListTasks(scope);
  const auto left = [width](const TTask& task) {
    return width - task.TopCount - task.NextCount - std::max(task.ThirdCount, 0);
  };
  int fewest = width;
  for (const TTask& task : tasks) fewest = std::min(fewest, left(task));
  int walked = 0;
  for (const TTask& task : tasks) {
    if (left(task) > fewest + more) continue;
    using TFields = typename TKind::TFields;
    const TWalked compact = WalkWith<typename TKind::TFormat, Words, TFields>(
        scope, width, task.TopCount, task.NextCount, task.ThirdCount);
    const TWalked reference = WalkWith<TSplitTally5, Words, TFields>(
        scope, width, task.TopCount, task.NextCount, task.ThirdCount);
    EXPECT_EQ(compact.Found, reference.Found) << TKind::Name << ", task " << TaskKey(task);
    EXPECT_EQ(compact.Trace, reference.Trace) << TKind::Name << ", task " << TaskKey(task);
    ++walked;
  }
  EXPECT_GT(walked, 0) << TKind::Name;
}

TEST(TallyFormatsWalkTest, ShortTalliesWalkAsTheNineBitTally) {
  ExpectWalksAsTheNineBitTally<TFiveBitShort2Kind, 3>(25, 31, 1);
  ExpectWalksAsTheNineBitTally<TFiveBitMid2Kind, 6>(21, 63, 1);
  ExpectWalksAsTheNineBitTally<TFiveBitLong2Kind, 11>(19, 127, 0);
  ExpectWalksAsTheNineBitTally<TFiveBitShort3Kind, 3>(26, 31, 0);
  ExpectWalksAsTheNineBitTally<TFiveBitMid3Kind, 6>(31, 63, 0);
  ExpectWalksAsTheNineBitTally<TSixBitShort3Kind, 4>(36, 31, 0);
  ExpectWalksAsTheNineBitTally<TSixBitMid4Kind, 7>(36, 63, 0);
}

}  // namespace
}  // namespace varnok
