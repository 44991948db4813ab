#!/usr/bin/env bash
# How a campaign's run ends, on a small campaign in a scratch folder. With
# stores five minutes apart, it merges as soon as its last shard ends, not at
# the next store. Its shards run at the lowest priority, their session too.
# Killed by SIGKILL while its shards run, it leaves no runner (whose
# threads the shards are) running, and its lock is free for the next run once it has ended,
# which goes on from the stored journals to the whole list. Its job log,
# written anew under a run, loses no row. The signal of a
# campaign that is gone reaches only its own shards.
# usage: campaign_ends.sh CAMPAIGN_SCRIPT VARNOK_CLI DIGIT_POWER_CHECK BASE
set -u
script=$1 cli=$2 check=$3 base=$4
source "$(dirname "$0")/../cli/common.sh"
source "$(dirname "$0")/campaign_processes.sh"
export VARNOK_CAMPAIGNS="$scratch/campaigns" VARNOK_CLI="$cli" VARNOK_CHECK="$check"
folder=$VARNOK_CAMPAIGNS/base$base

"$cli" --all --base "$base" >"$scratch/whole" 2>/dev/null

start_campaign() {  # argument...
  start_marked "$script" "$base" "$@"
}
# The campaign runner, its shards its threads.
runner() {
  campaign_commands | awk '$2 ~ /varnok-campaign$/ && / --run / { print $1 }'
}
shards_running() {
  [ -n "$(runner)" ]
}

# Two shards of base 7 end in a moment; the store after them is 300 s away.
# A sleep of its own stands for one another campaign's store might leave
# behind, in the test's group, not the campaign's: it must outlive the run.
sleep 120 &
bystander=$!
VARNOK_CAMPAIGNS=$scratch/small VARNOK_CAMPAIGN_STORE_SECONDS=300 \
  setsid "$script" 7 --shards 2 --cores 2 >"$out" 2>"$err" </dev/null &
small=$!
if wait_for 60 test ! -d "/proc/$small"; then
  wait "$small" 2>/dev/null
  grep -q "^campaign base7 is complete:" "$out" || fail "the small campaign did not complete: $(cat "$out" "$err")"
else
  fail "the campaign did not merge when its last shard ended, but waited for its next store"
  kill -TERM "$small"
  wait "$small" 2>/dev/null
fi
kill -0 "$bystander" 2>/dev/null || fail "a process outside the campaign was stopped"
kill "$bystander"

# A checkout, stash or pull that writes core-time.tsv anew while the shards
# run (a new file in its place, as git writes one) loses no row of the run's
# job log: the runner keeps its rows, and each store adds those it lacks.
replaced=$scratch/replaced
VARNOK_CAMPAIGNS=$replaced start_campaign --shards 4 --cores 2
wait_for 60 shards_running || fail "no shard began"
cp "$replaced/base$base/core-time.tsv" "$scratch/job-log" &&
  mv "$scratch/job-log" "$replaced/base$base/core-time.tsv"
status=0
wait "$pid" 2>/dev/null || status=$?
expect_status 0 "scripts/campaign $base, its job log written anew as it ran"
for k in 1 2 3 4; do
  grep -q -- "--shard $k/4 " "$replaced/base$base/core-time.tsv" ||
    fail "the job log lost the run of shard $k when it was written anew: $(cat "$replaced/base$base/core-time.tsv")"
done

# SIGKILL to the campaign's process group, its shards under way (the runner
# is in a session of its own).
start_campaign --shards 8 --cores 1
wait_for 60 shards_running || fail "no shard began"
# Where the kernel shares the processor out by sessions, the runner's session
# takes the least share, as each of its threads takes the least within it.
expect_runner_at_lowest_priority " --run " "the shards' runner"
kill -KILL -- "-$pid"
wait "$pid" 2>/dev/null
ended() { [ -z "$(campaign_processes)" ]; }
if ! wait_for 10 ended; then
  fail "the shards' runner left running after SIGKILL to the campaign: $(campaign_commands)"
  living=$(campaign_processes)
  # shellcheck disable=SC2086
  [ -z "$living" ] || kill -KILL $living
fi
# A process whose command line is gone is still ending: under the sanitizers
# it takes a while to give its address space back, and closes its files (the
# lock among them) only after that.
lock_free() { flock -n "$folder/work/lock" true; }
wait_for 10 lock_free || fail "the lock is held after the campaign was killed"

status=0
"$script" "$base" --cores 2 >"$out" 2>"$err" </dev/null || status=$?
expect_status 0 "scripts/campaign $base after SIGKILL"
expect_file "$folder/numbers.txt" "$scratch/whole" "scripts/campaign $base after SIGKILL"
finish
