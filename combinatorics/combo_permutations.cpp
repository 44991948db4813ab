// Successor rules of the r-permutations of distinct values from 1..n in
// lexicographic order (LexPerms, LexPermsDesc). Below, p is Picks, t is Taken,
// r is PickCount and n is ObjectCount (at most MaxObjects).
//
// Invariant of both: between calls t[v] = 1 exactly for the values v that
// p[1..r] holds, bar the stand-in n + 1 of the descending pre-first state, so
// t[n + 1] is always 0 and bounds every upward scan. A position either takes
// the next free value in the rule's direction or gives its value back and hands
// the step to its left neighbour; the positions to its right are then refilled
// with the free values in order.

#include "combinatorics/combo_set.h"

namespace varnok {

// The first value at or above value whose flag is clear, scanning five flags a
// step: when the flag at value is set, the next four are tested in turn and
// the scan stops at the first clear one, or moves on five places when all are
// set. It never looks past the first clear flag, hence never past n + 1.
int TComboSet::FirstFreeFrom(int value) const {
  const auto& t = Taken;
  while (t[value] != 0) {
    if (t[value + 1] == 0) {
      return value + 1;
    }
    if (t[value + 2] == 0) {
      return value + 2;
    }
    if (t[value + 3] == 0) {
      return value + 3;
    }
    if (t[value + 4] == 0) {
      return value + 4;
    }
    value += 5;
  }
  return value;
}

// The last value at or below value whose flag is clear, or 0 when there is none
// from value down to 1.
int TComboSet::LastFreeFrom(int value) const {
  while (value >= 1 && Taken[value] != 0) {
    --value;
  }
  return value;
}

// Lexicographic, ascending; pre-first 0, n, n - 1, ..., n - r + 2.
bool TComboSet::NextLexPerms() {
  auto& p = Picks;
  auto& t = Taken;
  const int r = PickCount;
  const int n = ObjectCount;
  // 1. Start at the last position.
  int j = r;
  for (;;) {
    // 2. Position j takes the smallest free value above its own, if any.
    const int start = p[j] + 1;
    const int v = start > n ? n + 1 : FirstFreeFrom(start);
    if (v <= n) {
      t[p[j]] = 0;
      t[v] = 1;
      p[j] = v;
      break;
    }
    // 3. Otherwise it gives its value back and the step moves left.
    if (j <= 1) {
      return false;
    }
    t[p[j]] = 0;
    --j;
  }
  // 4. Refill positions j + 1..r with the smallest free values, ascending.
  int next = 1;
  for (int i = j + 1; i <= r; ++i) {
    next = FirstFreeFrom(next);
    t[next] = 1;
    p[i] = next;
    ++next;
  }
  return true;
}

// Lexicographic, descending; pre-first n, n - 1, ..., n - r + 2, n + 1.
bool TComboSet::NextLexPermsDesc() {
  auto& p = Picks;
  auto& t = Taken;
  const int r = PickCount;
  const int n = ObjectCount;
  // 1. Start at the last position.
  int j = r;
  for (;;) {
    // 2. Position j takes the largest free value below its own, if any.
    const int v = LastFreeFrom(p[j] - 1);
    if (v >= 1) {
      t[p[j]] = 0;
      t[v] = 1;
      p[j] = v;
      break;
    }
    // 3. Otherwise it gives its value back and the step moves left.
    if (j <= 1) {
      return false;
    }
    t[p[j]] = 0;
    --j;
  }
  // 4. Refill positions j + 1..r with the largest free values, descending.
  int next = n;
  for (int i = j + 1; i <= r; ++i) {
    next = LastFreeFrom(next);
    t[next] = 1;
    p[i] = next;
    --next;
  }
  return true;
}

}  // namespace varnok
