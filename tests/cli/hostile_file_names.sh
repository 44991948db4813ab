#!/usr/bin/env bash
# A file name in an error line is shown as one line of printable text:
# control characters and bytes that are not UTF-8 as escapes, the rest as it
# is, however long.
# usage: hostile_file_names.sh VARNOK_CLI
set -u
cli=$1
source "$(dirname "$0")/common.sh"

name=$'/nonexistent/\e[31m\nj\xff'
shown='/nonexistent/\x1b[31m\nj\xff'
long_name="/nonexistent/$(printf 'd%.0s' {1..100})"

run_cli --all --max-width 1 --journal "$name"
expect_status 1 "varnok-cli --all --journal with escapes"
expect_one_line "$err" "^varnok-cli: $(printf '%s' "$shown" | sed 's/[][\\.]/\\&/g'): cannot open the journal: " \
  "varnok-cli --all --journal with escapes"

run_cli --merge "$name"
expect_status 1 "varnok-cli --merge with escapes"
expect_one_line "$err" "^varnok-cli: $(printf '%s' "$shown" | sed 's/[][\\.]/\\&/g'): cannot open: " \
  "varnok-cli --merge with escapes"

run_cli --merge "$long_name"
expect_one_line "$err" "^varnok-cli: $long_name: cannot open: " "varnok-cli --merge with a long name"
finish
