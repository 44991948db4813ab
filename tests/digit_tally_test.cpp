#include "power_sums/digit_tally.h"

#include <gtest/gtest.h>

namespace varnok {
namespace {

TEST(DigitTallyTest, WindowTallyCountsOnlyTheGivenPlaces) {
  // Digits 9, 0, 0, 7, 3, 3, 3 from the lowest nibble up, then a 5 left out.
  const std::uint64_t window = 0x5'333'7009;
  const TDigitTally tally = TallyOfWindow(window, 7);
  EXPECT_EQ(CountIn(tally, 9), 1);
  EXPECT_EQ(CountIn(tally, 0), 2);
  EXPECT_EQ(CountIn(tally, 7), 1);
  EXPECT_EQ(CountIn(tally, 3), 3);
  EXPECT_EQ(CountIn(tally, 5), 0);
  EXPECT_EQ(TallyOfWindow(0, 16), TallyOf(0, 16));
  EXPECT_EQ(TallyOfWindow(0x123, 0), TDigitTally{0});
}

struct HeadroomCase {
  int digit;
  int limit;
  int count;
  bool exceeds;
};

class DigitTallyHeadroomTest : public testing::TestWithParam<HeadroomCase> {};

TEST_P(DigitTallyHeadroomTest, FlagsACountAboveItsLimit) {
  const HeadroomCase& c = GetParam();
  // Other digits near their own limits must not disturb the answer.
  const TDigitTally headroom = HeadroomOf(c.digit, c.limit) + HeadroomOf((c.digit + 1) % 10, 5);
  const TDigitTally tally = TallyOf(c.digit, c.count) + TallyOf((c.digit + 1) % 10, 5);
  EXPECT_EQ(ExceedsHeadroom(tally, headroom), c.exceeds);
}

INSTANTIATE_TEST_SUITE_P(Table, DigitTallyHeadroomTest,
                         testing::Values(HeadroomCase{0, 3, 3, false}, HeadroomCase{0, 3, 4, true},
                                         HeadroomCase{9, 0, 0, false}, HeadroomCase{9, 0, 1, true},
                                         HeadroomCase{5, 60, 60, false},
                                         HeadroomCase{4, 59, 60, true}));

TEST(DigitTallyTest, DigitsWithoutLimitNeverExceed) {
  EXPECT_FALSE(ExceedsHeadroom(TallyOf(2, 60) + TallyOf(3, 60), HeadroomOf(9, 1)));
}

TEST(DigitTallyTest, CountUpToAddsTheSmallDigits) {
  const TDigitTally tally = TallyOf(0, 2) + TallyOf(1, 3) + TallyOf(4, 5) + TallyOf(9, 60);
  EXPECT_EQ(CountUpTo(tally, 0), 2);
  EXPECT_EQ(CountUpTo(tally, 3), 5);
  EXPECT_EQ(CountUpTo(tally, 8), 10);
  EXPECT_EQ(CountUpTo(TallyOf(9, 30) + TallyOf(8, 30), 9), 60);
}

}  // namespace
}  // namespace varnok
