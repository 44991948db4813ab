/*
 * Checks the conversion of 256-bit numbers to decimal, both as a string without padding and as a
 * fixed number of digits written into a buffer. The cases aim at the extremes, at padding and
 * truncation, and at the borders between 19-digit chunks, where a digit could slip.
 */
#include "power_sums/decimal_digits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace varnok {
namespace {

constexpr std::uint64_t AllOnes = std::numeric_limits<std::uint64_t>::max();

std::string DigitsOf(TUint256 value, int width) {
  // Holds up to 80 digits, so width must not exceed that; the largest 256-bit value needs 78.
  std::array<std::uint8_t, 80> digits{};
  WriteDecimalDigits(value, width, digits.data());
  std::string text;
  for (int i = 0; i < width; ++i) {
    // The buffer receives digit values from 0 to 9, not characters, with the most significant
    // first.
    text += static_cast<char>('0' + digits[static_cast<std::size_t>(i)]);
  }
  return text;
}

TEST(DecimalDigitsTest, WritesTheLargestValuesInFull) {
  // The limbs go from most to least significant, so this is 2^128 - 1.
  EXPECT_EQ(ToDecimalString(TUint256::FromLimbs(0, 0, AllOnes, AllOnes)),
            "340282366920938463463374607431768211455");
  EXPECT_EQ(ToDecimalString(TUint256::FromLimbs(AllOnes, AllOnes, AllOnes, AllOnes)),
            "115792089237316195423570985008687907853269984665640564039457584007913129639935");
}

TEST(DecimalDigitsTest, ZeroIsOneDigit) { EXPECT_EQ(ToDecimalString(TUint256{0}), "0"); }

TEST(DecimalDigitsTest, FixedWidthPadsWithLeadingZeros) {
  EXPECT_EQ(DigitsOf(TUint256{42}, 5), "00042");
}

TEST(DecimalDigitsTest, FixedWidthKeepsTheLowestDigits) {
  EXPECT_EQ(DigitsOf(TUint256{9876543210}, 4), "3210");
}

TEST(DecimalDigitsTest, DigitsAcrossChunkBoundaryStayInPlace) {
  // 10^19 sits just past the first 19-digit chunk; 10^38 past the second.
  const TUint256 tenTo19 = TUint256{10'000'000'000'000'000'000ULL};
  EXPECT_EQ(DigitsOf(tenTo19 + 7, 21), "010000000000000000007");
  TUint256 tenTo38 = TUint256{10'000'000'000'000'000'000ULL};
  tenTo38.MultiplyBy(10'000'000'000'000'000'000ULL);
  EXPECT_EQ(DigitsOf(tenTo38 + 5, 40), "01" + std::string(37, '0') + "5");
}

}  // namespace
}  // namespace varnok
