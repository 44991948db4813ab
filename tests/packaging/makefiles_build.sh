#!/usr/bin/env bash
# CMake's default generator, Unix Makefiles, configures a fresh tree and builds
# the given targets in parallel: those that compile in files made in another
# folder (the icon's renderings), which only a dependency of their own
# brings about with Makefiles.
# usage: makefiles_build.sh CMAKE SOURCE_DIR TARGET...
set -u
cmake=$1
source_dir=$2
shift 2
source "$(dirname "$0")/../cli/common.sh"

tree=$scratch/build
"$cmake" -S "$source_dir" -B "$tree" -G "Unix Makefiles" -DVARNOK_BUILD_BENCH=OFF \
  >"$scratch/configure.txt" 2>&1 ||
  { cat "$scratch/configure.txt" >&2; fail "cmake -G 'Unix Makefiles' failed"; finish; }
"$cmake" --build "$tree" -j 6 --target "$@" >"$scratch/build.txt" 2>&1 ||
  { tail -n 20 "$scratch/build.txt" >&2; fail "building $* with Unix Makefiles failed"; }
finish
