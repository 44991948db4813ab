#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "power_sums/power_sums.h"

namespace varnok {

// How a width is searched: the tally format of its walk, by name, and the
// words of packed digits its sums take.
struct TPlanShape {
  std::string_view Tally;
  int Words = 0;

  friend bool operator==(const TPlanShape&, const TPlanShape&) = default;
};

// The shape of the plan TWidthEngine makes for the width.
TPlanShape PlanShapeOf(const TSearchScope& scope, int width);

// The search of one width: its plan, made once and then shared read-only by
// every thread that walks one of the width's tasks.
class TWidthEngine {
 public:
  TWidthEngine(const TSearchScope& scope, int width);
  ~TWidthEngine();
  TWidthEngine(const TWidthEngine&) = delete;
  TWidthEngine& operator=(const TWidthEngine&) = delete;

  // Walks one task of the width and appends its numbers to `found`, as
  // decimal text in increasing order; answers false when `stop` cut it short.
  // Adds the walk's trace to *trace when given, and keeps *reached at the
  // count of the digit B - 3 it has come to (see TMultisetWalk).
  bool Walk(const TTask& task, const std::atomic<bool>& stop, std::vector<std::string>& found,
            TWalkTrace* trace = nullptr, std::atomic<int>* reached = nullptr) const;

  // A plan and the walk over it, of one tally format and number of words.
  class TWalker;

 private:
  std::unique_ptr<const TWalker> walker_;
  int base_;
};

}  // namespace varnok
