#include "power_sums/width_engine.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

#include "power_sums/digit_tally.h"
#include "power_sums/multiset_walk.h"
#include "power_sums/number_text.h"

namespace varnok {

namespace {

// A tally format and the widths it serves: up to its largest count, and no
// wider than any search goes (MaxFixedPower is above every completeness
// bound). The sums of a width take width + 1 digits, 16 a word.
template <class TFormat>
struct TPlanKind {
  using Format = TFormat;
  static constexpr int MaxWidth = std::min(TFormat::FieldMax, MaxFixedPower);
  static constexpr int MaxWords = MaxWidth / 16 + 1;

  static bool Holds(const TSearchScope& scope, int width) {
    return scope.Base <= TFormat::Digits && width <= MaxWidth;
  }
};

struct TNarrowKind : TPlanKind<TNarrowTally> {
  static constexpr std::string_view Name = "narrow";
};
struct TNarrowLongKind : TPlanKind<TNarrowLongTally> {
  static constexpr std::string_view Name = "narrow long";
};
struct TWideKind : TPlanKind<TWideTally> {
  static constexpr std::string_view Name = "wide";
};

// In the order they are tried, the 64-bit tallies first: each width gets
// the first that holds it. The last holds every width of every search.
using TPlanKinds = std::tuple<TNarrowKind, TNarrowLongKind, TWideKind>;

int WordsOf(int width) { return width / 16 + 1; }

// Calls visit(std::type_identity<TKind>{}) with the first kind that holds
// the width.
template <std::size_t Index = 0, class TVisit>
auto VisitKindOf(const TSearchScope& scope, int width, const TVisit& visit) {
  using TKind = std::tuple_element_t<Index, TPlanKinds>;
  if constexpr (Index + 1 < std::tuple_size_v<TPlanKinds>) {
    if (!TKind::Holds(scope, width)) return VisitKindOf<Index + 1>(scope, width, visit);
  }
  return visit(std::type_identity<TKind>{});
}

}  // namespace

class TWidthEngine::TWalker {
 public:
  virtual ~TWalker() = default;
  // Appends the base-B digit text of each solution of the task to `digits`.
  virtual bool Walk(const TTask& task, const std::atomic<bool>& stop,
                    std::vector<std::string>& digits, std::uint64_t* choices) const = 0;
};

namespace {

template <int Words, class TFormat>
class TPlannedWalker final : public TWidthEngine::TWalker {
 public:
  TPlannedWalker(const TSearchScope& scope, int width) : plan_(scope, width) {}

  bool Walk(const TTask& task, const std::atomic<bool>& stop, std::vector<std::string>& digits,
            std::uint64_t* choices) const override {
    TMultisetWalk walk(plan_, stop);
    const bool done = walk.WalkFrom(task.TopCount, task.NextCount, digits);
    if (choices != nullptr) *choices += walk.Choices();
    return done;
  }

 private:
  TWidthPlan<Words, TFormat> plan_;
};

// The walker of the kind with `words` words, from 1 up to the kind's most.
template <class TKind, int Words = 1>
std::unique_ptr<const TWidthEngine::TWalker> WalkerOf(int words, const TSearchScope& scope,
                                                      int width) {
  if constexpr (Words < TKind::MaxWords) {
    if (words != Words) return WalkerOf<TKind, Words + 1>(words, scope, width);
  }
  return std::make_unique<TPlannedWalker<Words, typename TKind::Format>>(scope, width);
}

}  // namespace

TPlanShape PlanShapeOf(const TSearchScope& scope, int width) {
  return VisitKindOf(scope, width, [&]<class TKind>(std::type_identity<TKind>) {
    return TPlanShape{TKind::Name, WordsOf(width)};
  });
}

// Each width gets just enough words for the sums its walk handles.
TWidthEngine::TWidthEngine(const TSearchScope& scope, int width)
    : walker_(VisitKindOf(scope, width,
                          [&]<class TKind>(std::type_identity<TKind>) {
                            return WalkerOf<TKind>(WordsOf(width), scope, width);
                          })),
      base_(scope.Base) {}

TWidthEngine::~TWidthEngine() = default;

bool TWidthEngine::Walk(const TTask& task, const std::atomic<bool>& stop,
                        std::vector<std::string>& found, std::uint64_t* choices) const {
  std::vector<std::string> digits;
  const bool finished = walker_->Walk(task, stop, digits, choices);
  const auto first = static_cast<std::ptrdiff_t>(found.size());
  for (const std::string& number : digits) {
    found.push_back(base_ == 10 ? number : DecimalOfDigits(number, base_));
  }
  std::sort(found.begin() + first, found.end(), NumericallyBefore);
  return finished;
}

}  // namespace varnok
