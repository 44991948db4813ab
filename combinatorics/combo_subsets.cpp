// Successor rules of the r-subsets of 1..n, written as increasing sequences,
// in lexicographic order (LexCombos, LexCombosDesc) and co-lexicographic order,
// compared from the last position (ColexCombos, ColexCombosDesc). Below, p is
// Picks, r is PickCount and n is ObjectCount.
//
// Invariant of all four: after the first call p[1] < p[2] < ... < p[r] lie in
// 1..n; the sentinels p[0] = 0 and p[r + 1] = 0 end every walk, to the left at
// position 1 and to the right at position r.

#include "combinatorics/combo_set.h"

namespace varnok {

// Lexicographic, ascending; pre-first 1, 2, ..., r - 1, r - 1.
bool TComboSet::NextLexCombos() {
  auto& p = Picks;
  const int r = PickCount;
  const int n = ObjectCount;
  // 1. The last position moves up if it can.
  if (p[r] < n) {
    ++p[r];
    return true;
  }
  // 2. n - r + 1, ..., n was the last subset.
  if (n - r < p[1]) {
    return false;
  }
  // 3. Positions j..r are consecutive and end at n; p[j - 1] can still grow.
  int j = r;
  while (p[j] - p[j - 1] == 1) {
    --j;
  }
  // 4. Raise position j - 1 and follow it with consecutive values.
  ++p[j - 1];
  for (int i = j; i <= r; ++i) {
    p[i] = p[i - 1] + 1;
  }
  return true;
}

// Lexicographic, descending; pre-first n - r + 1, ..., n - 1, n + 1.
bool TComboSet::NextLexCombosDesc() {
  auto& p = Picks;
  const int r = PickCount;
  const int n = ObjectCount;
  // 1. Position j is the last that is more than one above its left neighbour.
  int j = r;
  while (j >= 1 && p[j] - p[j - 1] == 1) {
    --j;
  }
  // 2. 1, 2, ..., r was the last subset.
  if (j < 1) {
    return false;
  }
  // 3. Lower position j and follow it with the largest values that fit.
  --p[j];
  for (int i = j + 1; i <= r; ++i) {
    p[i] = n - r + i;
  }
  return true;
}

// Co-lexicographic, ascending; pre-first 0, 1, ..., r - 1.
bool TComboSet::NextColexCombos() {
  auto& p = Picks;
  const int r = PickCount;
  const int n = ObjectCount;
  // 1. n - r + 1, ..., n was the last subset.
  if (n - r < p[1]) {
    return false;
  }
  // 2. Reset the leading consecutive positions to 1, 2, ...; p[r + 1] = 0
  //    stops the walk at r at the latest.
  int j = 1;
  while (p[j + 1] - p[j] == 1) {
    p[j] = j;
    ++j;
  }
  // 3. Position j moves up into the gap above it.
  ++p[j];
  return true;
}

// Co-lexicographic, descending; pre-first 1, 2, ..., r - 1, n + 1.
bool TComboSet::NextColexCombosDesc() {
  auto& p = Picks;
  const int r = PickCount;
  // 1. 1, ..., r was the last subset.
  if (p[r] <= r) {
    return false;
  }
  // 2. Position j is the first that sits above its least value j.
  int j = 1;
  while (p[j] == j) {
    ++j;
  }
  // 3. Lower position j and put the largest values below it in front of it.
  --p[j];
  for (int i = j - 1; i >= 1; --i) {
    p[i] = p[i + 1] - 1;
  }
  return true;
}

}  // namespace varnok
