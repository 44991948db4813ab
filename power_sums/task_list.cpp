#include "power_sums/power_sums.h"

#include <algorithm>
#include <stdexcept>

#include "power_sums/detail/big_integer.h"

namespace varnok {

namespace {

// The tasks of one width whose power sums can land in [B^(w-1), B^w).
void AddWidthTasks(const TSearchScope& scope, int width, std::vector<TTask>& tasks) {
  const int base = scope.Base;
  const int power = scope.PowerOf(width);
  const mpz_class lowest = BigPower(base, width - 1);
  const mpz_class pastHighest = BigPower(base, width);
  const mpz_class top = BigPower(base - 1, power);
  const mpz_class next = BigPower(base - 2, power);
  const mpz_class rest = base >= 3 ? BigPower(base - 3, power) : mpz_class(0);
  for (int topCount = 0; topCount <= width && topCount * top < pastHighest; ++topCount) {
    // In base 2 no digit is below the two top ones: the zeros fill the width.
    const int firstNext = base == 2 ? width - topCount : 0;
    for (int nextCount = firstNext; nextCount <= width - topCount; ++nextCount) {
      const int remaining = width - topCount - nextCount;
      const mpz_class sum = topCount * top + nextCount * next;
      if (sum >= pastHighest) break;
      if (sum + remaining * rest < lowest) continue;
      tasks.push_back({width, topCount, nextCount, TaskCost(base, remaining)});
    }
  }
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
  for (int width = 1; width <= lastWidth; ++width) {
    AddWidthTasks(scope, width, tasks);
  }
  return tasks;
}

std::string TaskKey(const TTask& task) {
  return std::to_string(task.Width) + ":" + std::to_string(task.TopCount) + ":" +
         std::to_string(task.NextCount);
}

}  // namespace varnok
