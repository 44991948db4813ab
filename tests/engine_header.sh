#!/usr/bin/env bash
# The engine is seen through power_sums/power_sums.h alone: outside
# power_sums/, only the tests and the benchmarks include its internal
# headers, and that header needs neither GMP nor an internal header.
# usage: engine_header.sh SOURCE_DIR
set -u
cd "$1" || exit 1
status=0
internal=$(git ls-files -- '*.h' '*.cpp' ':!power_sums/' ':!tests/' ':!bench/' |
  xargs grep -ln '#include "power_sums/detail/' 2>/dev/null)
if [ -n "$internal" ]; then
  echo "FAIL: these include internal headers of the engine: $internal" >&2
  status=1
fi
if grep -nE '#include ["<](gmp|power_sums/detail/)' power_sums/power_sums.h >&2; then
  echo "FAIL: power_sums/power_sums.h includes GMP or an internal header" >&2
  status=1
fi
exit "$status"
