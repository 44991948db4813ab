#include "power_sums/detail/width_walker.h"

namespace varnok {

// The walkers of bases 33 to 36, compiled apart from the other kinds'.

template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TSixBitKind>(int,
                                                                              const TSearchScope&,
                                                                              int);
template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TSixBitShort3Kind>(
    int, const TSearchScope&, int);
template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TSixBitMid4Kind>(
    int, const TSearchScope&, int);

}  // namespace varnok
