#!/usr/bin/env bash
# scripts/lowest-priority runs a command at nice 19 in a session of its own,
# whose group is at the lowest priority too; passes its input, output and
# status through; passes INT, TERM and HUP on to all the session, and ends by
# the signal that ended the command; and stops the session when it is killed.
# usage: lowest_priority.sh SCRIPT
set -u
script=$1
source "$(dirname "$0")/../cli/common.sh"
source "$(dirname "$0")/priority.sh"

write_priority_recorder "$scratch/recorder" "$scratch/notes" sh
printf 'one\ntwo\n' | "$script" "$scratch/recorder" -c 'cat; exit 3' >"$out" 2>"$err"
status=$?
expect_status 3 "a command that exits with 3"
[ "$(cat "$out")" = $'one\ntwo' ] || fail "the input did not pass through: $(cat "$out")"
expect_lowest_priority "$scratch/notes" "-c" "a command"

"$script" >"$out" 2>"$err" </dev/null
status=$?
expect_status 2 "no command"
expect_one_line "$err" '^usage: scripts/lowest-priority COMMAND' "no command"

# A command that starts another one and waits; the session's processes, found
# by the second one's file.
start_pair() {  # how to start the script
  rm -f "$scratch/started"
  "$@" "$script" bash -c 'sleep 300 & echo $! >"$0"; wait' "$scratch/started" </dev/null &
  pid=$!
  wait_for 10 test -s "$scratch/started" || fail "the command did not start"
}
gone() {  # pid
  ! kill -0 "$1" 2>/dev/null
}

# INT (env: a shell starts background commands with INT ignored), TERM and HUP:
# the command and what it started end, and the script ends by the same signal.
for signal in INT TERM HUP; do
  start_pair env --default-signal=INT
  sleeper=$(cat "$scratch/started")
  status=0
  kill -s "$signal" "$pid"
  wait_for 10 gone "$pid" 2>/dev/null || { fail "SIG$signal to the script did not end it"; kill -KILL "$pid"; }
  wait "$pid" 2>/dev/null || status=$?
  expect_status $((128 + $(kill -l "$signal"))) "SIG$signal to the script"
  wait_for 10 gone "$sleeper" || fail "SIG$signal to the script left the command's child running"
done

# GNU parallel's jobs, each in a process group of its own, get the signal
# too: on HUP parallel itself would let them run on to their ends.
export PARALLEL_HOME=$scratch/parallel
for signal in TERM HUP; do
  rm -f "$scratch/job"
  "$script" parallel --will-cite -j1 'echo $$ >{}; exec sleep 300' ::: "$scratch/job" </dev/null >/dev/null 2>&1 &
  pid=$!
  wait_for 10 test -s "$scratch/job" || fail "parallel did not start its job"
  job=$(cat "$scratch/job")
  kill -s "$signal" "$pid"
  wait_for 10 gone "$job" || { fail "SIG$signal to the script left parallel's job running"; kill "$job"; }
  wait_for 10 gone "$pid" 2>/dev/null || { fail "SIG$signal to the script did not end it"; kill -KILL "$pid"; }
  wait "$pid" 2>/dev/null
done

# A Ctrl-C at a terminal reaches a shell script and the script it runs in the
# foreground: the shell stops only when that script ends by the signal.
cat >"$scratch/shell" <<'SHELL'
"$1" bash -c 'echo $$ >"$0"; exec sleep 300' "$2"
echo "went on"
SHELL
rm -f "$scratch/started"
setsid env --default-signal=INT bash "$scratch/shell" "$script" "$scratch/started" >"$out" 2>&1 </dev/null &
pid=$!
wait_for 10 test -s "$scratch/started" || fail "the script under a shell did not start its command"
kill -INT -- "-$pid"
wait_for 10 gone "$pid" 2>/dev/null || { fail "SIGINT to a shell and the script did not end them"; kill -KILL "$pid"; }
! grep -q "went on" "$out" || fail "a shell went on after SIGINT stopped the script it ran"

# SIGKILL: the session is stopped all the same.
start_pair
sleeper=$(cat "$scratch/started")
kill -KILL "$pid"
wait "$pid" 2>/dev/null
wait_for 10 gone "$sleeper" || { fail "SIGKILL to the script left the session running"; kill "$sleeper"; }

exit $((failures > 0))
