#include "power_sums/power_sums.h"

#include "power_sums/detail/big_integer.h"

namespace varnok {

namespace {

// Whether some number of `width` digits can equal its digits' power sum.
bool WidthCanHoldSolutions(int base, int fixedPower, int width) {
  const int power = TSearchScope{base, fixedPower}.PowerOf(width);
  return width * BigPower(base - 1, power) >= BigPower(base, width - 1);
}

}  // namespace

bool SearchRuns(int base, int fixedPower) {
  const bool baseRuns = base >= MinBase && base <= MaxBase;
  const bool powerRuns =
      fixedPower == 0 || (fixedPower >= MinFixedPower && fixedPower <= MaxFixedPower);
  return baseRuns && powerRuns;
}

// Once a width fails the test, every wider one does. The ratio of the two
// sides, w (B - 1)^p / B^(w - 1), is at least 1 for w = 1; from one width to
// the next it changes by (w + 1) / (w B) <= 1 for a fixed power, and by
// (w + 1) / w * (B - 1) / B when p = w, a factor that falls with w: the
// ratio rises, then only falls.
int CompletenessBound(int base, int fixedPower) {
  int width = 1;
  while (WidthCanHoldSolutions(base, fixedPower, width + 1)) {
    ++width;
  }
  return width;
}

TSearchScope CompleteSearch(int base, int fixedPower) {
  return {base, fixedPower, CompletenessBound(base, fixedPower)};
}

}  // namespace varnok
