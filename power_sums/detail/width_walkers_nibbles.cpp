#include "power_sums/detail/width_walker.h"

namespace varnok {

// The walkers of bases up to 16, in nibbles, compiled apart from the other kinds'.

template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TNarrowKind>(int,
                                                                              const TSearchScope&,
                                                                              int);
template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TNarrowLongKind>(
    int, const TSearchScope&, int);
template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TWideKind>(int,
                                                                            const TSearchScope&,
                                                                            int);

}  // namespace varnok
