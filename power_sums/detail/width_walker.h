#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "power_sums/detail/multiset_walk.h"
#include "power_sums/detail/plan_kinds.h"
#include "power_sums/detail/width_engine.h"

namespace varnok {

// The walk over a width's plan, for the kind's source file that compiles
// it (see MakeWalker).
template <int Words, class TFormat, class TFields>
class TPlannedWalker final : public TWidthEngine::TWalker {
 public:
  TPlannedWalker(const TSearchScope& scope, int width) : plan_(scope, width) {}

  bool Walk(const TTask& task, const std::atomic<bool>& stop, std::vector<std::string>& digits,
            TWalkTrace* trace, std::atomic<int>* reached) const override {
    TMultisetWalk walk(plan_, stop, reached);
    const bool done = walk.WalkFrom(task.TopCount, task.NextCount, task.ThirdCount, digits);
    if (trace != nullptr) *trace += walk.Trace();
    return done;
  }

 private:
  TWidthPlan<Words, TFormat, TFields> plan_;
};

// The walker of the kind with `words` words, tried from Words up.
template <class TKind, int Words = 1>
std::unique_ptr<const TWidthEngine::TWalker> WalkerOf(int words, const TSearchScope& scope,
                                                      int width) {
  if constexpr (Words < TKind::MaxWords) {
    if (words != Words) return WalkerOf<TKind, Words + 1>(words, scope, width);
  }
  return std::make_unique<TPlannedWalker<Words, typename TKind::TFormat, typename TKind::TFields>>(
      scope, width);
}

template <class TKind>
std::unique_ptr<const TWidthEngine::TWalker> MakeWalker(int words, const TSearchScope& scope,
                                                        int width) {
  return WalkerOf<TKind>(words, scope, width);
}

}  // namespace varnok
