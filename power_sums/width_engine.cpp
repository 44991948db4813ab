#include "power_sums/width_engine.h"

#include <algorithm>
#include <variant>

#include "power_sums/uint256.h"
#include "power_sums/width_search.h"

namespace varnok {

namespace {

// Each width gets just enough 16-digit words for the sums its walk handles,
// which have up to width + 1 digits.
using TAnyPlan = std::variant<TWidthPlan<TUint256, 1>, TWidthPlan<TUint256, 2>,
                              TWidthPlan<TUint256, 3>, TWidthPlan<TUint256, 4>>;

TAnyPlan MakePlan(int width) {
  switch (width / 16) {
    case 0:
      return TAnyPlan(std::in_place_index<0>, width);
    case 1:
      return TAnyPlan(std::in_place_index<1>, width);
    case 2:
      return TAnyPlan(std::in_place_index<2>, width);
    default:
      return TAnyPlan(std::in_place_index<3>, width);
  }
}

}  // namespace

struct TWidthEngine::TPlan {
  TAnyPlan Plan;
};

TWidthEngine::TWidthEngine(const TSearchSpec&, int width)
    : plan_(std::make_unique<const TPlan>(TPlan{MakePlan(width)})) {}

TWidthEngine::~TWidthEngine() = default;

bool TWidthEngine::Walk(const TTask& task, const std::atomic<bool>& stop,
                        std::vector<std::string>& found) const {
  const auto first = static_cast<std::ptrdiff_t>(found.size());
  const bool finished = std::visit(
      [&](const auto& widthPlan) {
        TMultisetWalk walk(widthPlan, stop);
        return walk.WalkFrom(task.TopCount, task.NextCount, found);
      },
      plan_->Plan);
  std::sort(found.begin() + first, found.end());  // one width: text order is numeric
  return finished;
}

}  // namespace varnok
