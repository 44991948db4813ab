#include "power_sums/width_engine.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "power_sums/digit_tally.h"
#include "power_sums/multiset_walk.h"
#include "power_sums/number_text.h"

namespace varnok {

namespace {

// The widest sums: width + 1 digits of the widest plan, 16 digits a word.
constexpr int MaxWords = (MaxFixedPower + 16) / 16;
// The narrow tally serves widths up to 63, four words; the narrow long one
// widths up to 127, eight words.
constexpr int MaxNarrowWords = 4;
constexpr int MaxNarrowLongWords = 8;

template <class TFormat, std::size_t... Words>
auto PlanTypes(std::index_sequence<Words...>) -> std::variant<TWidthPlan<Words + 1, TFormat>...>;

template <class... TLeft, class... TRight>
auto Join(std::variant<TLeft...>, std::variant<TRight...>) -> std::variant<TLeft..., TRight...>;

using TNarrowPlans = decltype(PlanTypes<TNarrowTally>(std::make_index_sequence<MaxNarrowWords>{}));
using TNarrowLongPlans =
    decltype(PlanTypes<TNarrowLongTally>(std::make_index_sequence<MaxNarrowLongWords>{}));
using TWidePlans = decltype(PlanTypes<TWideTally>(std::make_index_sequence<MaxWords>{}));
using TAnyPlan = decltype(Join(Join(std::declval<TNarrowPlans>(), std::declval<TNarrowLongPlans>()),
                               std::declval<TWidePlans>()));

template <std::size_t Index>
TAnyPlan PlanAt(std::size_t index, const TSearchScope& scope, int width) {
  if constexpr (Index + 1 < std::variant_size_v<TAnyPlan>) {
    if (index != Index) return PlanAt<Index + 1>(index, scope, width);
  }
  return TAnyPlan(std::in_place_index<Index>, scope, width);
}

template <class TFormat>
bool TallyHolds(const TSearchScope& scope, int width, int words, int maxWords) {
  return scope.Base <= TFormat::Digits && width <= TFormat::FieldMax && words <= maxWords;
}

// Each width gets just enough words for the sums its walk handles, which
// have up to width + 1 digits, and the first tally that holds it, the
// 64-bit ones first.
TAnyPlan MakePlan(const TSearchScope& scope, int width) {
  const int words = width / 16 + 1;
  int index = MaxNarrowWords + MaxNarrowLongWords + words - 1;
  if (TallyHolds<TNarrowTally>(scope, width, words, MaxNarrowWords)) {
    index = words - 1;
  } else if (TallyHolds<TNarrowLongTally>(scope, width, words, MaxNarrowLongWords)) {
    index = MaxNarrowWords + words - 1;
  }
  return PlanAt<0>(static_cast<std::size_t>(index), scope, width);
}

}  // namespace

struct TWidthEngine::TPlan {
  TAnyPlan Plan;
  int Base;
};

TWidthEngine::TWidthEngine(const TSearchScope& scope, int width)
    : plan_(std::make_unique<const TPlan>(TPlan{MakePlan(scope, width), scope.Base})) {}

TWidthEngine::~TWidthEngine() = default;

bool TWidthEngine::Walk(const TTask& task, const std::atomic<bool>& stop,
                        std::vector<std::string>& found, std::uint64_t* choices) const {
  std::vector<std::string> digits;
  const bool finished = std::visit(
      [&](const auto& widthPlan) {
        TMultisetWalk walk(widthPlan, stop);
        const bool done = walk.WalkFrom(task.TopCount, task.NextCount, digits);
        if (choices != nullptr) *choices += walk.Choices();
        return done;
      },
      plan_->Plan);
  const auto first = static_cast<std::ptrdiff_t>(found.size());
  for (const std::string& number : digits) {
    found.push_back(plan_->Base == 10 ? number : DecimalOfDigits(number, plan_->Base));
  }
  std::sort(found.begin() + first, found.end(), NumericallyBefore);
  return finished;
}

}  // namespace varnok
