#pragma once

// Successor rules of the orders with repetition: r-tuples over 1..n (RepPerms,
// RepPermsDesc) and nondecreasing r-sequences over 1..n (RepCombos,
// RepCombosDesc). Below, p is Picks, r is PickCount and n is ObjectCount.
//
// Invariant of all four: after the first call p[1..r] holds an arrangement,
// every position holds a value of at least 1, and p[0] = 0, so every walk to
// the left stops at position 1 at the latest.
//
// The searches walk RepPerms and RepCombos once per candidate, so all four rules
// are inline; combo_set.h includes this file after the class it belongs to.

#include "combinatorics/combo_set.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace varnok {

namespace repetition_detail {

// Sets p[from..to] to value.
inline void FillRun(std::array<std::int32_t, TComboSet::SlotCount>& p, int from, int to,
                    std::int32_t value) {
  std::fill(p.begin() + from, p.begin() + to + 1, value);
}

// The first position of the run of equal values that ends at position r.
inline int StartOfLastRun(const std::array<std::int32_t, TComboSet::SlotCount>& p, int r) {
  int j = r;
  while (p[j] == p[j - 1]) {
    --j;
  }
  return j;
}

}  // namespace repetition_detail

// Odometer, ascending; pre-first 1, ..., 1, 0.
inline bool TComboSet::NextRepPerms() {
  auto& p = Picks;
  const int r = PickCount;
  const int n = ObjectCount;
  // 1. The last position moves up if it can.
  if (p[r] < n) {
    ++p[r];
    return true;
  }
  // 2. Positions j..r all hold n.
  const int j = repetition_detail::StartOfLastRun(p, r);
  // 3. Every position holds n: that was the last tuple.
  if (j == 1) {
    return false;
  }
  // 4. Carry into position j - 1.
  ++p[j - 1];
  repetition_detail::FillRun(p, j, r, 1);
  return true;
}

// Odometer, descending; pre-first n, ..., n, n + 1.
inline bool TComboSet::NextRepPermsDesc() {
  auto& p = Picks;
  const int r = PickCount;
  const int n = ObjectCount;
  // 1. The last position moves down if it can.
  if (p[r] > 1) {
    --p[r];
    return true;
  }
  // 2. Positions j..r all hold 1.
  const int j = repetition_detail::StartOfLastRun(p, r);
  // 3. Every position holds 1: that was the last tuple.
  if (j == 1) {
    return false;
  }
  // 4. Borrow from position j - 1.
  --p[j - 1];
  repetition_detail::FillRun(p, j, r, n);
  return true;
}

// Nondecreasing sequences, ascending; pre-first 1, ..., 1, 0.
inline bool TComboSet::NextRepCombos() {
  auto& p = Picks;
  const int r = PickCount;
  const int n = ObjectCount;
  // 1. The last position moves up if it can.
  if (p[r] < n) {
    ++p[r];
    return true;
  }
  // 2. n, ..., n was the last sequence.
  if (p[1] >= n) {
    return false;
  }
  // 3. Positions j..r all hold n, and p[j - 1] < n.
  const int j = repetition_detail::StartOfLastRun(p, r);
  // 4. Raise position j - 1 and level the tail up to it.
  ++p[j - 1];
  repetition_detail::FillRun(p, j, r, p[j - 1]);
  return true;
}

// Nondecreasing sequences, descending; pre-first n, ..., n, n + 1.
inline bool TComboSet::NextRepCombosDesc() {
  auto& p = Picks;
  const int r = PickCount;
  const int n = ObjectCount;
  // 1. Positions j..r hold equal values and p[j - 1] is smaller.
  int j = repetition_detail::StartOfLastRun(p, r);
  // 2. All positions hold one value: 1, ..., 1 was the last sequence.
  if (j <= 1) {
    if (p[1] <= 1) {
      return false;
    }
    j = 1;
  }
  // 3. Lower position j, which stays at least p[j - 1], and raise the tail to n.
  --p[j];
  repetition_detail::FillRun(p, j + 1, r, n);
  return true;
}

}  // namespace varnok
