#include "power_sums/detail/width_engine.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <type_traits>

#include "power_sums/detail/plan_kinds.h"
#include "power_sums/power_sums.h"

namespace varnok {

namespace {

// Calls visit(std::type_identity<TKind>{}) with the first kind that holds
// the width.
template <std::size_t Index = 0, class TVisit>
auto VisitKindOf(const TSearchScope& scope, int width, const TVisit& visit) {
  using TKind = std::tuple_element_t<Index, TPlanKinds>;
  if constexpr (Index + 1 < std::tuple_size_v<TPlanKinds>) {
    if (!TKind::Holds(scope, width)) return VisitKindOf<Index + 1>(scope, width, visit);
  } else if (!TKind::Holds(scope, width)) {
    throw std::invalid_argument("no plan for width " + std::to_string(width) + " of base " +
                                std::to_string(scope.Base));
  }
  return visit(std::type_identity<TKind>{});
}

}  // namespace

TPlanShape PlanShapeOf(const TSearchScope& scope, int width) {
  return VisitKindOf(scope, width, [&]<class TKind>(std::type_identity<TKind>) {
    return TPlanShape{TKind::Name, TKind::WordsOf(width)};
  });
}

// Each width gets just enough words for the sums its walk handles.
TWidthEngine::TWidthEngine(const TSearchScope& scope, int width)
    : walker_(VisitKindOf(scope, width,
                          [&]<class TKind>(std::type_identity<TKind>) {
                            return MakeWalker<TKind>(TKind::WordsOf(width), scope, width);
                          })),
      base_(scope.Base) {}

TWidthEngine::~TWidthEngine() = default;

bool TWidthEngine::Walk(const TTask& task, const std::atomic<bool>& stop,
                        std::vector<std::string>& found, TWalkTrace* trace,
                        std::atomic<int>* reached) const {
  std::vector<std::string> digits;
  const bool finished = walker_->Walk(task, stop, digits, trace, reached);
  const auto first = static_cast<std::ptrdiff_t>(found.size());
  for (const std::string& number : digits) {
    found.push_back(base_ == 10 ? number : DecimalOfDigits(number, base_));
  }
  std::sort(found.begin() + first, found.end(), NumericallyBefore);
  return finished;
}

}  // namespace varnok
