#include "power_sums/detail/width_walker.h"

namespace varnok {

// The walkers of bases 23 to 32, compiled apart from the other kinds'.

template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TFiveBitSplit5Kind>(
    int, const TSearchScope&, int);
template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TFiveBitShort3Kind>(
    int, const TSearchScope&, int);
template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TFiveBitMid3Kind>(
    int, const TSearchScope&, int);

}  // namespace varnok
