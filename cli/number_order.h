#pragma once

#include <string>
#include <vector>

namespace varnok {

// Sorts decimal texts without leading zeros into increasing order: by length,
// then by text.
void SortNumbers(std::vector<std::string>& numbers);

}  // namespace varnok
