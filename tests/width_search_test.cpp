/*
 * Checks the fast packed-decimal code against slow models that work on plain decimal text. For
 * tallies, the same string is packed by one helper and counted digit by digit by another, and the
 * two results must agree. For the width plan, expected values are built as strings and packed
 * before comparison, so they don't depend on TUint256 arithmetic.
 */
#include "power_sums/width_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "power_sums/packed_decimal.h"
#include "power_sums/uint256.h"

namespace varnok {
namespace {

using TDecimal = TPackedDecimal<4>;

TDecimal FromText(const std::string& text) {
  std::vector<std::uint8_t> digits;
  for (char c : text) {
    digits.push_back(static_cast<std::uint8_t>(c - '0'));
  }
  return TDecimal::FromDigits(digits.data(), static_cast<int>(digits.size()));
}

// The tally of places from..to of the text's number, one digit at a time.
TDigitTally TallyOfText(const std::string& text, int from, int to) {
  // Place 0 is the units digit, the last character, hence the index counted back from the end. A
  // place must be below the text's length or the unsigned index wraps; from > to skips the loop
  // and gives 0.
  TDigitTally tally = 0;
  for (int place = from; place <= to; ++place) {
    tally += TallyOf(text[text.size() - 1 - static_cast<std::size_t>(place)] - '0');
  }
  return tally;
}

struct PlacesCase {
  int from;
  int to;
};

class TallyOfPlacesTest : public testing::TestWithParam<PlacesCase> {};

TEST_P(TallyOfPlacesTest, CountsTheDigitsOfThePlaces) {
  // 61 digits: every digit often, across all four words.
  const std::string text = "3141592653589793238462643383279502884197169399375105820974944";
  const auto [from, to] = GetParam();
  EXPECT_EQ(TallyOfPlaces(FromText(text), from, to), TallyOfText(text, from, to))
      << from << ".." << to;
}

// With 16 digits to a word, 5..12 stays inside one word, 14..22 and 10..28 cross the boundary at
// place 16, 31..32 is just the two digits astride the next, and 47..60 takes one digit of the
// third word plus the fourth.
INSTANTIATE_TEST_SUITE_P(Table, TallyOfPlacesTest,
                         testing::Values(PlacesCase{0, 0}, PlacesCase{5, 12}, PlacesCase{14, 22},
                                         PlacesCase{10, 28}, PlacesCase{0, 60}, PlacesCase{47, 60},
                                         PlacesCase{31, 32}));

TEST(TallyOfPlacesTest, NoPlacesTallyNothing) {
  const TDecimal value = FromText("987654321");
  EXPECT_EQ(TallyOfPlaces(value, 4, 3), TDigitTally{0});
  // Here the empty range starts just past the top digit, place 8.
  EXPECT_EQ(TallyOfPlaces(value, 9, 8), TDigitTally{0});
}

// count * digit^exponent in decimal, by repeated multiplication of digit
// strings.
std::string MultipleText(int digit, int exponent, int count) {
  // The count may exceed 9 here; the first multiplication splits it into digits, so such a count
  // needs an exponent of at least 1.
  std::vector<int> places{count};  // least significant first
  for (int i = 0; i < exponent; ++i) {
    int carry = 0;
    for (int& place : places) {
      const int value = place * digit + carry;
      place = value % 10;
      carry = value / 10;
    }
    // The carry can hold several digits: 47 * 9 = 423 leaves 3 in place and pushes 2, then 4.
    for (; carry > 0; carry /= 10) {
      places.push_back(carry % 10);
    }
  }
  std::string text;
  for (auto place = places.rbegin(); place != places.rend(); ++place) {
    text += static_cast<char>('0' + *place);
  }
  return text;
}

std::string PowerOfTenText(int exponent) {
  std::string text("1");
  text.append(static_cast<std::size_t>(exponent), '0');
  return text;
}

TEST(WidthPlanTest, MultiplesAndRangeAreExactDecimals) {
  constexpr int width = 47;  // the widest plan of three words: 48 digits
  const TWidthPlan<TUint256, 3> plan(width);
  const auto decimal = [](const std::string& text) {
    std::vector<std::uint8_t> digits;
    for (char c : text) {
      digits.push_back(static_cast<std::uint8_t>(c - '0'));
    }
    return TPackedDecimal<3>::FromDigits(digits.data(), static_cast<int>(digits.size()));
  };
  EXPECT_EQ(plan.Lowest, decimal(PowerOfTenText(width - 1)));
  EXPECT_EQ(plan.Highest, decimal(std::string(width, '9')));
  for (const auto& [digit, count] : {std::pair{9, width}, std::pair{9, 1}, std::pair{7, 30},
                                     std::pair{2, 5}, std::pair{0, 12}}) {
    const auto& multiple = plan.Multiples[digit][count];
    const std::string text = MultipleText(digit, width, count);
    EXPECT_EQ(multiple.Digits, decimal(text)) << digit << " x " << count;
    // Zero prints as one character but has no places, so its CarryFrom must be 10^0 = 1. By
    // contrast, 5 * 2^47 = 703687441776640 has 15.
    const int places = text == "0" ? 0 : static_cast<int>(text.size());
    EXPECT_EQ(multiple.Places, places);
    // CarryFrom + the multiple is 10^places.
    EXPECT_EQ(multiple.CarryFrom + multiple.Digits, decimal(PowerOfTenText(places)));
  }
}

}  // namespace
}  // namespace varnok
