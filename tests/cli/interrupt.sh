#!/usr/bin/env bash
# Ctrl-C is the STOP button. SIGINT during a long run (method 2, N = 12) ends
# it at its next checkpoint; the memo so far and its totals line are on
# stdout, the status ends with " - Interrupted", and the exit status is 130.
# SIGINT during --all keeps the numbers of the widths searched so far and
# ends with a summary that tells where the search stopped.
# usage: interrupt.sh VARNOK_CLI EXPECTED_STDOUT
set -u
cli=$1 expected=$2
source "$(dirname "$0")/common.sh"

# Starts varnok-cli in the background and sends it SIGINT once stdout has
# the given number of lines; leaves the exit status in $status.
interrupt_after_lines() {  # lines, argument...
  local lines=$1
  shift
  start_cli "$@"
  interrupt_when "$pid" has_lines "$out" "$lines"
}

has_lines() {  # file, lines
  [ -f "$1" ] && [ "$(wc -l <"$1")" -ge "$2" ]
}

# The empty line ends the header: the run is under way, and SIGINT is the
# stop request from here on. (N = 12 reaches its first solution only after
# some 2 * 10^10 candidates, so the memo has no solution line yet.)
interrupt_after_lines 4 --method 2 12

expect_status 130 "varnok-cli --method 2 12, then SIGINT"
expect_file "$out" "$expected" "varnok-cli --method 2 12, then SIGINT"
expect_one_line "$err" '^Total run time  [0-9]+\.[0-9]{2} seconds  - Interrupted$' \
  "varnok-cli --method 2 12, then SIGINT"

# Width 1 is printed: the search is under way and far from width 60.
interrupt_after_lines 9 --all --jobs 1
expect_status 130 "varnok-cli --all --jobs 1, then SIGINT"
[ "$(head -n 9 "$out" | tr '\n' ' ')" = "1 2 3 4 5 6 7 8 9 " ] || fail "--all lost width 1 on SIGINT"
summary="^([0-9]+) numbers? .*; stopped after width [0-9]+ of 60 in [0-9]+\.[0-9]{2} seconds - Interrupted$"
expect_one_line "$err" "$summary" "varnok-cli --all --jobs 1, then SIGINT"
[ "$(sed -E "s/$summary/\1/" "$err")" = "$(wc -l <"$out")" ] ||
  fail "--all summary '$(cat "$err")' does not count the $(wc -l <"$out") numbers printed"
finish
