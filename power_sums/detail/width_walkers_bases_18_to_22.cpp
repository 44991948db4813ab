#include "power_sums/detail/width_walker.h"

namespace varnok {

// The walkers of bases 18 to 22, compiled apart from the other kinds'.

template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TFiveBitSplit3Kind>(
    int, const TSearchScope&, int);
template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TFiveBitShort2Kind>(
    int, const TSearchScope&, int);
template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TFiveBitMid2Kind>(
    int, const TSearchScope&, int);
template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TFiveBitLong2Kind>(
    int, const TSearchScope&, int);

}  // namespace varnok
