/*
 * Checks the sequences that TComboSet generates, in four ways. Small sizes are compared in full
 * with a separate recursive enumeration that is filtered, sorted or reversed to suit the order,
 * and some sequences are also written out by hand. Walks over all small sizes, and long partial
 * walks at the largest sizes, check properties of each arrangement instead: range, shape, strict
 * order, sentinels and the Taken marks. In each case Prepare sets the sizes and order, and
 * NextArrangement then has to be called before the first arrangement can be read from Picks.
 */
#include "combinatorics/combo_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace varnok {
namespace {

using Arrangement = std::vector<int>;
using Sequence = std::vector<Arrangement>;

// Picks are stored from index 1, since slot 0 is a sentinel. The result is a copy, so it survives
// the next call of NextArrangement, which changes Picks in place.
Arrangement Current(const TComboSet& combo) {
  return Arrangement(combo.Picks.begin() + 1, combo.Picks.begin() + 1 + combo.PickCount);
}

// The arrangements NextArrangement still gives, but no more than one past the
// count, so that a generator that runs on fails rather than hangs.
Sequence Drain(TComboSet& combo) {
  Sequence out;
  // With a count of 6 the loop still runs at size 6 and stops at 7, so one surplus arrangement is
  // enough to make the comparison with the expected sequence fail. The size is tested first, so
  // the generator is not advanced again after that.
  while (static_cast<std::int64_t>(out.size()) <= combo.ArrangementCount() &&
         combo.NextArrangement()) {
    out.push_back(Current(combo));
  }
  return out;
}

// Every arrangement after Prepare(r, n, order).
Sequence Walk(int r, int n, TComboOrder order) {
  TComboSet combo;
  combo.Prepare(static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(n), order);
  return Drain(combo);
}

// The independent enumeration: every r-sequence over 1..n whose values pass
// `fits` (given the values before it), in lexicographic order, built by
// recursion over the positions.
using Fits = std::function<bool(const Arrangement& prefix, int value)>;

// Works depth first on one shared prefix. For r = 2, n = 4 and AboveLast, the prefix 1 gives 12,
// 13 and 14, then 2 gives 23 and 24, and 4 gives nothing because no larger value is left. With r =
// 0 the empty prefix is itself the one result.
void Extend(Arrangement& prefix, int r, int n, const Fits& fits, Sequence& out) {
  if (static_cast<int>(prefix.size()) == r) {
    out.push_back(prefix);
    return;
  }
  for (int v = 1; v <= n; ++v) {
    if (fits(prefix, v)) {
      prefix.push_back(v);
      Extend(prefix, r, n, fits, out);
      // Restores the prefix for the next value; without it, later siblings would be built on top
      // of this one.
      prefix.pop_back();
    }
  }
}

// For n = 0 and r = 0 this gives one empty arrangement where TComboSet counts none, so the tables
// that compare against it keep n at 1 or more.
Sequence Enumerate(int r, int n, const Fits& fits) {
  Sequence out;
  Arrangement prefix;
  Extend(prefix, r, n, fits, out);
  return out;
}

bool AnyValue(const Arrangement&, int) { return true; }
// Allowing equality lets a value repeat but forces ascending order, so each multiset appears once:
// 12 but not 21.
bool NotBelowLast(const Arrangement& p, int v) { return p.empty() || v >= p.back(); }
// The strict comparison excludes repeats as well, which leaves each subset exactly once.
bool AboveLast(const Arrangement& p, int v) { return p.empty() || v > p.back(); }
bool NotUsed(const Arrangement& p, int v) { return std::find(p.begin(), p.end(), v) == p.end(); }

// Compares from the last pick backwards. Thus 23 comes before 14, because 3 is below 4, although
// plain lexicographic order has them the other way round.
bool ColexLess(const Arrangement& a, const Arrangement& b) {
  return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

Sequence Reversed(Sequence s) {
  std::reverse(s.begin(), s.end());
  return s;
}

// The arrangements are distinct, so no two compare equal and the unstable sort still has one
// possible result.
Sequence ColexSorted(Sequence s) {
  std::sort(s.begin(), s.end(), ColexLess);
  return s;
}

// What order `order` must give for r picks from n objects (sizes already valid).
Sequence Expected(TComboOrder order, int r, int n) {
  // Each descending order is the exact reverse of its ascending one, and each Alt order has to
  // give the same sequence as the order it is grouped with.
  switch (order) {
    case TComboOrder::LexCombos:
      return Enumerate(r, n, AboveLast);
    case TComboOrder::LexCombosDesc:
      return Reversed(Enumerate(r, n, AboveLast));
    case TComboOrder::ColexCombos:
      return ColexSorted(Enumerate(r, n, AboveLast));
    case TComboOrder::ColexCombosDesc:
      return Reversed(ColexSorted(Enumerate(r, n, AboveLast)));
    case TComboOrder::LexPerms:
      return Enumerate(r, n, NotUsed);
    case TComboOrder::LexPermsDesc:
      return Reversed(Enumerate(r, n, NotUsed));
    case TComboOrder::RepPerms:
    case TComboOrder::RepPermsAlt:
      return Enumerate(r, n, AnyValue);
    case TComboOrder::RepPermsDesc:
      return Reversed(Enumerate(r, n, AnyValue));
    case TComboOrder::RepCombos:
    case TComboOrder::RepCombosAlt:
      return Enumerate(r, n, NotBelowLast);
    case TComboOrder::RepCombosDesc:
      return Reversed(Enumerate(r, n, NotBelowLast));
  }
  return {};
}

// Lists n before r, whereas Walk and Expected take r first. All are plain ints, so a swap would
// compile unnoticed.
struct Size {
  int n;
  int r;
};

using FamilyCase = std::tuple<TComboOrder, Size>;

// GoogleTest accepts only letters, digits and underscores in such names and needs them to be
// unique within a suite, hence the numeric order code and both sizes.
std::string CaseName(const testing::TestParamInfo<FamilyCase>& info) {
  const auto& [order, size] = info.param;
  return "order" + std::to_string(static_cast<int>(order)) + "_n" + std::to_string(size.n) + "_r" +
         std::to_string(size.r);
}

// The shared check sits in the base class, while the empty subclasses below give each family its
// own suite, so that its orders are combined only with sizes that Prepare leaves unchanged for
// them.
class FamilyTest : public testing::TestWithParam<FamilyCase> {
 protected:
  void ExpectIndependentEnumeration() const {
    const auto& [order, size] = GetParam();
    EXPECT_EQ(Walk(size.r, size.n, order), Expected(order, size.r, size.n));
  }
};

class TupleOrderTest : public FamilyTest {};
class MultisetOrderTest : public FamilyTest {};
class SubsetOrderTest : public FamilyTest {};
class PermutationOrderTest : public FamilyTest {};

TEST_P(TupleOrderTest, MatchesIndependentEnumeration) { ExpectIndependentEnumeration(); }
TEST_P(MultisetOrderTest, MatchesIndependentEnumeration) { ExpectIndependentEnumeration(); }
TEST_P(SubsetOrderTest, MatchesIndependentEnumeration) { ExpectIndependentEnumeration(); }
TEST_P(PermutationOrderTest, MatchesIndependentEnumeration) { ExpectIndependentEnumeration(); }

// Repetition allows more picks than objects: 5 picks from 2 give 2^5 = 32 tuples. The size 100, 2
// reaches the object cap of these orders and gives 10000.
INSTANTIATE_TEST_SUITE_P(
    Table, TupleOrderTest,
    testing::Combine(testing::Values(TComboOrder::RepPerms, TComboOrder::RepPermsAlt,
                                     TComboOrder::RepPermsDesc),
                     testing::Values(Size{4, 2}, Size{1, 1}, Size{1, 3}, Size{3, 1}, Size{2, 5},
                                     Size{5, 4}, Size{10, 3}, Size{100, 2})),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Table, MultisetOrderTest,
    testing::Combine(testing::Values(TComboOrder::RepCombos, TComboOrder::RepCombosAlt,
                                     TComboOrder::RepCombosDesc),
                     testing::Values(Size{4, 2}, Size{2, 3}, Size{1, 4}, Size{5, 1}, Size{3, 6},
                                     Size{6, 4}, Size{10, 5}, Size{100, 2})),
    CaseName);

// Subset orders keep n above 100, so 150 and 65535 objects can be walked here. Picks stay at or
// below n, because Expected does not cap them.
INSTANTIATE_TEST_SUITE_P(
    Table, SubsetOrderTest,
    testing::Combine(testing::Values(TComboOrder::LexCombos, TComboOrder::LexCombosDesc,
                                     TComboOrder::ColexCombos, TComboOrder::ColexCombosDesc),
                     testing::Values(Size{4, 2}, Size{5, 5}, Size{6, 1}, Size{1, 1}, Size{7, 3},
                                     Size{8, 4}, Size{9, 7}, Size{150, 2}, Size{65535, 1})),
    CaseName);

// Permutation orders cap n at 100, so no size goes beyond that. The sizes 4, 4 and 6, 6 use every
// object, which leaves no free value to move to at the last position.
INSTANTIATE_TEST_SUITE_P(
    Table, PermutationOrderTest,
    testing::Combine(testing::Values(TComboOrder::LexPerms, TComboOrder::LexPermsDesc),
                     testing::Values(Size{4, 2}, Size{5, 3}, Size{4, 4}, Size{6, 1}, Size{1, 1},
                                     Size{7, 4}, Size{6, 6}, Size{12, 2}, Size{100, 2},
                                     Size{100, 1})),
    CaseName);

// The sequences written out in the generator's description, as digit strings.
struct KnownCase {
  TComboOrder order;
  int r;
  int n;
  const char* sequence;
};

void PrintTo(const KnownCase& c, std::ostream* os) {
  *os << "order " << static_cast<int>(c.order) << " r=" << c.r << " n=" << c.n;
}

// Values are joined without a separator, so the text is unambiguous only while each is a single
// digit, as with the n of at most 4 in the table.
std::string Digits(const Sequence& s) {
  std::string out;
  for (const Arrangement& a : s) {
    if (!out.empty()) {
      out += ' ';
    }
    for (int v : a) {
      out += std::to_string(v);
    }
  }
  return out;
}

class KnownSequenceTest : public testing::TestWithParam<KnownCase> {};

TEST_P(KnownSequenceTest, IsGivenInFull) {
  const KnownCase& c = GetParam();
  EXPECT_EQ(Digits(Walk(c.r, c.n, c.order)), c.sequence);
}

// The row with 5 picks from 3 objects expects just "123", as the picks are capped to 3 before the
// walk.
INSTANTIATE_TEST_SUITE_P(
    Table, KnownSequenceTest,
    testing::Values(
        KnownCase{TComboOrder::LexCombos, 2, 4, "12 13 14 23 24 34"},
        KnownCase{TComboOrder::LexCombosDesc, 2, 4, "34 24 23 14 13 12"},
        KnownCase{TComboOrder::ColexCombos, 2, 4, "12 13 23 14 24 34"},
        KnownCase{TComboOrder::ColexCombosDesc, 2, 4, "34 24 14 23 13 12"},
        KnownCase{TComboOrder::LexPerms, 2, 4, "12 13 14 21 23 24 31 32 34 41 42 43"},
        KnownCase{TComboOrder::LexPermsDesc, 2, 4, "43 42 41 34 32 31 24 23 21 14 13 12"},
        KnownCase{TComboOrder::RepPerms, 2, 4, "11 12 13 14 21 22 23 24 31 32 33 34 41 42 43 44"},
        KnownCase{TComboOrder::RepPermsDesc, 2, 4,
                  "44 43 42 41 34 33 32 31 24 23 22 21 14 13 12 11"},
        KnownCase{TComboOrder::RepCombos, 2, 4, "11 12 13 14 22 23 24 33 34 44"},
        KnownCase{TComboOrder::RepCombosDesc, 2, 4, "44 34 33 24 23 22 14 13 12 11"},
        KnownCase{TComboOrder::RepCombos, 3, 2, "111 112 122 222"},
        KnownCase{TComboOrder::LexCombos, 5, 3, "123"},
        KnownCase{TComboOrder::ColexCombosDesc, 3, 3, "123"},
        KnownCase{TComboOrder::LexPerms, 3, 3, "123 132 213 231 312 321"},
        KnownCase{TComboOrder::LexPermsDesc, 1, 3, "3 2 1"},
        KnownCase{TComboOrder::RepPermsAlt, 1, 3, "1 2 3"},
        KnownCase{TComboOrder::RepCombosDesc, 1, 3, "3 2 1"}));

TEST(LexPermsTest, FiveObjectsThreePicksRunFrom123To543) {
  const Sequence s = Walk(3, 5, TComboOrder::LexPerms);
  // There are 5 * 4 * 3 = 60 arrangements. The test has to end here on a mismatch, since front and
  // back are undefined on an empty sequence.
  ASSERT_EQ(s.size(), 60U);
  EXPECT_EQ(s.front(), (Arrangement{1, 2, 3}));
  EXPECT_EQ(s.back(), (Arrangement{5, 4, 3}));
}

// The comparison an order's successive arrangements must strictly increase in.
bool InOrder(TComboOrder order, const Arrangement& before, const Arrangement& after) {
  switch (order) {
    case TComboOrder::ColexCombos:
      return ColexLess(before, after);
    case TComboOrder::ColexCombosDesc:
      return ColexLess(after, before);
    case TComboOrder::LexCombosDesc:
    case TComboOrder::LexPermsDesc:
    case TComboOrder::RepPermsDesc:
    case TComboOrder::RepCombosDesc:
      return after < before;
    // The ascending lexicographic orders, including both Alt orders, end up here and use the
    // built-in comparison of vectors.
    default:
      return before < after;
  }
}

// Whether an arrangement has the shape of its order's family.
bool HasFamilyShape(TComboOrder order, const Arrangement& a) {
  const auto adjacent = [&a](const std::function<bool(int, int)>& ok) {
    // Searches for the first neighbouring pair that breaks the rule, so reaching the end means
    // that all pairs keep it. Arrangements with fewer than two values pass.
    return std::adjacent_find(a.begin(), a.end(), std::not_fn(ok)) == a.end();
  };
  switch (order) {
    case TComboOrder::LexPerms:
    case TComboOrder::LexPermsDesc: {
      // Sorting a copy brings equal values together: 3 1 3 becomes 1 3 3 and fails, whereas 3 1 2
      // passes.
      Arrangement sorted = a;
      std::sort(sorted.begin(), sorted.end());
      return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }
    case TComboOrder::RepPerms:
    case TComboOrder::RepPermsAlt:
    case TComboOrder::RepPermsDesc:
      return true;
    case TComboOrder::RepCombos:
    case TComboOrder::RepCombosAlt:
    case TComboOrder::RepCombosDesc:
      return adjacent(std::less_equal<>());
    default:
      // Subset orders need strictly rising values, so 1 2 2 fails here though it passes for the
      // multiset orders above.
      return adjacent(std::less<>());
  }
}

bool IsPermutationOrder(TComboOrder order) {
  return order == TComboOrder::LexPerms || order == TComboOrder::LexPermsDesc;
}

// Taken marks exactly the values of the current arrangement.
bool TakenMatchesPicks(const TComboSet& combo) {
  std::array<std::int32_t, TComboSet::SlotCount> marks{};
  for (int i = 1; i <= combo.PickCount; ++i) {
    marks[static_cast<std::size_t>(combo.Picks[static_cast<std::size_t>(i)])] = 1;
  }
  // Comparing the whole arrays also catches a mark left behind for a value that is no longer
  // picked, not just a missing one.
  return marks == combo.Taken;
}

// The slots just before and just after the picks must stay zero. The upper one moves with
// PickCount, so it is read after Prepare has capped the picks.
void ExpectSentinels(const TComboSet& combo) {
  EXPECT_EQ(combo.Picks[0], 0);
  EXPECT_EQ(combo.Picks[combo.PickCount + 1U], 0);
}

// The sizes may be ones that Prepare caps, such as 5 picks from 3, so lengths and counts are taken
// from the object and not from r.
void CheckWalk(TComboOrder order, int r, int n) {
  SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(order) << " r=" << r
                                  << " n=" << n);
  TComboSet combo;
  combo.Prepare(static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(n), order);
  ExpectSentinels(combo);
  std::int64_t count = 0;
  Arrangement previous;
  while (count <= combo.ArrangementCount() && combo.NextArrangement()) {
    const Arrangement a = Current(combo);
    ExpectSentinels(combo);
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [n](int v) { return v >= 1 && v <= n; }));
    EXPECT_TRUE(HasFamilyShape(order, a));
    // Strictly monotone, hence also all distinct.
    if (count > 0) {
      // Only neighbours are compared, which is enough because the order is transitive. The first
      // arrangement has no predecessor.
      EXPECT_TRUE(InOrder(order, previous, a));
    }
    if (IsPermutationOrder(order)) {
      EXPECT_TRUE(TakenMatchesPicks(combo));
    }
    previous = a;
    ++count;
  }
  // The loop lets one surplus arrangement through, so this fails both for a walk that ends early
  // and for one that runs on.
  EXPECT_EQ(count, combo.ArrangementCount());
  // Calls after the end must return false and also leave the last arrangement in place, so Picks
  // is copied before them and compared after.
  const auto last = combo.Picks;
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(combo.NextArrangement());
  }
  EXPECT_EQ(combo.Picks, last);
}

constexpr std::array kAllOrders = {
    TComboOrder::LexCombos,    TComboOrder::LexPerms,     TComboOrder::LexCombosDesc,
    TComboOrder::LexPermsDesc, TComboOrder::ColexCombos,  TComboOrder::ColexCombosDesc,
    TComboOrder::RepPerms,     TComboOrder::RepPermsAlt,  TComboOrder::RepPermsDesc,
    TComboOrder::RepCombos,    TComboOrder::RepCombosAlt, TComboOrder::RepCombosDesc};

// Every order for n, r in 0..6: arrangements within range, of their family's
// shape, strictly in the order's comparison, as many as the count, sentinels
// untouched, and false for good at the end. r = 0 gives one empty arrangement
// and n = 0 none, as the counts say.
TEST(ComboSetPropertyTest, EveryOrderUpToSixObjectsAndPicks) {
  // With 12 orders and 7 values for each size this makes 588 walks, the longest being the 6^6 =
  // 46656 tuples.
  for (TComboOrder order : kAllOrders) {
    for (int n = 0; n <= 6; ++n) {
      for (int r = 0; r <= 6; ++r) {
        CheckWalk(order, r, n);
      }
    }
  }
}

TEST(ComboSetTest, EmptyPicksGiveOneEmptyArrangement) {
  for (TComboOrder order : kAllOrders) {
    // The expected value is a sequence holding one empty arrangement, which differs from an empty
    // sequence.
    EXPECT_EQ(Walk(0, 5, order), Sequence{Arrangement{}}) << static_cast<int>(order);
  }
}

TEST(ComboSetTest, UnknownOrderCodesYieldNothing) {
  for (int code : {12, 13, 200, 255}) {
    TComboSet combo;
    combo.Prepare(5, 150, static_cast<TComboOrder>(code));
    EXPECT_EQ(combo.ObjectCount, 100);
    EXPECT_EQ(combo.PickCount, 5);
    EXPECT_FALSE(combo.NextArrangement()) << code;
    // Asked twice, because the refusal must not depend on it being the first call.
    EXPECT_FALSE(combo.NextArrangement()) << code;
  }
}

TEST(ComboSetTest, UnpreparedObjectYieldsNothing) {
  TComboSet combo;
  EXPECT_FALSE(combo.NextArrangement());
}

TEST(ComboSetTest, PrepareDiscardsAnUnfinishedWalk) {
  TComboSet combo;
  combo.Prepare(3, 6, TComboOrder::LexPerms);
  // Takes 17 of the 120 permutations, so the walk is left in the middle with its picks and marks
  // set. The next Prepare must then give 32 31 23 21 13 12 as if the object were new.
  for (int i = 0; i < 17; ++i) {
    ASSERT_TRUE(combo.NextArrangement());
  }
  combo.Prepare(2, 3, TComboOrder::LexPermsDesc);
  EXPECT_EQ(Drain(combo), Expected(TComboOrder::LexPermsDesc, 2, 3));
}

// At the largest pick counts (r capped at 100, n up to 65535) the sentinel
// Picks[101] holds and the permutation flags stay in step over a long stretch.
class LargestSizesTest : public testing::TestWithParam<std::tuple<TComboOrder, int, int>> {};

TEST_P(LargestSizesTest, KeepSentinelsAndFamilyShape) {
  const auto& [order, r, n] = GetParam();
  TComboSet combo;
  combo.Prepare(static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(n), order);
  // Each combination of sizes below has to end at 100 picks; otherwise the upper sentinel would
  // not be at index 101.
  ASSERT_EQ(combo.PickCount, 100);
  Arrangement previous;
  // The limit keeps the test short, since the smallest count here is already 5151, for 100 of 102
  // objects in the subset orders.
  for (int step = 0; step < 3000 && combo.NextArrangement(); ++step) {
    const Arrangement a = Current(combo);
    ExpectSentinels(combo);
    ASSERT_TRUE(HasFamilyShape(order, a));
    // The capped ObjectCount is the bound, not n, as 65535 objects become 100 in all but the
    // subset orders.
    ASSERT_TRUE(std::all_of(a.begin(), a.end(),
                            [&combo](int v) { return v >= 1 && v <= combo.ObjectCount; }));
    if (step > 0) {
      ASSERT_TRUE(InOrder(order, previous, a));
    }
    if (IsPermutationOrder(order)) {
      ASSERT_TRUE(TakenMatchesPicks(combo));
    }
    previous = a;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LargestSizesTest,
                         testing::Combine(testing::ValuesIn(kAllOrders),
                                          testing::Values(100, 65535),
                                          testing::Values(102, 65535)));

}  // namespace
}  // namespace varnok
