/*
 * Checks packed digits of three words in bases from 2 to 16: sums, complements, carry marks, digit
 * searches and windows. Text is packed one digit to a four-bit field, sixteen to a word, and
 * results are compared as text, places or raw words. A packed value does not carry its base, so
 * each operation that depends on one is given it as a TNibbleBase, and the same base has to be
 * used for the value's digits.
 */
#include "power_sums/detail/packed_digits.h"
#include "tests/packed_digits_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace varnok {
namespace {

using test::FromText;
using test::TDigits;
using test::ToText;

constexpr TNibbleBase Decimal(10);

// The digits of all three texts are in the given base, with a to f for 10 to 15.
struct SumCase {
  int base;
  const char* left;
  const char* right;
  const char* sum;
};

class PackedDigitsSumTest : public testing::TestWithParam<SumCase> {};

TEST_P(PackedDigitsSumTest, AddsLikeDecimalArithmetic) {
  const SumCase& c = GetParam();
  // ToText returns a std::string, so the comparison with the table's char pointer is by content
  // and not by address.
  EXPECT_EQ(ToText(FromText(c.left).Add(FromText(c.right), TNibbleBase(c.base))), c.sum)
      << "base " << c.base;
}

// The bias makes a field overflow exactly when a digit sum reaches B: in decimal 8 + 9 + 6 = 23 =
// 0x17, a carry and the digit 7. In base 7, 666 + 666 is 342 + 342 = 684, written 1665.
INSTANTIATE_TEST_SUITE_P(
    Table, PackedDigitsSumTest,
    testing::Values(SumCase{10, "8", "9", "17"}, SumCase{10, "0", "0", "0"},
                    // A carry that runs through a whole word into the next one.
                    SumCase{10, "9999999999999999", "1", "10000000000000000"},
                    SumCase{10, "5000000000000000", "5000000000000000", "10000000000000000"},
                    SumCase{10, "99999999999999999999999999999999", "1",
                            "100000000000000000000000000000000"},
                    SumCase{10, "123456789012345678901234567890123456789",
                            "987654321098765432109876543210987654321",
                            "1111111110111111111011111111101111111110"},
                    // Other bases: the bias is 16 - B, and base 16 has none.
                    SumCase{2, "1011", "1", "1100"},
                    SumCase{2, "1111111111111111", "1", "10000000000000000"},
                    SumCase{3, "2222", "1", "10000"}, SumCase{7, "666", "666", "1665"},
                    SumCase{12, "bbbbbbbbbbbbbbbbb", "1", "100000000000000000"},
                    SumCase{16, "ffffffffffffffff", "1", "10000000000000000"},
                    SumCase{16, "8f0e", "71f2", "10100"}));

TEST(PackedDigitsTest, HighestDifferenceFindsThePlace) {
  EXPECT_EQ(FromText("123456").HighestDifference(FromText("123456")), -1);
  // Counted from place 0, the digits 4 and 5 at place 2 are the only ones that differ.
  EXPECT_EQ(FromText("123456").HighestDifference(FromText("123556")), 2);
  EXPECT_EQ(FromText("1" + std::string(40, '0')).HighestDifference(FromText("7")), 40);
  EXPECT_EQ(FromText("5").HighestDifference(TDigits{}), 0);
}

// The result is B^places minus the value: 2^4 - 1 is 1111 in base 2. For 3a below 16^17, seventeen
// f digits minus 39 leave fifteen f digits and c6.
TEST(PackedDigitsTest, ComplementBelowMakesTheNextPowerOfTheBase) {
  EXPECT_EQ(ToText(FromText("1").ComplementBelow(3, Decimal)), "999");
  EXPECT_EQ(ToText(FromText("999").ComplementBelow(3, Decimal)), "1");
  EXPECT_EQ(ToText(FromText("0").ComplementBelow(0, Decimal)), "1");
  EXPECT_EQ(ToText(FromText("4" + std::string(20, '0')).ComplementBelow(21, Decimal)),
            "6" + std::string(20, '0'));
  EXPECT_EQ(ToText(FromText("1").ComplementBelow(4, TNibbleBase(2))), "1111");
  EXPECT_EQ(ToText(FromText("3a").ComplementBelow(17, TNibbleBase(16))),
            std::string(15, 'f') + "c6");
}

TEST(PackedDigitsTest, AddWordsKeepsTheLowestSixteenDigits) {
  // Window(0) gives the lowest sixteen digits as one raw word, the form AddWords takes and
  // returns.
  const auto word = [](const char* text) { return FromText(text).Window(0); };
  // The true sum is 10^16, whose only nonzero digit is at place 16, so the word is 0 and the carry
  // out of it is dropped.
  EXPECT_EQ(TDigits::AddWords(word("9999999999999999"), word("1"), Decimal), 0U);
  EXPECT_EQ(TDigits::AddWords(word("1234"), word("8766"), Decimal), word("10000"));
  EXPECT_EQ(TDigits::AddWords(word("666"), word("666"), TNibbleBase(7)), word("1665"));
}

struct StopperCase {
  int base;
  const char* digits;    // 16 digits, the highest first
  const char* stoppers;  // 1 under each digit of at most B - 3
};

class CarryStoppersTest : public testing::TestWithParam<StopperCase> {};

// A digit of at most B - 3 stays at or below B - 1 after a carry of two, so the carry ends there.
// In base 10 that means 0 to 7, in base 3 only 0, and in base 2 no digit at all.
TEST_P(CarryStoppersTest, MarksTheDigitsThatTakeACarryOfTwo) {
  const StopperCase& c = GetParam();
  const std::uint64_t marks = TNibbleBase(c.base).CarryStoppers(FromText(c.digits).Window(0));
  // Packing the text of 0s and 1s puts each mark in the lowest bit of its digit's field, the
  // layout CarryStoppers must return.
  EXPECT_EQ(marks, FromText(c.stoppers).Window(0)) << "base " << c.base << ": " << c.digits;
}

INSTANTIATE_TEST_SUITE_P(Table, CarryStoppersTest,
                         testing::Values(StopperCase{10, "0123456789987654", "1111111100001111"},
                                         StopperCase{10, "9999999999999999", "0000000000000000"},
                                         StopperCase{10, "7777777777777777", "1111111111111111"},
                                         StopperCase{2, "0101010101010101", "0000000000000000"},
                                         StopperCase{3, "0121012101210121", "1000100010001000"},
                                         StopperCase{16, "0123456789abcdef", "1111111111111100"},
                                         StopperCase{11, "9a8a7a6a5a4a3a2a", "0010101010101010"}));

TEST(PackedDigitsTest, FirstNonTopDigitSkipsARunOfTopDigits) {
  const TDigits value = FromText("7" + std::string(20, '9') + "3");
  EXPECT_EQ(value.FirstNonTopDigitFrom(0, Decimal), 0);
  EXPECT_EQ(value.FirstNonTopDigitFrom(1, Decimal), 21);
  const TDigits hex = FromText("7" + std::string(20, 'f') + "3");
  EXPECT_EQ(hex.FirstNonTopDigitFrom(1, TNibbleBase(16)), 21);
  // The top digit depends on the base passed in: f is 15 and not the decimal top digit 9, so the
  // search ends where it starts.
  EXPECT_EQ(hex.FirstNonTopDigitFrom(1, Decimal), 1);
}

// A window spans sixteen places upward from its start: from place 15 it drops the 1 and reads 432
// with zeros above. From place 40 only eight places remain, and the result is still a plain 0.
TEST(PackedDigitsTest, WindowReadsDigitsAcrossAWordBoundary) {
  const TDigits value = FromText("4321" + std::string(14, '0'));  // places 14..17
  EXPECT_EQ(value.Window(14), 0x4321U);
  EXPECT_EQ(value.Window(15), 0x432U);
  EXPECT_EQ(value.Window(0), 0x2100'0000'0000'0000U);
  EXPECT_EQ(value.Window(40), 0U);
}

}  // namespace
}  // namespace varnok
