#!/usr/bin/env bash
# Ctrl-C is the STOP button: SIGINT during a long run (method 2, N = 12) ends
# it at its next checkpoint; the memo so far and its totals line are on
# stdout, the status ends with " - Interrupted", and the exit status is 130.
# usage: interrupt.sh VARNOK_CLI EXPECTED_STDOUT
set -u
cli=$1 expected=$2
source "$(dirname "$0")/common.sh"

"$cli" --method 2 12 >"$out" 2>"$err" </dev/null &
pid=$!
# The empty line ends the header: the run is under way, and SIGINT is the
# stop request from here on. (N = 12 reaches its first solution only after
# some 2 * 10^10 candidates, so the memo has no solution line yet.)
until [ "$(wc -l <"$out")" -ge 4 ]; do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -INT "$pid"
status=0
wait "$pid" || status=$?

expect_status 130 "varnok-cli --method 2 12, then SIGINT"
expect_file "$out" "$expected" "varnok-cli --method 2 12, then SIGINT"
expect_one_line "$err" '^Total run time  [0-9]+\.[0-9]{2} seconds  - Interrupted$' \
  "varnok-cli --method 2 12, then SIGINT"
finish
