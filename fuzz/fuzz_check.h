#pragma once

#include <cstdio>
#include <cstdlib>

namespace varnok::fuzz {

// Ends the run as a finding when a property does not hold; the fuzzer keeps
// the input that broke it.
inline void Require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace varnok::fuzz
