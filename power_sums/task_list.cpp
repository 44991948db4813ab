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
      tasks.push_back({width, topCount, nextCount, -1, TaskCost(base, remaining)});
    }
  }
}

// The parts of a task, one for each count of the digit B - 3 whose power
// sum, with the two top counts', can land in the width's range.
void AddParts(const TSearchScope& scope, const TTask& task, std::vector<TTask>& tasks) {
  const int base = scope.Base;
  const int power = scope.PowerOf(task.Width);
  const mpz_class lowest = BigPower(base, task.Width - 1);
  const mpz_class pastHighest = BigPower(base, task.Width);
  const mpz_class third = BigPower(base - 3, power);
  const mpz_class rest = BigPower(base - 4, power);
  const mpz_class topTwo =  // the power sum of the two top counts
      task.TopCount * BigPower(base - 1, power) + task.NextCount * BigPower(base - 2, power);
  const int remaining = task.Width - task.TopCount - task.NextCount;
  for (int thirdCount = 0; thirdCount <= remaining; ++thirdCount) {
    const mpz_class sum = topTwo + thirdCount * third;
    if (sum >= pastHighest) break;
    if (sum + (remaining - thirdCount) * rest < lowest) continue;
    tasks.push_back({task.Width, task.TopCount, task.NextCount, thirdCount,
                     TaskCost(base - 1, remaining - thirdCount)});
  }
}

// The list with each task of at least 1/SplitCostShare of its cost split.
std::vector<TTask> SplitDearest(const TSearchScope& scope, const std::vector<TTask>& tasks) {
  double total = 0;
  for (const TTask& task : tasks) total += task.Cost;
  std::vector<TTask> split;
  for (const TTask& task : tasks) {
    if (task.Cost * SplitCostShare >= total) {
      AddParts(scope, task, split);
    } else {
      split.push_back(task);
    }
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
  for (int width = 1; width <= lastWidth; ++width) {
    AddWidthTasks(scope, width, tasks);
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
