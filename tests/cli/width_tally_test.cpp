/*
 * Checks the sentence that a TWidthTally makes of a search by comparing the whole text, so that
 * wording, plurals and punctuation are all pinned. Each table row passes through one parameterised
 * test: its scope builds the tally, its widths are added in order, and Summary is asked once at
 * the end. These calls pass no sign of an early stop, so the expected ending depends on how the
 * widths added compare with the last width of the scope. A separate test covers the decimal
 * separator.
 */
#include "cli/width_tally.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace varnok {
namespace {

struct TSummaryCase {
  // In the rows below the three values act as the base, the fixed power (0 for none) and the last
  // width to search.
  TSearchScope Scope;
  std::vector<std::pair<int, std::size_t>> Widths;  // searched in order: width, numbers
  std::string Summary;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TSummaryCase.
void PrintTo(const TSummaryCase& summaryCase, std::ostream* stream) {
  *stream << summaryCase.Summary;
}

class WidthTallySummaryTest : public testing::TestWithParam<TSummaryCase> {};

TEST_P(WidthTallySummaryTest, TellsWhatWasFoundAndWhereTheSearchStopped) {
  TWidthTally tally(GetParam().Scope);
  for (const auto& [width, numbers] : GetParam().Widths) tally.AddWidth(width, numbers);
  // The time 1.234 has to be rounded to two decimals, hence "1.23" in every row.
  EXPECT_EQ(tally.Summary(1.234, TNumberSeparators{}), GetParam().Summary);
}

// In the first row the counts 9, 0 and 4 add up to 13 numbers. Width 2 found nothing, so only 2
// distinct widths are named, yet it still counts as searched.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidthTallySummaryTest,
    testing::Values(
        TSummaryCase{{10, 0, 3},
                     {{1, 9}, {2, 0}, {3, 4}},
                     "13 numbers of 2 distinct widths from 1 to 3; searched widths 1 to 3 in "
                     "1.23 seconds"},
        TSummaryCase{
            {10, 0, 1}, {{1, 9}}, "9 numbers of width 1; searched width 1 in 1.23 seconds"},
        TSummaryCase{
            {10, 0, 2}, {{1, 0}, {2, 0}}, "No numbers; searched widths 1 to 2 in 1.23 seconds"},
        // Stopped: where, with " - Interrupted".
        TSummaryCase{{10, 0, 60},
                     {},
                     "No numbers; stopped before width 1 of 60 in 1.23 seconds - Interrupted"},
        TSummaryCase{{10, 0, 60},
                     {{1, 9}},
                     "9 numbers of width 1; stopped after width 1 of 60 in 1.23 seconds - "
                     "Interrupted"},
        TSummaryCase{{12, 0, 78},
                     {{1, 11}, {2, 0}, {3, 1}},
                     "12 numbers in base 12 of 2 distinct widths from 1 to 3; stopped after "
                     "width 3 of 78 in 1.23 seconds - Interrupted"},
        // A fixed power is named with its ordinal, and one number in the singular.
        TSummaryCase{{10, 1, 1},
                     {{1, 9}},
                     "9 numbers that equal the sum of the 1st powers of their digits, of width "
                     "1; searched width 1 in 1.23 seconds"},
        TSummaryCase{{10, 2, 2},
                     {{1, 1}, {2, 0}},
                     "1 number that equals the sum of the 2nd powers of its digits, of width 1; "
                     "searched widths 1 to 2 in 1.23 seconds"},
        TSummaryCase{{10, 3, 1},
                     {{1, 2}},
                     "2 numbers that equal the sum of the 3rd powers of their digits, of width "
                     "1; searched width 1 in 1.23 seconds"},
        TSummaryCase{{10, 11, 1},
                     {{1, 2}},
                     "2 numbers that equal the sum of the 11th powers of their digits, of width "
                     "1; searched width 1 in 1.23 seconds"},
        TSummaryCase{{10, 12, 1},
                     {{1, 2}},
                     "2 numbers that equal the sum of the 12th powers of their digits, of width "
                     "1; searched width 1 in 1.23 seconds"},
        TSummaryCase{{16, 22, 1},
                     {{1, 2}},
                     "2 numbers in base 16 that equal the sum of the 22nd powers of their "
                     "digits, of width 1; searched width 1 in 1.23 seconds"},
        TSummaryCase{{10, 113, 1},
                     {{1, 2}},
                     "2 numbers that equal the sum of the 113th powers of their digits, of "
                     "width 1; searched width 1 in 1.23 seconds"}));

TEST(WidthTallyTest, TimeTakesTheLocaleDecimalSeparator) {
  TWidthTally tally({10, 0, 1});
  tally.AddWidth(1, 9);
  // The first separator is the decimal one, and 0.5 is padded to two decimals, giving "0,50".
  EXPECT_EQ(tally.Summary(0.5, TNumberSeparators{",", "."}),
            "9 numbers of width 1; searched width 1 in 0,50 seconds");
}

}  // namespace
}  // namespace varnok
