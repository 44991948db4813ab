/*
 * Lets the environment fix the seed of a double-check; an empty variable counts as unset.
 */
#include "campaign_runner/double_check_seed.h"

#include <cstdlib>

#include "runs/double_check.h"

namespace varnok {

std::uint64_t DoubleCheckSeed() {
  const char* text = std::getenv("VARNOK_DOUBLE_CHECK_SEED");
  if (text == nullptr || *text == '\0') return RandomSeed();
  return std::strtoull(text, nullptr, 10);
}

}  // namespace varnok
