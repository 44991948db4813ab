#!/usr/bin/env bash
# Results that cannot be written are never reported as success: on a full
# disk (/dev/full) or a closed stdout every mode ends with exit status 1 and
# the reason as its only line on stderr, with no summary that tells of an
# interruption or a complete search. A closed pipe ends the program by
# SIGPIPE (status 141 in the shell) unless SIGPIPE is ignored, when the write
# fails like any other.
# usage: write_failures.sh VARNOK_CLI
set -u
cli=$1
source "$(dirname "$0")/common.sh"

expect_failure() {  # reason, what was run
  expect_status 1 "$2"
  [ "$(cat "$err")" = "varnok-cli: cannot write the results: $1" ] ||
    fail "$2: stderr is '$(cat "$err")'"
}

for args in "3" "--method 1 3" "--method 2 5" "--all" "--all --max-width 1" "--help" "--version"; do
  status=0
  # shellcheck disable=SC2086
  "$cli" $args >/dev/full 2>"$err" </dev/null || status=$?
  expect_failure "No space left on device" "varnok-cli $args >/dev/full"
  status=0
  # shellcheck disable=SC2086
  "$cli" $args >&- 2>"$err" </dev/null || status=$?
  expect_failure "Bad file descriptor" "varnok-cli $args >&-"
done

"$cli" --all --max-width 3 --journal "$scratch/journal" >/dev/null 2>&1 ||
  fail "varnok-cli --all --max-width 3 --journal failed"
for closed in ">/dev/full" ">&-"; do
  status=0
  if [ "$closed" = ">&-" ]; then
    "$cli" --merge "$scratch/journal" >&- 2>"$err" </dev/null || status=$?
    expect_failure "Bad file descriptor" "varnok-cli --merge $closed"
  else
    "$cli" --merge "$scratch/journal" >/dev/full 2>"$err" </dev/null || status=$?
    expect_failure "No space left on device" "varnok-cli --merge $closed"
  fi
done

# With stdout closed, the journal the run opens must not take its place:
# the run fails, and the journal stays a journal.
status=0
"$cli" --all --max-width 3 --journal "$scratch/closed.journal" >&- 2>"$err" </dev/null || status=$?
expect_failure "Bad file descriptor" "varnok-cli --all --journal FILE >&-"
run_cli --merge "$scratch/closed.journal"
[ "$status" -ne 2 ] || fail "--all --journal FILE >&- left no journal: $(cat "$err")"

# A method run stops at once: 10^12 candidates for N = 12 are no wait.
status=0
timeout 60 "$cli" --method 2 12 >/dev/full 2>"$err" </dev/null || status=$?
expect_failure "No space left on device" "varnok-cli --method 2 12 >/dev/full"

status=0
"$cli" --all 2>"$err" </dev/null | head -n 1 >"$out"
status=${PIPESTATUS[0]}
expect_status 141 "varnok-cli --all | head -n 1"
[ "$(cat "$out")" = 1 ] || fail "varnok-cli --all | head -n 1 printed '$(cat "$out")'"

(
  trap '' PIPE
  "$cli" --all 2>"$err" </dev/null | head -n 1 >/dev/null
  exit "${PIPESTATUS[0]}"
) && status=0 || status=$?
expect_failure "Broken pipe" "varnok-cli --all | head -n 1 with SIGPIPE ignored"
finish
