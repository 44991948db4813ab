#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "power_sums/detail/digit_tally.h"
#include "power_sums/detail/multiset_walk.h"

namespace varnok {
namespace {

struct TWalked {
  std::vector<std::string> Found;
  std::uint64_t Choices = 0;
};

template <class TFormat>
TWalked WalkWith(const TSearchScope& scope, int width, int topCount, int nextCount) {
  const TWidthPlan<5, TFormat> plan(scope, width);
  const std::atomic<bool> stop{false};
  TMultisetWalk walk(plan, stop);
  TWalked walked;
  walk.WalkFrom(topCount, nextCount, -1, walked.Found);
  walked.Choices = walk.Choices();
  return walked;
}

// A number of 64 digits, with three 9s and ten 8s, equals the sum of the
// 66th powers of its digits. Its task, walked with the 64-bit tally of long
// counts and with the 128-bit one, makes the same choices and finds it: a
// count that overflowed its field would prune differently.
TEST(TallyFormatsWalkTest, LongCountsWalkAsTheWideTallyDoes) {
  const TSearchScope scope{10, 66, 64};
  const TWalked narrow = WalkWith<TNarrowLongTally>(scope, 64, 3, 10);
  const TWalked wide = WalkWith<TWideTally>(scope, 64, 3, 10);
  EXPECT_EQ(narrow.Found, std::vector<std::string>{
                              "2869032556128948648730781914863325788554564820004337576337232668"});
  EXPECT_EQ(narrow.Found, wide.Found);
  EXPECT_EQ(narrow.Choices, wide.Choices);
  EXPECT_GT(narrow.Choices, 0U);
}

}  // namespace
}  // namespace varnok
