#!/usr/bin/env bash
# varnok --help and --version print their text and exit 0 with no display at
# all; a failed write gives status 1 and one line on standard error. Without
# a display the window says so in one line and exits 1; an argument that
# neither the window nor Qt takes gives the usage and status 2.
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
# No display, none that answers, no such platform plug-in: one line that
# says what to set, or what to use instead, and no abort. The display that
# does not answer is one with no server's socket or lock (other tests start
# virtual displays from :99 up).
silent=300
while [ -e "/tmp/.X11-unix/X$silent" ] || [ -e "/tmp/.X$silent-lock" ]; do silent=$((silent + 1)); done
no_display=(
  "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
  "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$silent.7"
  "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nosuchplatform")
for environment in "${no_display[@]}"; do
  status=0
  $environment "$varnok" >"$out" 2>"$err" </dev/null || status=$?
  expect_status 1 "$environment varnok"
  expect_one_line "$err" '^varnok: cannot open the window \(.+\): .*DISPLAY.*QT_QPA_PLATFORM.*varnok-cli' \
    "$environment varnok"
  [ -s "$out" ] && fail "$environment varnok wrote to standard output"
done

# Before the window opens, whatever Qt leaves of the arguments is refused.
for arguments in "--bogus" "-platform offscreen -bogus" "-style Fusion results.txt" "-x"; do
  status=0
  # shellcheck disable=SC2086  # the words are the arguments
  timeout 10 env -u DISPLAY QT_QPA_PLATFORM=offscreen "$varnok" $arguments >"$out" 2>"$err" \
    </dev/null || status=$?
  expect_status 2 "varnok $arguments"
  first=${arguments##* }
  grep -qE "^varnok: (unknown option|unexpected argument) '$first'$" "$err" ||
    fail "varnok $arguments does not name '$first': $(head -n 1 "$err")"
  grep -qx 'Usage: varnok \[options\]' "$err" || fail "varnok $arguments gives no usage"
  [ -s "$out" ] && fail "varnok $arguments wrote to standard output"
done
finish
