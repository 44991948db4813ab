#include "power_sums/power_sums.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "power_sums/detail/big_integer.h"

namespace varnok {

namespace {

// The range [B^(w-1), B^w) of one width's numbers and the powers of its
// top digits, B - 1 down to B - 4 (zero for digits below 0).
struct TWidthPowers {
  TWidthPowers(const TSearchScope& scope, int width)
      : Width(width),
        Lowest(BigPower(scope.Base, width - 1)),
        PastHighest(BigPower(scope.Base, width)) {
    for (std::size_t below = 0; below < Digit.size(); ++below) {
      const int digit = scope.Base - 1 - static_cast<int>(below);
      Digit[below] = digit >= 0 ? BigPower(digit, scope.PowerOf(width)) : mpz_class(0);
    }
  }

  // The power of the digit B - 1 - below.
  const mpz_class& Of(int below) const { return Digit[static_cast<std::size_t>(below)]; }

  int Width;
  mpz_class Lowest;
  mpz_class PastHighest;
  std::array<mpz_class, 4> Digit;  // of B - 1, B - 2, B - 3, B - 4
};

// Where the power sum of some chosen digits falls, with `remaining` digits
// still to come, each at most the digit whose power is `largestLeft`.
enum class TReach { PastRange, ShortOfRange, Lands };

TReach ReachOf(const TWidthPowers& width, const mpz_class& sum, int remaining,
               const mpz_class& largestLeft) {
  if (sum >= width.PastHighest) return TReach::PastRange;
  if (sum + remaining * largestLeft < width.Lowest) return TReach::ShortOfRange;
  return TReach::Lands;
}

// The tasks of one width whose power sums can land in its range.
void AddWidthTasks(const TSearchScope& scope, const TWidthPowers& width,
                   std::vector<TTask>& tasks) {
  const int base = scope.Base;
  const int w = width.Width;
  for (int topCount = 0; topCount <= w && topCount * width.Of(0) < width.PastHighest; ++topCount) {
    // In base 2 no digit is below the two top ones: the zeros fill the width.
    const int firstNext = base == 2 ? w - topCount : 0;
    for (int nextCount = firstNext; nextCount <= w - topCount; ++nextCount) {
      const int remaining = w - topCount - nextCount;
      const mpz_class sum = topCount * width.Of(0) + nextCount * width.Of(1);
      const TReach reach = ReachOf(width, sum, remaining, width.Of(2));
      if (reach == TReach::PastRange) break;
      if (reach == TReach::ShortOfRange) continue;
      tasks.push_back({w, topCount, nextCount, -1, TaskCost(base, remaining)});
    }
  }
}

// The parts of a task, one for each count of the digit B - 3 whose power
// sum, with the two top counts', can land in the width's range.
void AddParts(const TSearchScope& scope, const TWidthPowers& width, const TTask& task,
              std::vector<TTask>& tasks) {
  const mpz_class topTwo = task.TopCount * width.Of(0) + task.NextCount * width.Of(1);
  const int remaining = task.Width - task.TopCount - task.NextCount;
  for (int thirdCount = 0; thirdCount <= remaining; ++thirdCount) {
    const mpz_class sum = topTwo + thirdCount * width.Of(2);
    const TReach reach = ReachOf(width, sum, remaining - thirdCount, width.Of(3));
    if (reach == TReach::PastRange) break;
    if (reach == TReach::ShortOfRange) continue;
    tasks.push_back({task.Width, task.TopCount, task.NextCount, thirdCount,
                     TaskCost(scope.Base - 1, remaining - thirdCount)});
  }
}

// The list with each task of at least 1/SplitCostShare of its cost split.
std::vector<TTask> SplitDearest(const TSearchScope& scope, const std::vector<TTask>& tasks) {
  double total = 0;
  for (const TTask& task : tasks) total += task.Cost;
  std::vector<TTask> split;
  std::optional<TWidthPowers> width;  // of the last task split
  for (const TTask& task : tasks) {
    if (task.Cost * SplitCostShare < total) {
      split.push_back(task);
      continue;
    }
    if (!width || width->Width != task.Width) width.emplace(scope, task.Width);
    AddParts(scope, *width, task, split);
  }
  return split;
}

}  // namespace

double TaskCost(int base, int remaining) {
  double cost = 1;
  for (int value = 1; value <= base - 3; ++value) {
    cost = cost * (remaining + value) / value;
  }
  return cost;
}

std::vector<TTask> ListTasks(const TSearchScope& scope) {
  if (!SearchRuns(scope.Base, scope.FixedPower)) {
    throw std::invalid_argument("no search of base " + std::to_string(scope.Base) + ", power " +
                                std::to_string(scope.FixedPower));
  }
  std::vector<TTask> tasks;
  const int lastWidth = std::min(scope.LastWidth, CompletenessBound(scope.Base, scope.FixedPower));
  for (int width = std::max(scope.FirstWidth, 1); width <= lastWidth; ++width) {
    AddWidthTasks(scope, TWidthPowers(scope, width), tasks);
  }
  return scope.Base >= FirstBaseOfSplitTasks ? SplitDearest(scope, tasks) : tasks;
}

std::string TaskKey(const TTask& task) {
  std::string key = std::to_string(task.Width) + ":" + std::to_string(task.TopCount) + ":" +
                    std::to_string(task.NextCount);
  if (task.ThirdCount >= 0) {
    key += ':';
    key += std::to_string(task.ThirdCount);
  }
  return key;
}

}  // namespace varnok
