#!/usr/bin/env bash
# --help and --version answer on stdout, write nothing on stderr, exit 0 and
# win over the rest of the command line.
# usage: help_and_version.sh VARNOK_CLI
set -u
cli=$1
source "$(dirname "$0")/common.sh"

for args in "--help" "--help 99" "--all --help" "-m 1 --help 3"; do
  # shellcheck disable=SC2086
  run_cli $args
  expect_status 0 "varnok-cli $args"
  [ -s "$err" ] && fail "varnok-cli $args: wrote to stderr"
  head -n 1 "$out" | grep -q '^usage: varnok-cli \[--method 1|2|3\] POWER$' ||
    fail "varnok-cli $args: no usage on stdout"
done

run_cli --version
expect_status 0 "varnok-cli --version"
[ "$(cat "$out")" = "varnok-cli 1.0" ] || fail "--version printed '$(cat "$out")'"
[ -s "$err" ] && fail "varnok-cli --version: wrote to stderr"
finish
