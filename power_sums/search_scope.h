#pragma once

namespace varnok {

inline constexpr int MinBase = 2;
inline constexpr int MaxBase = 36;
inline constexpr int MinFixedPower = 1;
inline constexpr int MaxFixedPower = 200;
// No search goes wider: the completeness bound of base 36, power = width,
// is 333; of the smaller bases, and of every fixed power, less.
inline constexpr int MaxSearchWidth = 333;

// One complete search: the numbers of 1..LastWidth base-Base digits that
// equal the sum of their digits each raised to a power, that power being the
// number of digits (FixedPower 0) or FixedPower for every width.
struct TSearchScope {
  int Base = 10;
  int FixedPower = 0;
  int LastWidth = 0;  // at most CompletenessBound(Base, FixedPower)

  // The power the digits of a number of `width` digits are raised to.
  constexpr int PowerOf(int width) const { return FixedPower == 0 ? width : FixedPower; }

  friend bool operator==(const TSearchScope&, const TSearchScope&) = default;
};

// Whether searches of this base and power rule are run: a base from
// MinBase to MaxBase, and the power 0 (the width) or a fixed power from
// MinFixedPower to MaxFixedPower.
bool SearchRuns(int base, int fixedPower);

// The largest w with w * (B - 1)^p >= B^(w - 1), p being w or the fixed
// power: a number of more digits is at least B^(w - 1), more than any sum of
// the powers of its digits can be, so no such number has more digits.
int CompletenessBound(int base, int fixedPower);

// The whole search up to the bound.
TSearchScope CompleteSearch(int base, int fixedPower);

}  // namespace varnok
