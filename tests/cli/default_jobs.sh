#!/usr/bin/env bash
# Without --jobs, --all runs one thread per CPU that the process may use:
# under taskset -c 0-1 two threads, under taskset -c 0 one, whatever the
# machine has.
# usage: default_jobs.sh VARNOK_CLI
set -u
cli=$1
source "$(dirname "$0")/common.sh"

# The most threads the process has had while its search ran, sampled until
# the search has printed its numbers of width 1 and some time more.
most_threads() {  # pid
  local most=0 count samples=0
  while kill -0 "$1" 2>/dev/null && ((samples < 50)); do
    count=$(find "/proc/$1/task" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
    ((count > most)) && most=$count
    [ -s "$out" ] && samples=$((samples + 1))
    sleep 0.01
  done
  echo "$most"
}

for cpus in 0-1 0; do
  expected=$(($(taskset -c "$cpus" nproc)))
  taskset -c "$cpus" "$cli" --all --base 12 >"$out" 2>"$err" </dev/null &
  pid=$!
  threads=$(most_threads "$pid")
  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ "$threads" -eq "$expected" ] ||
    fail "taskset -c $cpus varnok-cli --all: $threads threads, expected $expected"
done
finish
