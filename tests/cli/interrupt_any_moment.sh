#!/usr/bin/env bash
# A Ctrl-C at any moment of a run's start either kills the program (before
# the handler is installed) or stops the run at its next checkpoint: the
# status is 130 either way, and the run never goes on. Method 2 with N = 12
# takes hours, so a lost SIGINT shows as a run still going after a while.
# usage: interrupt_any_moment.sh VARNOK_CLI [RUNS]
set -u
cli=$1 runs=${2:-100}
source "$(dirname "$0")/common.sh"

# Waits for the process, at most 20 seconds; leaves its status in $status,
# or kills it and leaves "still running".
wait_bounded() {  # pid
  sleep 20 &
  local sleeper=$! first="" code=0
  wait -n -p first "$1" "$sleeper" || code=$?
  if [ "$first" = "$1" ]; then
    status=$code
    kill -KILL "$sleeper"  # no trap of the shell it forked runs
    wait "$sleeper" 2>/dev/null
  else
    status="still running"
    kill -KILL "$1"
    wait "$1" 2>/dev/null
  fi
}

# Whether the process has a handler of its own for SIGINT (read without a
# fork, so that the loop below is quick).
catches_sigint() {  # pid
  local name mask
  while read -r name mask; do
    if [ "$name" = "SigCgt:" ]; then
      (((16#${mask: -1} & 2) != 0))
      return
    fi
  done <"/proc/$1/status" 2>/dev/null
  return 1
}

# Half of the runs get SIGINT the moment the handler is in place, before
# the run has begun; the others at a random moment of the first 6 ms.
for ((run = 1; run <= runs; run++)); do
  # A shell starts background commands with SIGINT ignored; env restores
  # the default action, as a terminal's foreground job has it. Delays count
  # from the moment varnok-cli itself runs.
  env --default-signal=INT "$cli" --method 2 12 >"$out" 2>"$err" </dev/null &
  pid=$!
  until [[ /proc/$pid/exe -ef $cli ]] || ! kill -0 "$pid" 2>/dev/null; do :; done
  if ((run % 2 == 0)); then
    moment="once the handler is installed"
    until catches_sigint "$pid" || ! kill -0 "$pid" 2>/dev/null; do :; done
  else
    delay=$(printf '0.%06d' $((RANDOM % 6000)))
    moment="$delay s after the start"
    sleep "$delay"
  fi
  kill -INT "$pid"
  wait_bounded "$pid"
  if [ "$status" != 130 ]; then
    fail "SIGINT $moment: status $status"
    break
  fi
done
finish
