#pragma once

#include <array>
#include <cstdint>

namespace varnok {

// How many times each decimal digit occurs, packed into one 64-bit word: six
// bits per digit (counts up to 63), digit d in bits 6d..6d+5. Adding two
// tallies adds every count at once as long as none passes 63.
using TDigitTally = std::uint64_t;

inline constexpr int TallyFieldBits = 6;
inline constexpr int TallyFieldMax = (1 << TallyFieldBits) - 1;

constexpr TDigitTally TallyOf(int digit, int count = 1) {
  return static_cast<TDigitTally>(count) << (TallyFieldBits * digit);
}

constexpr int CountIn(TDigitTally tally, int digit) {
  return static_cast<int>((tally >> (TallyFieldBits * digit)) & TallyFieldMax);
}

// The headroom tally of a digit allowed `count` times: adding it to a count
// above `count` overflows that field.
constexpr TDigitTally HeadroomOf(int digit, int count) {
  return TallyOf(digit, TallyFieldMax - count);
}

// Whether some count of `tally` passes its limit, the limits being given as
// headroom (see HeadroomOf; a field of zero headroom-tally sets no limit
// beyond 63). A field that overflows carries into the lowest bit of the
// next field, which shows in the sum as a bit the operands do not explain.
constexpr bool ExceedsHeadroom(TDigitTally tally, TDigitTally headroom) {
  constexpr TDigitTally carryBits = 0x1041'0410'4104'1040ULL;  // bit 6(d + 1) for d = 0..9
  return (((tally + headroom) ^ tally ^ headroom) & carryBits) != 0;
}

// The sum of the counts of the digits 0..digit.
constexpr int CountUpTo(TDigitTally tally, int digit) {
  constexpr TDigitTally fieldSum = 0x0041'0410'4104'1041ULL;  // one in every field
  const int shift = TallyFieldBits * (digit + 1);
  const TDigitTally low = shift >= 60 ? tally : tally & ((TDigitTally{1} << shift) - 1);
  return static_cast<int>(((low * fieldSum) >> 54) & TallyFieldMax);
}

namespace tally_detail {

// The tally of the two digits of a packed-decimal byte; a nibble of 0xF
// stands for no digit.
constexpr std::array<TDigitTally, 256> MakeByteTallies() {
  std::array<TDigitTally, 256> tallies{};
  for (int byte = 0; byte < 256; ++byte) {
    for (const int digit : {byte & 0xF, byte >> 4}) {
      if (digit < 10) {
        tallies[static_cast<std::size_t>(byte)] += TallyOf(digit);
      }
    }
  }
  return tallies;
}

inline constexpr std::array<TDigitTally, 256> ByteTallies = MakeByteTallies();

}  // namespace tally_detail

// The tally of the lowest `count` (at most 16) digits of a packed-decimal
// word, two digits per table look-up.
constexpr TDigitTally TallyOfWindow(std::uint64_t window, int count) {
  if (count < 16) {
    window |= ~std::uint64_t{0} << (4 * count);  // no digit above `count`
  }
  TDigitTally tally = 0;
  for (int byte = 0; byte < (count + 1) / 2; ++byte) {
    tally += tally_detail::ByteTallies[(window >> (8 * byte)) & 0xFF];
  }
  return tally;
}

}  // namespace varnok
