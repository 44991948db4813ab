#pragma once

#include "combinatorics/combo_set.h"

namespace varnok {

// Moves a freshly prepared walk of r-tuples over the objects 1..n (order
// RepPerms) onto its last tuple that begins with object 1, so that the next
// step gives 2, 1, ..., 1. For digit tuples (object v stands for digit v - 1)
// this passes over every tuple with a leading zero in one step instead of
// 10^(r-1) of them: none of those is counted or checked, and walking them
// one by one would keep a run from letting events through for hours at the
// larger powers.
inline void SkipLeadingZeroTuples(TComboSet& combo) {
  combo.Picks[1] = 1;
  for (int i = 2; i <= combo.PickCount; ++i) {
    combo.Picks[i] = combo.ObjectCount;
  }
}

}  // namespace varnok
