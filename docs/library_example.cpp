// The numbers of base 10 that equal the sum of their digits' powers, from the library.
#include <varnok/power_sums.h>

#include <atomic>
#include <iostream>

int main() {
  const std::atomic<bool> stop{false};
  varnok::FindPowerSums(varnok::CompleteSearch(10, 0), 0, stop, [](int, const auto& numbers) {
    for (const std::string& number : numbers) std::cout << number << '\n';
  });
}
