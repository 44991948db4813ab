#include "cli/number_order.h"

#include <algorithm>

namespace varnok {

void SortNumbers(std::vector<std::string>& numbers) {
  std::sort(numbers.begin(), numbers.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
}

}  // namespace varnok
