#!/usr/bin/env bash
# varnok --help and --version print their text and exit 0 with no display at
# all; a failed write gives status 1 and one line on standard error.
# usage: help_and_version.sh VARNOK VERSION
set -u
varnok=$1
version=$2
source "$(dirname "$0")/../cli/common.sh"

# No display of any kind, and no plug-in chosen.
run_window() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$varnok" "$@" >"$out" 2>"$err" </dev/null ||
    status=$?
}

for option in --help -h -help; do
  run_window "$option"
  expect_status 0 "varnok $option"
  [ "$(head -n 1 "$out")" = "Usage: varnok [options]" ] || fail "varnok $option: $(head -n 1 "$out")"
  grep -q -- '--version' "$out" || fail "varnok $option does not name --version"
  [ -s "$err" ] && { cat "$err" >&2; fail "varnok $option wrote to standard error"; }
done

# Qt's own options before it change nothing.
for arguments in "--version" "-v" "-version" "-platform offscreen --version" "-reverse -v"; do
  # shellcheck disable=SC2086  # the words are the arguments
  run_window $arguments
  expect_status 0 "varnok $arguments"
  [ "$(cat "$out")" = "varnok $version" ] || fail "varnok $arguments printed '$(cat "$out")'"
  [ -s "$err" ] && { cat "$err" >&2; fail "varnok $arguments wrote to standard error"; }
done

for option in --help --version; do
  status=0
  env -u DISPLAY -u QT_QPA_PLATFORM "$varnok" "$option" >/dev/full 2>"$err" || status=$?
  expect_status 1 "varnok $option >/dev/full"
  expect_one_line "$err" '^varnok: cannot write to standard output: ' "varnok $option >/dev/full"
done
finish
