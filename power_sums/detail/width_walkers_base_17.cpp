#include "power_sums/detail/width_walker.h"

namespace varnok {

// The walkers of base 17, compiled apart from the other kinds'.

template std::unique_ptr<const TWidthEngine::TWalker> MakeWalker<TSeventeenKind>(
    int, const TSearchScope&, int);

}  // namespace varnok
