#!/usr/bin/env bash
# --help and --version answer on stdout, write nothing on stderr, exit 0 and
# win over the rest of the command line; --help gives the parser's ranges.
# usage: help_and_version.sh VARNOK_CLI VERSION
set -u
cli=$1 version=$2
source "$(dirname "$0")/common.sh"

for args in "--help" "--help 99" "--all --help" "-m 1 --help 3"; do
  # shellcheck disable=SC2086
  run_cli $args
  expect_status 0 "varnok-cli $args"
  [ -s "$err" ] && fail "varnok-cli $args: wrote to stderr"
  head -n 1 "$out" | grep -q '^usage: varnok-cli \[--method 1|2|3\] POWER$' ||
    fail "varnok-cli $args: no usage on stdout"
done

# The ranges that --help gives are those that the parser checks: each error
# for a value out of range names the same range as the option's item in
# --help.
"$cli" --help >"$scratch/help"
help_gives_range_of_error() {  # item, argument...
  local item=$1 range
  shift
  run_cli "$@"
  range=$(sed -nE 's/.*[a-zN] from ([0-9]+) to ([0-9]+)[ ,].*/\1 to \2/p' "$err" | head -n 1)
  [ -n "$range" ] || fail "varnok-cli $*: no range in '$(head -n 1 "$err")'"
  sed -n "/^  $item /,/^  [-A-Z]/p" "$scratch/help" | sed '$d' | tr '\n' ' ' | grep -qF -- "$range" ||
    fail "--help's item $item does not give the range $range of 'varnok-cli $*'"
}
help_gives_range_of_error POWER x
help_gives_range_of_error --base --all --base x
help_gives_range_of_error --power --all --power x
help_gives_range_of_error --jobs --all --jobs x
help_gives_range_of_error --shard --all --shard x
help_gives_range_of_error --double-check --double-check x j
help_gives_range_of_error --seed --double-check 3 --seed x j

run_cli --version
expect_status 0 "varnok-cli --version"
[ "$(cat "$out")" = "varnok-cli $version" ] || fail "--version printed '$(cat "$out")'"
[ -s "$err" ] && fail "varnok-cli --version: wrote to stderr"
finish
