#include "combinatorics/combo_set.h"

#include "combinatorics/combo_counts.h"

#include <algorithm>

namespace varnok {

TComboSet GlobalCombo;

namespace {

constexpr bool KeepsObjectCount(TComboOrder order) {
  return order == TComboOrder::LexCombos || order == TComboOrder::LexCombosDesc ||
         order == TComboOrder::ColexCombos || order == TComboOrder::ColexCombosDesc;
}

constexpr bool AllowsRepetition(TComboOrder order) {
  return order >= TComboOrder::RepPerms && order <= TComboOrder::RepCombosDesc;
}

constexpr bool IsKnown(TComboOrder order) { return order <= TComboOrder::RepCombosDesc; }

// The subset orders take any n; the others stop at MaxObjects.
constexpr std::uint16_t CappedObjectCount(std::uint16_t n, TComboOrder order) {
  if (n > MaxObjects && !KeepsObjectCount(order)) {
    return MaxObjects;
  }
  return n;
}

// No order picks more than the arrays hold, and only the repetition orders
// pick more than n.
constexpr std::uint16_t CappedPickCount(std::uint16_t r, std::uint16_t n, TComboOrder order) {
  constexpr std::uint16_t kArrayLimit = MaxObjects;
  const std::uint16_t limit = AllowsRepetition(order) ? kArrayLimit : std::min(n, kArrayLimit);
  return std::min(r, limit);
}

std::int64_t CountOf(TComboOrder order, std::int64_t n, std::int64_t r) {
  switch (order) {
    case TComboOrder::LexCombos:
    case TComboOrder::LexCombosDesc:
    case TComboOrder::ColexCombos:
    case TComboOrder::ColexCombosDesc:
      return Binomial(n, r);
    case TComboOrder::LexPerms:
    case TComboOrder::LexPermsDesc:
      return PermutationCount(n, r);
    case TComboOrder::RepPerms:
    case TComboOrder::RepPermsAlt:
    case TComboOrder::RepPermsDesc:
      return PowerTotal(n, r);
    case TComboOrder::RepCombos:
    case TComboOrder::RepCombosAlt:
    case TComboOrder::RepCombosDesc:
      return Binomial(n + r - 1, r);
  }
  return 0;
}

}  // namespace

void TComboSet::Prepare(std::uint16_t r, std::uint16_t n, TComboOrder order) {
  ObjectCount = CappedObjectCount(n, order);
  PickCount = CappedPickCount(r, ObjectCount, order);
  Order = order;
  Taken.fill(0);
  Picks.fill(0);
  PlacePreFirst();
  Total = ObjectCount > 0 ? CountOf(order, ObjectCount, PickCount) : 0;
  Successor = FirstSuccessor();
}

// The state just before the first arrangement: each rule's first step turns it
// into the first arrangement. Positions not set here stay 0, among them the
// sentinels Picks[0] and Picks[r + 1].
void TComboSet::PlacePreFirst() {
  const int r = PickCount;
  const int n = ObjectCount;
  if (r == 0) {
    return;
  }
  auto& p = Picks;
  switch (Order) {
    case TComboOrder::LexPerms:
      Taken[0] = 1;
      for (int i = 2; i <= r; ++i) {
        p[i] = n - i + 2;
        Taken[p[i]] = 1;
      }
      return;
    case TComboOrder::LexCombosDesc:
      for (int i = 1; i < r; ++i) {
        p[i] = n - r + i;
      }
      p[r] = n + 1;
      return;
    case TComboOrder::LexPermsDesc:
      for (int i = 1; i < r; ++i) {
        p[i] = n - i + 1;
        Taken[p[i]] = 1;
      }
      p[r] = n + 1;
      return;
    case TComboOrder::ColexCombos:
      for (int i = 1; i <= r; ++i) {
        p[i] = i - 1;
      }
      return;
    case TComboOrder::ColexCombosDesc:
      for (int i = 1; i < r; ++i) {
        p[i] = i;
      }
      p[r] = n + 1;
      return;
    case TComboOrder::RepPerms:
    case TComboOrder::RepPermsAlt:
    case TComboOrder::RepCombos:
    case TComboOrder::RepCombosAlt:
      for (int i = 1; i < r; ++i) {
        p[i] = 1;
      }
      return;
    case TComboOrder::RepPermsDesc:
    case TComboOrder::RepCombosDesc:
      for (int i = 1; i < r; ++i) {
        p[i] = n;
      }
      p[r] = n + 1;
      return;
    default:  // LexCombos and the unknown codes
      for (int i = 1; i < r; ++i) {
        p[i] = i;
      }
      p[r] = r - 1;
      return;
  }
}

TComboSet::TSuccessor TComboSet::FirstSuccessor() const {
  if (ObjectCount == 0 || !IsKnown(Order)) {
    return TSuccessor::Exhausted;
  }
  if (PickCount == 0) {
    return TSuccessor::EmptyOnce;
  }
  switch (Order) {
    case TComboOrder::LexCombos:
      return TSuccessor::LexCombos;
    case TComboOrder::LexPerms:
      return TSuccessor::LexPerms;
    case TComboOrder::LexCombosDesc:
      return TSuccessor::LexCombosDesc;
    case TComboOrder::LexPermsDesc:
      return TSuccessor::LexPermsDesc;
    case TComboOrder::ColexCombos:
      return TSuccessor::ColexCombos;
    case TComboOrder::ColexCombosDesc:
      return TSuccessor::ColexCombosDesc;
    case TComboOrder::RepPerms:
    case TComboOrder::RepPermsAlt:
      return TSuccessor::RepPerms;
    case TComboOrder::RepPermsDesc:
      return TSuccessor::RepPermsDesc;
    case TComboOrder::RepCombos:
    case TComboOrder::RepCombosAlt:
      return TSuccessor::RepCombos;
    case TComboOrder::RepCombosDesc:
      return TSuccessor::RepCombosDesc;
  }
  return TSuccessor::Exhausted;
}

// Every false answer leaves the object exhausted, so that it keeps answering
// false whatever the rule would make of its last state.
bool TComboSet::NextBySuccessor() {
  const bool advanced = ApplySuccessor();
  if (!advanced) {
    Successor = TSuccessor::Exhausted;
  }
  return advanced;
}

bool TComboSet::ApplySuccessor() {
  switch (Successor) {
    case TSuccessor::RepPerms:
      return NextRepPerms();
    case TSuccessor::RepCombos:
      return NextRepCombos();
    case TSuccessor::LexCombos:
      return NextLexCombos();
    case TSuccessor::RepPermsDesc:
      return NextRepPermsDesc();
    case TSuccessor::RepCombosDesc:
      return NextRepCombosDesc();
    case TSuccessor::LexCombosDesc:
      return NextLexCombosDesc();
    case TSuccessor::ColexCombos:
      return NextColexCombos();
    case TSuccessor::ColexCombosDesc:
      return NextColexCombosDesc();
    case TSuccessor::LexPerms:
      return NextLexPerms();
    case TSuccessor::LexPermsDesc:
      return NextLexPermsDesc();
    case TSuccessor::EmptyOnce:
      Successor = TSuccessor::Exhausted;
      return true;
    case TSuccessor::Exhausted:
      break;
  }
  return false;
}

}  // namespace varnok
