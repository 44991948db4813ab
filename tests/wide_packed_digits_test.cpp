#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "power_sums/detail/packed_digits.h"
#include "tests/packed_digits_text.h"

namespace varnok {
namespace {

using test::WideFromText;
using test::WideToText;

// The wider fields of the bases above 16: twelve 5-bit digits a word, or
// ten 6-bit ones, the top four bits of each word unused.
using TFiveBitDigits = TPackedDigits<3, TDigitFields<5>>;
using TSixBitDigits = TPackedDigits<3, TDigitFields<6>>;

// B^places in base B.
std::string PowerOfTheBase(int places) {
  std::string text(static_cast<std::size_t>(places) + 1, '0');
  text[0] = '1';
  return text;
}

template <class TValue>
std::string SumText(int base, const std::string& left, const std::string& right) {
  return WideToText(
      WideFromText<TValue>(left).Add(WideFromText<TValue>(right), typename TValue::TBase(base)));
}

TEST(WiderDigitsTest, AddLikeTheirBaseAcrossWords) {
  EXPECT_EQ(SumText<TFiveBitDigits>(17, "ggg", "1"), "1000");
  EXPECT_EQ(SumText<TFiveBitDigits>(17, std::string(12, 'g'), "1"), PowerOfTheBase(12));
  EXPECT_EQ(SumText<TFiveBitDigits>(32, std::string(30, 'v'), "1"), PowerOfTheBase(30));
  EXPECT_EQ(SumText<TFiveBitDigits>(20, "abcdefghij0123", "abcdefghij0123"), "113579bdfhi0246");
  EXPECT_EQ(SumText<TSixBitDigits>(36, std::string(10, 'z'), "1"), PowerOfTheBase(10));
  EXPECT_EQ(SumText<TSixBitDigits>(33, "wwwww", "wwwww"), "1wwwwv");
}

TEST(WiderDigitsTest, ComplementWindowAndPlacesFollowTheFields) {
  using F = TDigitFields<5>;
  const TFiveBitDigits value = WideFromText<TFiveBitDigits>("7gggggggggggggg3");
  EXPECT_EQ(value.FirstNonTopDigitFrom(1, TDigitBase<F>(17)), 15);
  EXPECT_EQ(value.HighestDifference(TFiveBitDigits{}), 15);
  EXPECT_EQ(value.Window(12), (7ULL << 15) | (16ULL << 10) | (16ULL << 5) | 16ULL);
  EXPECT_EQ(value.Window(0) >> F::UsedBits, 0U);  // nothing above the twelfth field
  EXPECT_EQ(WideToText(WideFromText<TFiveBitDigits>("1").ComplementBelow(13, TDigitBase<F>(17))),
            std::string(13, 'g'));
  const TSixBitDigits six = WideFromText<TSixBitDigits>("z0000000000");
  EXPECT_EQ(six.Digit(10), 35);
  EXPECT_EQ(six.Window(1), 35ULL << 54);
}

TEST(WiderDigitsTest, CarryStoppersMarkTheDigitsOfAtMostBMinusThree) {
  const TDigitBase<TDigitFields<5>> base17(17);
  const std::uint64_t fiveBit =
      base17.CarryStoppers(WideFromText<TFiveBitDigits>("0fg1efg0e0fg").Window(0));
  EXPECT_EQ(fiveBit, WideFromText<TFiveBitDigits>("100110011100").Window(0));
  const TDigitBase<TDigitFields<6>> base36(36);
  const std::uint64_t sixBit =
      base36.CarryStoppers(WideFromText<TSixBitDigits>("xyz0yzx1zy").Window(0));
  EXPECT_EQ(sixBit, WideFromText<TSixBitDigits>("1001001100").Window(0));
}

}  // namespace
}  // namespace varnok
