/*
 * Checks how packed digits compare, both as whole numbers and by their low places alone, and where
 * a search for a digit other than the top one ends. The values are read from text into three words
 * of sixteen digits, and the tables choose pairs whose outcome depends on the order in which the
 * words are looked at.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "power_sums/detail/packed_digits.h"
#include "tests/packed_digits_text.h"

namespace varnok {
namespace {

using test::FromText;
using test::TDigits;

constexpr TNibbleBase Decimal(10);

// `head`, then `count` copies of `fill`, then `tail`.
std::string DigitRun(const char* head, int count, char fill, const char* tail = "") {
  std::string text(head);
  text.append(static_cast<std::size_t>(count), fill);
  text.append(tail);
  return text;
}

// A run of nines up to the highest place gives MaxDigits, one past the last place, and so does a
// start at MaxDigits itself. In the second value the 5 at place 31 ends the run; from place 32 on
// the digits are zeros, so the start is returned at once.
TEST(PackedDigitsTest, FirstNonTopDigitCrossesWordsAndStopsAtTheTop) {
  const TDigits nines = FromText(DigitRun("", 48, '9'));
  EXPECT_EQ(nines.FirstNonTopDigitFrom(0, Decimal), TDigits::MaxDigits);
  EXPECT_EQ(nines.FirstNonTopDigitFrom(TDigits::MaxDigits, Decimal), TDigits::MaxDigits);
  const TDigits value = FromText(DigitRun("5", 30, '9', "0"));  // nines at places 1..30
  EXPECT_EQ(value.FirstNonTopDigitFrom(1, Decimal), 31);
  EXPECT_EQ(value.FirstNonTopDigitFrom(17, Decimal), 31);
  EXPECT_EQ(value.FirstNonTopDigitFrom(32, Decimal), 32);
}

struct OrderCase {
  std::string smaller;
  std::string larger;
};

class PackedDigitsOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(PackedDigitsOrderTest, OrdersLikeTheNumbers) {
  const TDigits smaller = FromText(GetParam().smaller);
  const TDigits larger = FromText(GetParam().larger);
  EXPECT_LT(smaller, larger);
  EXPECT_GT(larger, smaller);
  // Comparing a value with itself tells <= from <: the first must hold and the second must not.
  EXPECT_LE(smaller, smaller);
  EXPECT_FALSE(larger < larger);
}

// Higher words must decide first: 1 and sixteen nines is below 2 and sixteen zeros, although its
// low word is the larger. The last pair has equal upper words and differs only at place 0.
INSTANTIATE_TEST_SUITE_P(Table, PackedDigitsOrderTest,
                         testing::Values(OrderCase{"0", "1"}, OrderCase{"9", "10"},
                                         // The low word of the smaller is the larger one.
                                         OrderCase{DigitRun("1", 16, '9'), DigitRun("2", 16, '0')},
                                         OrderCase{DigitRun("", 32, '9'), DigitRun("1", 32, '0')},
                                         OrderCase{DigitRun("12", 40, '3', "8"),
                                                   DigitRun("12", 40, '3', "9")}));

struct LowPlacesCase {
  std::string value;
  std::string bound;  // below 10^places
  int places;
  bool reaches;
};

class PackedDigitsLowPlacesTest : public testing::TestWithParam<LowPlacesCase> {};

TEST_P(PackedDigitsLowPlacesTest, ReadsOnlyTheLowPlaces) {
  const LowPlacesCase& c = GetParam();
  const TDigits value = FromText(c.value);
  const TDigits bound = FromText(c.bound);
  EXPECT_EQ(value.LowPlacesReach(bound, TDigits::LowPlaces(c.places)), c.reaches);
}

// For 5 * 10^16 the 5 sits at place 16: 16 places leave 0, which is below 10^15, while 17 places
// take in the 5, which reaches 4. In the 32-place case the 9 at place 32 is left out, the 3s at
// place 31 tie, and 2 against 3 at place 0 decides.
INSTANTIATE_TEST_SUITE_P(
    Table, PackedDigitsLowPlacesTest,
    testing::Values(LowPlacesCase{"98345", "345", 3, true}, LowPlacesCase{"98345", "346", 3, false},
                    LowPlacesCase{"7", "1", 0, false}, LowPlacesCase{"7", "0", 0, true},
                    // The highest low place is the top of a word, or the first of the next.
                    LowPlacesCase{DigitRun("5", 16, '0'), DigitRun("1", 15, '0'), 16, false},
                    LowPlacesCase{DigitRun("5", 16, '0'), DigitRun("4", 16, '0'), 17, true},
                    // Equal in the top word, decided by a lower one.
                    LowPlacesCase{DigitRun("93", 30, '0', "2"), DigitRun("3", 30, '0', "3"), 32,
                                  false},
                    LowPlacesCase{DigitRun("", 48, '9'), DigitRun("", 48, '9'), 48, true}));

}  // namespace
}  // namespace varnok
