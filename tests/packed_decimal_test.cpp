/*
 * Checks packed decimals of three words by building them from text and comparing results as text,
 * digit places or raw windows. Place 0 is the lowest digit and a word holds sixteen, so several
 * inputs are built to cross from place 15 to place 16.
 */
#include "power_sums/packed_decimal.h"
#include "tests/packed_decimal_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace varnok {
namespace {

using test::FromText;
using test::TDecimal;

// Leading zeros are skipped until the first nonzero digit, but place 0 is written regardless, so
// zero gives "0" and not an empty text.
std::string ToText(const TDecimal& value) {
  std::string text;
  for (int place = TDecimal::MaxDigits - 1; place >= 0; --place) {
    if (!text.empty() || value.Digit(place) != 0 || place == 0) {
      text += static_cast<char>('0' + value.Digit(place));
    }
  }
  return text;
}

struct SumCase {
  const char* left;
  const char* right;
  const char* sum;
};

class PackedDecimalSumTest : public testing::TestWithParam<SumCase> {};

TEST_P(PackedDecimalSumTest, AddsLikeDecimalArithmetic) {
  const SumCase& c = GetParam();
  EXPECT_EQ(ToText(FromText(c.left) + FromText(c.right)), c.sum);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PackedDecimalSumTest,
    testing::Values(SumCase{"8", "9", "17"}, SumCase{"0", "0", "0"},
                    // A carry that runs through a whole word into the next one.
                    SumCase{"9999999999999999", "1", "10000000000000000"},
                    SumCase{"5000000000000000", "5000000000000000", "10000000000000000"},
                    SumCase{"99999999999999999999999999999999", "1",
                            "100000000000000000000000000000000"},
                    SumCase{"123456789012345678901234567890123456789",
                            "987654321098765432109876543210987654321",
                            "1111111110111111111011111111101111111110"}));

// Equal values give -1 because 0 is a real place, the one where 5 and 0 differ.
TEST(PackedDecimalTest, HighestDifferenceFindsThePlace) {
  EXPECT_EQ(FromText("123456").HighestDifference(FromText("123456")), -1);
  EXPECT_EQ(FromText("123456").HighestDifference(FromText("123556")), 2);
  EXPECT_EQ(FromText("1" + std::string(40, '0')).HighestDifference(FromText("7")), 40);
  EXPECT_EQ(FromText("5").HighestDifference(TDecimal{}), 0);
}

TEST(PackedDecimalTest, LowPlacesReachComparesOnlyTheLowDigits) {
  const TDecimal value = FromText("98" + std::string(16, '0') + "345");  // crosses a word
  // Places 0 to 18 hold just 345, since the 8 sits at place 19 and counts only from 20 places on.
  // With 0 places the value's part is 0, which reaches no bound but zero.
  EXPECT_TRUE(value.LowPlacesReach(FromText("345"), 19));
  EXPECT_FALSE(value.LowPlacesReach(FromText("346"), 19));
  EXPECT_TRUE(value.LowPlacesReach(FromText("8" + std::string(19, '0')), 20));
  EXPECT_FALSE(value.LowPlacesReach(FromText("8" + std::string(19, '0')), 19));
  EXPECT_FALSE(value.LowPlacesReach(FromText("1"), 0));
  EXPECT_TRUE(value.LowPlacesReach(TDecimal{}, 0));
}

// The result is 10^places minus the value: 1000 - 999 = 1, and 10^0 - 0 = 1.
TEST(PackedDecimalTest, TensComplementMakesTheNextPowerOfTen) {
  EXPECT_EQ(ToText(FromText("1").TensComplement(3)), "999");
  EXPECT_EQ(ToText(FromText("999").TensComplement(3)), "1");
  EXPECT_EQ(ToText(FromText("0").TensComplement(0)), "1");
  EXPECT_EQ(ToText(FromText("4" + std::string(20, '0')).TensComplement(21)),
            "6" + std::string(20, '0'));
}

TEST(PackedDecimalTest, FirstNonNineSkipsARunOfNines) {
  const TDecimal value = FromText("7" + std::string(20, '9') + "3");
  // The 3 is at place 0, the nines fill places 1 to 20, and the 7 ends the run at place 21.
  EXPECT_EQ(value.FirstNonNineFrom(0), 0);
  EXPECT_EQ(value.FirstNonNineFrom(1), 21);
}

TEST(PackedDecimalTest, WindowReadsDigitsAcrossAWordBoundary) {
  const TDecimal value = FromText("4321" + std::string(14, '0'));  // places 14..17
  EXPECT_EQ(value.Window(14, 4), 0x4321U);
  EXPECT_EQ(value.Window(15, 2), 0x32U);
  // Places 14 and 15 hold 1 and 2, which become the top two nibbles; 3 and 4 lie in the next word.
  EXPECT_EQ(value.Window(0, 16), 0x2100'0000'0000'0000U);
}

}  // namespace
}  // namespace varnok
