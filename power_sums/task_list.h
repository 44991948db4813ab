#pragma once

#include <string>
#include <vector>

#include "power_sums/search_scope.h"

namespace varnok {

// One unit of work of a complete search, the unit of threads, shards and
// journals: the digit multisets of one width with given counts of the two
// highest digits, B - 1 and B - 2 (in base 2, of the ones and the zeros).
struct TTask {
  int Width = 0;
  int TopCount = 0;   // of the digit B - 1
  int NextCount = 0;  // of the digit B - 2
  // An estimate of the task's cost relative to the others, computed from
  // the task alone (never timed), so the same on every machine.
  double Cost = 0;

  friend bool operator==(const TTask&, const TTask&) = default;
};

// The tasks of the search, widths in increasing order: the same list on
// every machine for the same version and scope. Counts whose power sum is
// already past the width's range, or cannot reach it with the digits left,
// hold no solution and are left out, and so are the widths above the
// completeness bound. Throws std::invalid_argument for a base or a fixed
// power out of its range.
std::vector<TTask> ListTasks(const TSearchScope& scope);

// The cost of a task whose two top counts leave `remaining` digits: the
// multisets they make, spread over the digits 0..B - 3.
double TaskCost(int base, int remaining);

// A short stable text naming the task within its search, "width:top:next".
std::string TaskKey(const TTask& task);

}  // namespace varnok
