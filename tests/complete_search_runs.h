#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "power_sums/power_sums.h"

namespace varnok::test {

// Whole searches that take seconds in the release build are cut down or
// left out under the sanitizers.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool Sanitized = true;
#else
inline constexpr bool Sanitized = false;
#endif

// The numbers of each width of a search, as FindPowerSums reports them.
using TFound = std::vector<std::pair<int, std::vector<std::string>>>;

inline TFound Find(const TSearchScope& scope, unsigned jobs) {
  const std::atomic<bool> stop{false};
  TFound found;
  const TRunOutcome outcome =
      FindPowerSums(scope, jobs, stop, [&](int width, const std::vector<std::string>& numbers) {
        found.emplace_back(width, numbers);
      });
  EXPECT_TRUE(outcome.Completed);
  return found;
}

inline std::vector<std::string> AllNumbers(const TFound& found) {
  std::vector<std::string> numbers;
  for (const auto& [width, ofWidth] : found)
    numbers.insert(numbers.end(), ofWidth.begin(), ofWidth.end());
  return numbers;
}

}  // namespace varnok::test
