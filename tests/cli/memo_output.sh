#!/usr/bin/env bash
# A finished run: stdout is exactly the results memo, stderr (not a terminal)
# only the final status line, and the exit status is 0.
# usage: memo_output.sh VARNOK_CLI EXPECTED_STDOUT ARGUMENT...
set -u
cli=$1 expected=$2
shift 2
source "$(dirname "$0")/common.sh"

run_cli "$@"
expect_status 0 "varnok-cli $*"
expect_file "$out" "$expected" "varnok-cli $*"
expect_one_line "$err" '^Total run time  [0-9]+\.[0-9]{2} seconds $' "varnok-cli $*"
finish
