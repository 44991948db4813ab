#pragma once

#include <array>
#include <cstdint>

namespace varnok {

// The orders TComboSet can generate. Codes 7 and 10 behave as 6 and 9; codes
// of 12 and above are accepted and yield nothing.
enum class TComboOrder : std::uint8_t {
  LexCombos = 0,
  LexPerms = 1,
  LexCombosDesc = 2,
  LexPermsDesc = 3,
  ColexCombos = 4,
  ColexCombosDesc = 5,
  RepPerms = 6,
  RepPermsAlt = 7,
  RepPermsDesc = 8,
  RepCombos = 9,
  RepCombosAlt = 10,
  RepCombosDesc = 11,
};

// Cap on the number of objects (for most orders) and on the number of picks.
inline constexpr int MaxObjects = 100;

// Enumerates the arrangements of r picks from the objects 1..n, one at a time
// and in place: Prepare, then NextArrangement until it answers false, reading
// Picks[1..r] after each true answer. Once it has answered false it keeps
// answering false until the next Prepare.
class TComboSet {
 public:
  static constexpr int SlotCount = MaxObjects + 2;  // positions 0..101

  void Prepare(std::uint16_t r, std::uint16_t n, TComboOrder order);
  bool NextArrangement();
  std::int64_t ArrangementCount() const { return Total; }

  std::uint16_t ObjectCount = 0;
  std::uint16_t PickCount = 0;
  std::int64_t Total = 0;
  TComboOrder Order = TComboOrder::LexCombos;
  std::array<std::int32_t, SlotCount> Taken{};
  std::array<std::int32_t, SlotCount> Picks{};  // Picks[0] and Picks[r + 1] stay 0

 private:
  // The successor rule the next call applies; orders that share a rule share a
  // value. The first three start alike (see NextArrangement), so they come first.
  enum class TSuccessor : std::uint8_t {
    RepPerms,
    RepCombos,
    LexCombos,
    RepPermsDesc,
    RepCombosDesc,
    LexCombosDesc,
    ColexCombos,
    ColexCombosDesc,
    LexPerms,
    LexPermsDesc,
    EmptyOnce,  // r = 0: one empty arrangement, then nothing
    Exhausted,  // nothing (more) to give
  };

  void PlacePreFirst();
  TSuccessor FirstSuccessor() const;
  bool NextBySuccessor();
  bool ApplySuccessor();

  // The successor rules, one per order family; each answers false when the
  // sequence is exhausted. The repetition rules are inline, in combo_repetition.h.
  bool NextRepPerms();
  bool NextRepPermsDesc();
  bool NextRepCombos();
  bool NextRepCombosDesc();
  bool NextLexCombos();
  bool NextLexCombosDesc();
  bool NextColexCombos();
  bool NextColexCombosDesc();
  bool NextLexPerms();
  bool NextLexPermsDesc();

  // Free-value scans of the permutation rules over Taken.
  int FirstFreeFrom(int value) const;
  int LastFreeFrom(int value) const;

  TSuccessor Successor = TSuccessor::Exhausted;
};

// The rules the searches walk are taken inline, in the caller's loop. The step
// RepPerms, RepCombos and LexCombos share (the last position moves up) comes
// first, then the rest of the two repetition rules, and the common step of
// ColexCombos (the first position moves up into a gap; with a gap above it the
// subset cannot be the last). Every other step goes through NextBySuccessor.
// These rules only get here with r >= 1, and the two repetition rules keep
// answering false once they have.
inline bool TComboSet::NextArrangement() {
  if (Successor <= TSuccessor::LexCombos) {
    std::int32_t& last = Picks[PickCount];
    if (last < ObjectCount) {
      ++last;
      return true;
    }
    if (Successor == TSuccessor::RepPerms) {
      return NextRepPerms();
    }
    if (Successor == TSuccessor::RepCombos) {
      return NextRepCombos();
    }
  } else if (Successor == TSuccessor::ColexCombos && Picks[2] - Picks[1] > 1) {
    ++Picks[1];
    return true;
  }
  return NextBySuccessor();
}

// The one generator the searches share; one run at a time uses it.
extern TComboSet GlobalCombo;

}  // namespace varnok

#include "combinatorics/combo_repetition.h"
