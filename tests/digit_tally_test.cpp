#include "power_sums/detail/digit_tally.h"
#include "power_sums/detail/packed_digits.h"
#include "power_sums/detail/split_tally.h"
#include "power_sums/detail/window_tally.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace varnok {
namespace {

template <class TFormat>
class DigitTallyTest : public testing::Test {};

using TFormats = testing::Types<TNarrowTally, TNarrowLongTally, TWideTally, TWideTallyOfSeventeen,
                                TSplitTally3, TSplitTally5>;
TYPED_TEST_SUITE(DigitTallyTest, TFormats);

template <class TFormat>
class NibbleWindowTest : public testing::Test {};

using TNibbleFormats = testing::Types<TNarrowTally, TNarrowLongTally, TWideTally>;
TYPED_TEST_SUITE(NibbleWindowTest, TNibbleFormats);

TYPED_TEST(NibbleWindowTest, CountsOnlyTheGivenPlaces) {
  using F = TypeParam;
  using W = TWindowTally<TNibbleFields, F>;
  const auto table = W::MakeTable(10);
  // Digits 9, 0, 0, 7, 3, 3, 3 from the lowest nibble up, then a 5 left out.
  const typename F::TTally tally = W::Of(table, 0x5'333'7009, 7);
  EXPECT_EQ(F::CountIn(tally, 9), 1);
  EXPECT_EQ(7 - F::CountAbove(tally, 0), 2);  // the zeros, tallied or not
  EXPECT_EQ(F::CountIn(tally, 7), 1);
  EXPECT_EQ(F::CountIn(tally, 3), 3);
  EXPECT_EQ(F::CountIn(tally, 5), 0);
  EXPECT_EQ(W::Of(table, 0, 16), F::Of(0, 16));
  EXPECT_EQ(W::Of(table, 0x123, 0), typename F::TTally{0});
}

TYPED_TEST(DigitTallyTest, HeadroomFlagsOnlyACountAboveItsLimit) {
  using F = TypeParam;
  const int low = F::LowestTallied;
  const int top = F::Digits - 1;
  struct TCase {
    int digit, limit, count;
    bool exceeds;
  };
  for (const TCase c : {TCase{low, 3, 3, false}, TCase{low, 3, 4, true}, TCase{top, 0, 0, false},
                        TCase{top, 0, 1, true}, TCase{5, 60, 60, false}, TCase{4, 59, 60, true}}) {
    // Other digits near their own limits must not disturb the answer.
    const int other = low + (c.digit - low + 1) % F::Fields;
    const auto headroom = F::HeadroomOf(c.digit, c.limit) + F::HeadroomOf(other, 5);
    const auto tally = F::Of(c.digit, c.count) + F::Of(other, 5);
    EXPECT_EQ(F::ExceedsHeadroom(tally, headroom), c.exceeds) << c.digit << " " << c.count;
  }
  EXPECT_FALSE(F::ExceedsHeadroom(F::Of(2, 60) + F::Of(3, 60), F::HeadroomOf(top, 1)));
}

TYPED_TEST(DigitTallyTest, CountAboveAddsTheLargeDigits) {
  using F = TypeParam;
  const int low = F::LowestTallied;
  const int top = F::Digits - 1;
  const auto tally = F::Of(low, 2) + F::Of(low + 1, 3) + F::Of(4, 5) + F::Of(top, 50);
  EXPECT_EQ(F::CountAbove(tally, low - 1), 60);
  EXPECT_EQ(F::CountAbove(tally, low), 58);
  EXPECT_EQ(F::CountAbove(tally, 3), 55);
  EXPECT_EQ(F::CountAbove(tally, top - 1), 50);
  EXPECT_EQ(F::CountAbove(tally, top), 0);
  EXPECT_EQ(F::LowestDigit(F::Of(top, 2) + F::Of(7, 1)), 7);
  EXPECT_EQ(F::LowestDigit(F::Of(top, 2)), top);
}

TEST(WideTallyTest, HoldsSixteenDigitsAndLongCounts) {
  using W = TWindowTally<TNibbleFields, TWideTally>;
  const auto tally = W::Of(W::MakeTable(16), 0xfedc'ba98'7654'3210ULL, 16);
  for (int digit = 0; digit < 16; ++digit) EXPECT_EQ(TWideTally::CountIn(tally, digit), 1);
  const auto many = TWideTally::Of(15, 200) + TWideTally::Of(0, 40);
  EXPECT_EQ(TWideTally::CountAbove(many, -1), 240);
  EXPECT_EQ(TWideTally::CountAbove(many, 0), 200);
  EXPECT_TRUE(TWideTally::ExceedsHeadroom(many, TWideTally::HeadroomOf(15, 199)));
  EXPECT_FALSE(TWideTally::ExceedsHeadroom(many, TWideTally::HeadroomOf(15, 200)));
}

TEST(NarrowLongTallyTest, CountsUpTo127AndLeavesTheZerosOut) {
  using F = TNarrowLongTally;
  EXPECT_EQ(F::Of(0, 5), F::TTally{0});
  const auto many = F::Of(9, 120) + F::Of(1, 7);
  EXPECT_EQ(F::CountIn(many, 9), 120);
  EXPECT_EQ(F::CountAbove(many, 1), 120);
  EXPECT_FALSE(F::ExceedsHeadroom(many, F::HeadroomOf(9, 120) + F::HeadroomOf(1, 7)));
  EXPECT_TRUE(F::ExceedsHeadroom(many, F::HeadroomOf(9, 119)));
  EXPECT_TRUE(F::ExceedsHeadroom(many, F::HeadroomOf(1, 6)));
}

// The window tallies of the wider fields, each with the formats it serves:
// a word of base-B digits, some places counted.
template <class TFields, class TFormat>
void ExpectWindowTally(int base) {
  using W = TWindowTally<TFields, TFormat>;
  const auto table = W::MakeTable(base);
  std::vector<std::uint8_t> digits;  // most significant first
  for (int i = 0; i < TFields::PerWord; ++i) {
    digits.push_back(static_cast<std::uint8_t>((i * 7 + 3) % base));
  }
  const std::uint64_t window =
      TPackedDigits<1, TFields>::FromDigits(digits.data(), TFields::PerWord).Window(0);
  for (int count = 0; count <= TFields::PerWord; ++count) {
    typename TFormat::TTally expected{};
    for (int place = 0; place < count; ++place) {
      expected += TFormat::Of(digits[static_cast<std::size_t>(TFields::PerWord - 1 - place)]);
    }
    EXPECT_EQ(W::Of(table, window, count) == expected, true) << "base " << base << ", " << count;
  }
}

TEST(WideWindowTallyTest, CountsTheLowPlacesOfAWord) {
  ExpectWindowTally<TDigitFields<5>, TWideTallyOfSeventeen>(17);
  ExpectWindowTally<TDigitFields<5>, TSplitTally3>(20);
  ExpectWindowTally<TDigitFields<5>, TSplitTally3>(22);
  ExpectWindowTally<TDigitFields<5>, TSplitTally5>(32);
  ExpectWindowTally<TDigitFields<6>, TSplitTally5>(33);
  ExpectWindowTally<TDigitFields<6>, TSplitTally5>(36);
}

TEST(SplitTallyTest, CountsOfDigitsInEveryWordStayApart) {
  using F = TSplitTally5;
  const auto tally = F::Of(7, 300) + F::Of(8, 11) + F::Of(35, 100) + F::Of(1, 2);
  EXPECT_EQ(F::CountIn(tally, 7), 300);
  EXPECT_EQ(F::CountIn(tally, 8), 11);  // the first digit of the second word
  EXPECT_EQ(F::CountAbove(tally, 7), 111);
  EXPECT_EQ(F::CountAbove(tally, 6), 411);
  EXPECT_EQ(F::LowestDigit(F::Of(35, 1) + F::Of(15, 1)), 15);
  EXPECT_TRUE(F::ExceedsHeadroom(tally, F::HeadroomOf(7, 299)));
  EXPECT_FALSE(F::ExceedsHeadroom(tally, F::HeadroomOf(7, 300) + F::HeadroomOf(35, 100)));
  EXPECT_TRUE(F::ExceedsHeadroom(tally, F::HeadroomOf(35, 99)));
  const auto upToNine = tally & F::FieldsOneUpTo(9);
  EXPECT_EQ(upToNine == F::Of(7, 300) + F::Of(8, 11) + F::Of(1, 2), true);
}

}  // namespace
}  // namespace varnok
