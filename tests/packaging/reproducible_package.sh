#!/usr/bin/env bash
# Two builds of the same sources, in two folders and at two times, give the
# same Debian package byte for byte: the given build, and one made here in a
# scratch folder with the same settings, of the targets the package holds.
# usage: reproducible_package.sh CMAKE CPACK SOURCE_DIR BUILD_DIR VERSION
set -u
cmake=$1
cpack=$2
source_dir=$3
build=$4
version=$5
here=$(dirname "$0")
source "$here/../cli/common.sh"

# What the package holds is built by these targets; the tests and the
# benchmarks are left out. The build runs at the lowest priority, so that it
# takes only the processor time that the tests beside it leave.
packaged_targets=(varnok varnok-cli varnok_icons varnok_man_pages varnok_changelog)
grep -qx 'VARNOK_BUILD_LIBRARY:BOOL=ON' "$build/CMakeCache.txt" && packaged_targets+=(varnok_engine)
grep -qx 'VARNOK_BUILD_PYTHON:BOOL=ON' "$build/CMakeCache.txt" && packaged_targets+=(varnok_python)
settings=()
while IFS= read -r line; do
  settings+=("-D$line")
done < <(grep -E '^(CMAKE_BUILD_TYPE|CMAKE_CXX_COMPILER|CMAKE_CXX_FLAGS|CMAKE_EXE_LINKER_FLAGS|VARNOK_[A-Z_]+):' \
  "$build/CMakeCache.txt" | grep -v '^VARNOK_BUILD_BENCH:')
generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt")

second=$scratch/second-build
"$cmake" -S "$source_dir" -B "$second" -G "$generator" "${settings[@]}" -DVARNOK_BUILD_BENCH=OFF \
  >"$scratch/configure.txt" 2>&1 || { cat "$scratch/configure.txt" >&2; fail "configure failed"; finish; }
nice -n 19 "$cmake" --build "$second" -j "$(nproc)" --target "${packaged_targets[@]}" >"$scratch/build.txt" 2>&1 ||
  { tail -n 30 "$scratch/build.txt" >&2; fail "the second build failed"; finish; }

# The time of the members comes from the sources, not from the environment.
make_package() {  # build folder, output folder
  env -u SOURCE_DATE_EPOCH "$cpack" --config "$1/CPackConfig.cmake" -B "$2" >"$2.txt" 2>&1 ||
    { cat "$2.txt" >&2; fail "cpack failed in $1"; }
}
make_package "$build" "$scratch/first"
make_package "$second" "$scratch/second"
deb=varnok_${version}_$(dpkg --print-architecture).deb
first=$scratch/first/$deb
if [ ! -f "$first" ] || [ ! -f "$scratch/second/$deb" ]; then
  fail "cpack made no $deb"
  finish
fi

# Every package of the two builds, the library's too.
for made in "$scratch"/first/*.deb; do
  name=$(basename "$made")
  [ -f "$scratch/second/$name" ] || { fail "the second build made no $name"; continue; }
  cmp "$made" "$scratch/second/$name" >&2 && continue
  fail "two builds give different packages $name"
  for side in first second; do
    dpkg-deb --fsys-tarfile "$scratch/$side/$name" | tar -tvf - >"$scratch/$side-members.txt"
    dpkg-deb -x "$scratch/$side/$name" "$scratch/$side-tree-$name"
  done
  diff "$scratch/first-members.txt" "$scratch/second-members.txt" | head -n 20 >&2
  diff -rq "$scratch/first-tree-$name" "$scratch/second-tree-$name" >&2
done

# The members carry the last commit's time, not the time of the build.
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  commit_date=$(date -u -d "@$(git -C "$source_dir" log -1 --format=%ct)" '+%Y-%m-%d %H:%M')
  dpkg-deb --fsys-tarfile "$first" | TZ=UTC tar -tvf - | grep -vF " $commit_date " >&2 &&
    fail "members of the package do not carry the last commit's time, $commit_date"
fi
finish
