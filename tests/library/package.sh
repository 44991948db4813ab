#!/usr/bin/env bash
# The engine installed as a library (cmake --install BUILD --component dev)
# into a scratch prefix: the example program of docs/ built against the
# installed files with CMake (find_package(Varnok)) and with pkg-config
# prints what varnok-cli --all prints.
# usage: package.sh BUILD_FOLDER EXAMPLE VARNOK_CLI
set -u
build=$1 example=$2 cli=$3
source "$(dirname "$0")/../cli/common.sh"

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" --component dev >"$scratch/install.log" 2>&1 ||
  fail "the library does not install: $(tail -n 3 "$scratch/install.log")"
[ -f "$prefix/include/varnok/power_sums.h" ] || fail "the header is not installed as <varnok/power_sums.h>"
find "$prefix" -name 'varnok-cli' -o -name '*.desktop' | grep -q . &&
  fail "the component dev installs more than the library: $(find "$prefix" -type f | head)"
"$cli" --all >"$scratch/expected" 2>/dev/null

mkdir -p "$scratch/project"
cp "$example" "$scratch/project/example.cpp"
cat >"$scratch/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.22)
project(example LANGUAGES CXX)
find_package(Varnok REQUIRED)
add_executable(example example.cpp)
target_link_libraries(example PRIVATE Varnok::varnok)
CMAKE
if cmake -S "$scratch/project" -B "$scratch/project/build" -DCMAKE_PREFIX_PATH="$prefix" \
  >"$scratch/cmake.log" 2>&1 && cmake --build "$scratch/project/build" >>"$scratch/cmake.log" 2>&1; then
  "$scratch/project/build/example" >"$scratch/by-cmake"
  expect_file "$scratch/by-cmake" "$scratch/expected" "the example built with find_package(Varnok)"
else
  fail "the example does not build with CMake: $(tail -n 5 "$scratch/cmake.log")"
fi

pc_path=$(dirname "$(find "$prefix" -name varnok.pc)")
if flags=$(PKG_CONFIG_PATH=$pc_path pkg-config --cflags --libs --static varnok) &&
  # shellcheck disable=SC2086
  c++ "$example" $flags -o "$scratch/by-pkg-config" 2>"$scratch/pkg-config.log"; then
  "$scratch/by-pkg-config" >"$scratch/by-pkg-config.out"
  expect_file "$scratch/by-pkg-config.out" "$scratch/expected" "the example built with pkg-config"
else
  fail "the example does not build with pkg-config ($flags): $(tail -n 5 "$scratch/pkg-config.log")"
fi

finish
