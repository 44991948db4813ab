/*
 * Pins the counting functions and the sizes and totals that TComboSet derives from them. The first
 * three tables call Binomial, PowerTotal and PermutationCount directly, with values on both sides
 * of the 64-bit limit, where the result has to stick at CountOverflow instead of wrapping. The
 * last table goes through Prepare, which first caps the object and pick counts by order and then
 * sets the total, so its rows show both steps together. No arrangement is generated here.
 */
#include "combinatorics/combo_counts.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "combinatorics/combo_set.h"

namespace varnok {
namespace {

constexpr std::int64_t kMax = CountOverflow;
// Ties the saturation value to the largest signed 64-bit number, so the tables can write kMax for
// every count that does not fit.
static_assert(kMax == 9223372036854775807);

struct CountCase {
  // The objects come first and the picks second here, whereas PrepareCase below has them the other
  // way round, as Prepare takes them.
  std::int64_t n;
  std::int64_t r;
  std::int64_t expected;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << "n=" << c.n << " r=" << c.r << " -> " << c.expected;
}

class BinomialTest : public testing::TestWithParam<CountCase> {};

TEST_P(BinomialTest, IsExactOrSaturates) {
  const CountCase& c = GetParam();
  EXPECT_EQ(Binomial(c.n, c.r), c.expected);
}

// More picks than objects gives 1 here, as in the row 3, 5, while PermutationCount gives 0 for 4,
// 5. The rows for 65 and 122 come in mirrored pairs, since choosing 30 of 65 leaves 35: a shortcut
// through the smaller side must give the same result.
INSTANTIATE_TEST_SUITE_P(
    Table, BinomialTest,
    testing::Values(
        CountCase{10, 3, 120}, CountCase{12, 12, 1}, CountCase{3, 5, 1}, CountCase{7, 0, 1},
        // Where a floating-point product comes out one off.
        CountCase{65, 30, 3009106305270645216}, CountCase{65, 31, 3397378086595889760},
        CountCase{65, 32, 3609714217008132870}, CountCase{65, 33, 3609714217008132870},
        CountCase{65, 34, 3397378086595889760}, CountCase{65, 35, 3009106305270645216},
        CountCase{122, 15, 6156937298378625264}, CountCase{122, 107, 6156937298378625264},
        // Either side of 2^63 - 1.
        CountCase{169, 156, 9176358300744339432}, CountCase{66, 33, 7219428434016265740},
        CountCase{67, 33, kMax}, CountCase{67, 32, kMax}, CountCase{200, 100, kMax},
        CountCase{65634, 100, kMax}));

class PowerTotalTest : public testing::TestWithParam<CountCase> {};

TEST_P(PowerTotalTest, IsExactOrSaturates) {
  const CountCase& c = GetParam();
  EXPECT_EQ(PowerTotal(c.n, c.r), c.expected);
}

// The limit is met exactly: 2^62 fits, while 2^63 is one more than kMax and saturates. Zero picks
// give 1, and zero objects with 3 picks give 0.
INSTANTIATE_TEST_SUITE_P(Table, PowerTotalTest,
                         testing::Values(CountCase{10, 2, 100}, CountCase{10, 15, 1000000000000000},
                                         CountCase{9, 15, 205891132094649}, CountCase{7, 0, 1},
                                         CountCase{1, 100, 1}, CountCase{0, 3, 0},
                                         CountCase{2, 62, 4611686018427387904},
                                         CountCase{3, 39, 4052555153018976267},
                                         // Past 2^63 - 1, also where r ln n exceeds 63.
                                         CountCase{2, 63, kMax}, CountCase{3, 40, kMax},
                                         CountCase{10, 19, kMax}, CountCase{100, 10, kMax},
                                         CountCase{65535, 100, kMax}));

class PermutationCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(PermutationCountTest, IsExactOrSaturates) {
  const CountCase& c = GetParam();
  EXPECT_EQ(PermutationCount(c.n, c.r), c.expected);
}

// The product runs downwards from n over r factors, so 5, 3 is 5 * 4 * 3 = 60. The edge lies
// between 20!, which fits, and 21!, which does not; likewise 9 factors from 100 fit and a tenth
// overflows.
INSTANTIATE_TEST_SUITE_P(Table, PermutationCountTest,
                         testing::Values(CountCase{5, 3, 60}, CountCase{5, 0, 1},
                                         CountCase{4, 5, 0}, CountCase{20, 20, 2432902008176640000},
                                         CountCase{100, 9, 690281878632192000},
                                         CountCase{21, 21, kMax}, CountCase{100, 10, kMax},
                                         CountCase{30, 21, kMax}));

struct PrepareCase {
  // Both sizes are 16 bits wide, so 65535 is the largest request a row can make.
  std::uint16_t r;
  std::uint16_t n;
  TComboOrder order;
  std::uint16_t objects;  // ObjectCount after Prepare
  std::uint16_t picks;    // PickCount after Prepare
  // The count for the capped sizes, not for the requested ones: 5 picks from 3 in LexPermsDesc
  // become 3 from 3, which gives 6.
  std::int64_t total;
};

void PrintTo(const PrepareCase& c, std::ostream* os) {
  *os << "Prepare(" << c.r << ", " << c.n << ", " << static_cast<int>(c.order) << ")";
}

class PrepareCountTest : public testing::TestWithParam<PrepareCase> {};

TEST_P(PrepareCountTest, CapsTheSizesAndCounts) {
  const PrepareCase& c = GetParam();
  TComboSet combo;
  // Prepare has to come first, as the sizes, the order and the total checked below are its
  // results.
  combo.Prepare(c.r, c.n, c.order);
  EXPECT_EQ(combo.ObjectCount, c.objects);
  EXPECT_EQ(combo.PickCount, c.picks);
  EXPECT_EQ(combo.ArrangementCount(), c.total);
  // The field and the method must agree, also for a saturated count and for an unknown order.
  EXPECT_EQ(combo.Total, c.total);
  EXPECT_EQ(combo.Order, c.order);
}

constexpr auto kCode12 = static_cast<TComboOrder>(12);
constexpr auto kCode255 = static_cast<TComboOrder>(255);

// Combinations with repetition count as Binomial(n + r - 1, r): 3 picks from 10 give Binomial(12,
// 3) = 220. Capping comes before this, so 101 picks from 5 become 100 and give Binomial(104, 100)
// = 4598126. Without objects the total is 0 even for zero picks, although an empty pick from 5
// objects counts as 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PrepareCountTest,
    testing::Values(
        // The counts the searches ask for.
        PrepareCase{3, 10, TComboOrder::RepCombos, 10, 3, 220},
        PrepareCase{3, 10, TComboOrder::RepPermsAlt, 10, 3, 1000},
        PrepareCase{15, 10, TComboOrder::RepCombos, 10, 15, 1307504},
        PrepareCase{15, 10, TComboOrder::RepPerms, 10, 15, 1000000000000000},
        PrepareCase{15, 10, TComboOrder::RepCombosDesc, 10, 15, 1307504},
        PrepareCase{15, 10, TComboOrder::RepPermsDesc, 10, 15, 1000000000000000},
        // r above n: capped without repetition, kept with it.
        PrepareCase{5, 3, TComboOrder::LexCombos, 3, 3, 1},
        PrepareCase{5, 3, TComboOrder::LexPermsDesc, 3, 3, 6},
        PrepareCase{5, 3, TComboOrder::RepPerms, 3, 5, 243},
        PrepareCase{5, 3, TComboOrder::RepCombosAlt, 3, 5, 21},
        // n above MaxObjects: kept by the subset orders only.
        PrepareCase{2, 150, TComboOrder::LexPerms, 100, 2, 9900},
        PrepareCase{2, 150, TComboOrder::LexCombos, 150, 2, 11175},
        PrepareCase{2, 150, TComboOrder::ColexCombosDesc, 150, 2, 11175},
        PrepareCase{2, 150, TComboOrder::RepCombos, 100, 2, 5050},
        PrepareCase{3, 65535, TComboOrder::LexCombosDesc, 65535, 3, 46908201271295},
        // r above MaxObjects: capped in every order.
        PrepareCase{101, 5, TComboOrder::RepCombos, 5, 100, 4598126},
        PrepareCase{101, 1, TComboOrder::RepPermsDesc, 1, 100, 1},
        PrepareCase{65535, 65535, TComboOrder::ColexCombos, 65535, 100, kMax},
        PrepareCase{150, 102, TComboOrder::LexCombos, 102, 100, 5151},
        // Permutation counts are n! / (n - r)!, or saturate.
        PrepareCase{21, 30, TComboOrder::LexPerms, 30, 21, kMax},
        PrepareCase{20, 20, TComboOrder::LexPerms, 20, 20, 2432902008176640000},
        PrepareCase{9, 100, TComboOrder::LexPermsDesc, 100, 9, 690281878632192000},
        PrepareCase{150, 150, TComboOrder::LexPerms, 100, 100, kMax},
        // Counts past 2^63 - 1.
        PrepareCase{63, 2, TComboOrder::RepPerms, 2, 63, kMax},
        PrepareCase{62, 2, TComboOrder::RepPerms, 2, 62, 4611686018427387904},
        PrepareCase{10, 100, TComboOrder::RepPermsAlt, 100, 10, kMax},
        PrepareCase{100, 100, TComboOrder::RepCombos, 100, 100, kMax},
        // Empty picks and no objects.
        PrepareCase{0, 5, TComboOrder::LexPerms, 5, 0, 1},
        PrepareCase{0, 5, TComboOrder::RepCombos, 5, 0, 1},
        PrepareCase{0, 1, TComboOrder::RepCombosDesc, 1, 0, 1},
        PrepareCase{3, 0, TComboOrder::RepPerms, 0, 3, 0},
        PrepareCase{3, 0, TComboOrder::LexCombos, 0, 0, 0},
        PrepareCase{0, 0, TComboOrder::ColexCombos, 0, 0, 0},
        // Unknown codes: n capped as for most orders, r capped to it, nothing to count.
        PrepareCase{5, 150, kCode12, 100, 5, 0}, PrepareCase{200, 150, kCode255, 100, 100, 0},
        PrepareCase{5, 3, kCode12, 3, 3, 0}));

}  // namespace
}  // namespace varnok
