#include "search/text_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace varnok {
namespace {

// Several bytes each: a narrow no-break space and the Arabic decimal separator.
constexpr const char* NarrowNoBreakSpace = "\u202F";
constexpr const char* ArabicDecimal = "\u066B";

struct TGroupedCase {
  double Value;
  const char* Separator;
  std::string Expected;
};

class FormatGroupedTest : public ::testing::TestWithParam<TGroupedCase> {};

TEST_P(FormatGroupedTest, GroupsByThree) {
  const TGroupedCase& c = GetParam();
  EXPECT_EQ(FormatGrouped(c.Value, c.Separator), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FormatGroupedTest,
    ::testing::Values(TGroupedCase{0, ",", "0"}, TGroupedCase{55, ",", "55"},
                      TGroupedCase{220, ",", "220"}, TGroupedCase{1000, ",", "1,000"},
                      TGroupedCase{1307504, ",", "1,307,504"},
                      TGroupedCase{999999999999999, ",", "999,999,999,999,999"},
                      TGroupedCase{1e15, ",", "1,000,000,000,000,000"},
                      TGroupedCase{1e15, NarrowNoBreakSpace,
                                   "1\u202F000\u202F000\u202F000\u202F000\u202F000"},
                      TGroupedCase{123456, "", "123456"}, TGroupedCase{-1234567, ".", "-1.234.567"},
                      TGroupedCase{2.5e3 + 0.6, ",", "2,501"}));

struct TFixedCase {
  double Value;
  int Decimals;
  const char* Separator;
  std::string Expected;
};

class FormatFixedTest : public ::testing::TestWithParam<TFixedCase> {};

TEST_P(FormatFixedTest, RoundsToTheGivenDecimals) {
  const TFixedCase& c = GetParam();
  EXPECT_EQ(FormatFixed(c.Value, c.Decimals, c.Separator), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Seconds, FormatFixedTest,
    ::testing::Values(TFixedCase{0, 1, ".", "0.0"}, TFixedCase{0, 2, ".", "0.00"},
                      TFixedCase{0.05, 2, ".", "0.05"}, TFixedCase{3.4, 2, ".", "3.40"},
                      TFixedCase{12.34, 1, ".", "12.3"}, TFixedCase{12.36, 1, ".", "12.4"},
                      TFixedCase{0.999, 2, ".", "1.00"}, TFixedCase{7200.5, 1, ",", "7200,5"},
                      TFixedCase{3.4, 2, ArabicDecimal, "3\u066B40"},
                      TFixedCase{1234567.0, 2, ".", "1234567.00"}));

TEST(FormatDecimalTest, WritesPlainDecimals) {
  EXPECT_EQ(FormatDecimal(0), "0");
  EXPECT_EQ(FormatDecimal(1048576), "1048576");
  EXPECT_EQ(FormatDecimal(-42), "-42");
  EXPECT_EQ(FormatDecimal(INT64_MAX), "9223372036854775807");
  EXPECT_EQ(FormatDecimal(INT64_MIN), "-9223372036854775808");
}

}  // namespace
}  // namespace varnok
