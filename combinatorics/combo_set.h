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
// Picks[1..r] after each true answer.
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
};

// The one generator the searches share; one run at a time uses it.
extern TComboSet GlobalCombo;

}  // namespace varnok
