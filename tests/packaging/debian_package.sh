#!/usr/bin/env bash
# cpack makes a Debian package: its control fields come from the project, its
# Depends from the programs' shared libraries and the font of the window's
# layout, its Recommends the xdg-open of xdg-utils; lintian finds nothing to
# say against it, it holds the whole tree under /usr, and the varnok-cli
# unpacked from it runs as the built one does.
# usage: debian_package.sh CPACK BUILD_DIR APP_ID VERSION VARNOK_CLI SOURCE_PACKAGING_DIR
set -u
cpack=$1
build=$2
id=$3
version=$4
built_cli=$5
packaging=$6
here=$(dirname "$0")
source "$here/../cli/common.sh"
source "$here/tree_checks.sh"

"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.txt" 2>&1 ||
  { cat "$scratch/cpack.txt" >&2; fail "cpack failed"; finish; }
deb=$scratch/package/varnok_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { fail "cpack made no $(basename "$deb")"; finish; }

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = varnok ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', expected $version"
[ "$(field Section)" = math ] || fail "Section is '$(field Section)'"
field Maintainer | grep -qE '^[^<]+ <[^@> ]+@[^> ]+>$' || fail "Maintainer is '$(field Maintainer)'"
# Depends: libc6 (>= 2.34), libqt6core6 (>= 6.4.0), ...
field Depends | sed 's/, /\n/g' | sed 's/ .*//' >"$scratch/depends.txt"
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
  grep -qxF "$library" "$scratch/depends.txt" || fail "Depends lacks $library: $(field Depends)"
done
field Depends | sed 's/, /\n/g' | grep -qxF 'fonts-liberation2 | fonts-liberation' ||
  fail "Depends lacks the font: $(field Depends)"
# The credit line opens the home page with xdg-open.
[ "$(field Recommends)" = xdg-utils ] || fail "Recommends is '$(field Recommends)', not xdg-utils"

# No error or warning, nor the notes of a build without Debian's hardening
# flags or with the compilers' .comment sections left in. (The one note that
# the package overrides, on fortified functions, cannot tell a program built
# without _FORTIFY_SOURCE from one with nothing to fortify: the build's cache
# says which.)
grep -qx 'VARNOK_DEBIAN_BUILD_FLAGS:BOOL=ON' "$build/CMakeCache.txt" ||
  fail "the package is not built with Debian's build flags (VARNOK_DEBIAN_BUILD_FLAGS)"
# Lintian finds nothing against a package, and its files are all under /usr.
expect_clean() {  # package file
  local status=0
  lintian --display-level '>=info' --tag-display-limit 0 "$1" >"$scratch/lintian.txt" 2>&1 ||
    status=$?
  [ "$status" -le 1 ] || { cat "$scratch/lintian.txt" >&2; fail "lintian failed on $1 (status $status)"; }
  grep -E '^[EW]: |^I: [^ ]+ (hardening-|binary-has-unneeded-section)' "$scratch/lintian.txt" >&2 &&
    fail "lintian finds fault with $(basename "$1")"
  grep -vE '^([EWIPXO]: |N: |running with root privileges is not recommended!$)' "$scratch/lintian.txt" >&2 &&
    fail "lintian wrote what it should not of $(basename "$1")"
  dpkg-deb --contents "$1" | awk '{print $6}' | grep -v -e '^\./$' -e '^\./usr/' >&2 &&
    fail "$(basename "$1") has files outside /usr"
}
expect_clean "$deb"

root=$scratch/root
dpkg-deb -x "$deb" "$root" || { fail "dpkg-deb -x failed"; finish; }
check_tree "$root" "$id" "$packaging"

cli=$built_cli
run_cli 4
cp "$out" "$scratch/built.txt"
cli=$root/usr/bin/varnok-cli
run_cli 4
expect_status 0 "packaged varnok-cli 4"
expect_file "$out" "$scratch/built.txt" "packaged varnok-cli 4"
grep -qx 'Solution: 9474' "$out" || fail "packaged varnok-cli 4 did not find 9474"

# The library's packages, where the build makes them: the C++ library with its
# header and package files, and the Python module, which runs unpacked.
architecture=$(dpkg --print-architecture)
dev=$scratch/package/libvarnok-dev_${version}_$architecture.deb
python=$scratch/package/python3-varnok_${version}_$architecture.deb
if grep -qx 'VARNOK_BUILD_LIBRARY:BOOL=ON' "$build/CMakeCache.txt"; then
  [ -f "$dev" ] || fail "cpack made no $(basename "$dev")"
  expect_clean "$dev"
  [ "$(dpkg-deb --field "$dev" Section)" = libdevel ] || fail "libvarnok-dev's Section is not libdevel"
  dpkg-deb --contents "$dev" | awk '{print $6}' >"$scratch/dev-files"
  for file in usr/include/varnok/power_sums.h "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/libvarnok.a" \
    "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/pkgconfig/varnok.pc" \
    "usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake/Varnok/VarnokConfig.cmake"; do
    grep -qxF "./$file" "$scratch/dev-files" || fail "libvarnok-dev lacks /$file"
  done
fi
if grep -qx 'VARNOK_BUILD_PYTHON:BOOL=ON' "$build/CMakeCache.txt"; then
  [ -f "$python" ] || fail "cpack made no $(basename "$python")"
  expect_clean "$python"
  dpkg-deb --field "$python" Depends | grep -q '^python3 (>= 3\.[0-9]*~), python3 (<< 3\.[0-9]*)' ||
    fail "python3-varnok's Depends name no Python: $(dpkg-deb --field "$python" Depends)"
  dpkg-deb -x "$python" "$scratch/python-root"
  PYTHONPATH=$scratch/python-root/usr/lib/python3/dist-packages /usr/bin/python3 -c \
    'import varnok; print(varnok.narcissistic(power=3))' >"$scratch/module.txt" 2>&1 ||
    fail "the packaged module does not run: $(cat "$scratch/module.txt")"
  [ "$(cat "$scratch/module.txt")" = "[1, 153, 370, 371, 407]" ] ||
    fail "the packaged module says $(cat "$scratch/module.txt")"
fi
finish
