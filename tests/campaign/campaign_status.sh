#!/usr/bin/env bash
# scripts/campaign --status of a campaign part-way through, made by hand from
# the journals of base 10 in 4 shards (1 and 2 complete, 3 and 4 begun) and
# job logs of known times: the tasks done, their share and the shards
# complete are exactly what varnok-cli --merge tells of the same journals;
# the core-hours and machines are exactly those of the logs, and the time left
# is theirs scaled by the work left against the work done that the merge
# measures, on the cores given, with a word of a run under way, whose latest
# time is not logged yet; the numbers found so far are those of the stored
# records, under a heading that says they are not a complete list, with the
# widest width whose every task is recorded. A campaign whose first shard
# runs are still going says so rather than "0 machines"; one run by Slurm,
# with no job log, counts its shards' own processor time. A stored journal
# that is damaged, or of another shard, is refused in one line.
# usage: campaign_status.sh CAMPAIGN_SCRIPT VARNOK_CLI
set -u
script=$1 cli=$2
source "$(dirname "$0")/../cli/common.sh"
export VARNOK_CAMPAIGNS="$scratch/campaigns" VARNOK_CLI="$cli" VARNOK_CHECK=/bin/false
folder=$VARNOK_CAMPAIGNS/base10
mkdir -p "$folder" "$scratch/runs"

for k in 1 2 3 4; do
  "$cli" --all --base 10 --jobs 1 --shard "$k/4" --journal "$scratch/runs/part$k.journal" \
    >/dev/null 2>&1 || fail "shard $k/4 of base 10 did not run"
done
printf 'base=10\npower=width\nshards=4\n' >"$folder/campaign.conf"
head -n 1000 "$scratch/runs/part3.journal" >"$scratch/part3.begun"
head -n 800 "$scratch/runs/part4.journal" >"$scratch/part4.begun"
xz -c "$scratch/runs/part1.journal" >"$folder/part1.journal.xz"
xz -c "$scratch/runs/part2.journal" >"$folder/part2.journal.xz"
xz -c "$scratch/part3.begun" >"$folder/part3.journal.xz"
xz -c "$scratch/part4.begun" >"$folder/part4.journal.xz"
stored=("$scratch/runs/part1.journal" "$scratch/runs/part2.journal" "$scratch/part3.begun"
  "$scratch/part4.begun")

# What the merge says of the same journals, and what their records hold.
"$cli" --merge "${stored[@]}" >/dev/null 2>"$err"
read -r missing tasks < <(sed -nE 's/.*not complete: ([0-9]+) of ([0-9]+) tasks are missing.*/\1 \2/p' "$err")
[ -n "${tasks:-}" ] || fail "varnok-cli --merge does not tell the tasks missing: $(cat "$err")"
done_tasks=$((tasks - missing))
percent=$(awk -v d="$done_tasks" -v t="$tasks" 'BEGIN { printf "%.1f", int(d * 1000 / t) / 10 }')
narrowest=$( (tail -n +1001 "$scratch/runs/part3.journal"; tail -n +801 "$scratch/runs/part4.journal") |
  cut -d' ' -f4 | cut -d: -f1 | sort -n | head -n 1)
for journal in "${stored[@]}"; do tail -n +2 "$journal"; done | cut -d' ' -f5- | tr ' ' '\n' |
  sed '/^$/d; /^walk=/d' | sort -n | sed 's/^/  /' >"$scratch/numbers"

# Shard 1 ran an hour, shard 2 two and a half on two machines, shard 3 half an
# hour: 2.00 processor-hours on the machine named in the processor-time log
# (":", the machine that ran parallel, is that one) and alpha.
job_row() {  # host, run seconds, shard
  printf '1\t%s\t1798000000.000\t%10.3f\t0\t0\t0\t0\texec ./varnok-cli --all --base 10 --jobs 1 --shard %s/4 --journal part%s.journal\n' \
    "$1" "$2" "$3" "$3"
}
{
  printf 'Seq\tHost\tStarttime\tJobRuntime\tSend\tReceive\tExitval\tSignal\tCommand\n'
  job_row : 3600 1
  job_row : 7200 2
  job_row alpha 1800 2
  job_row : 1800 3
} >"$folder/core-time.tsv"
printf 'End\tHost\tShards\tProcessorSeconds\n1798003600\tvm\t3\t5400.00\n1798009000\tvm\t1\t1800.00\n' \
  >"$folder/processor-time.tsv"

# The time left: the 2.00 core-hours spent, scaled by the work left against
# the work done that the merge measures, on the cores given. (The arithmetic
# of each line, to the digit, is the campaign runner's unit tests'.)
read -r work_done work_left < <("$cli" --merge --summary "${stored[@]}" | awk -F'\t' '$1 == "work" { print $2, $3 }')
awk -v done="${work_done:-0}" -v left="${work_left:-0}" 'BEGIN { exit !(done > 0 && left > 0) }' ||
  fail "varnok-cli --merge --summary tells no work done and left: ${work_done:-none} ${work_left:-none}"
left_hours=$(awk -v done="$work_done" -v left="$work_left" 'BEGIN { printf "%.2f", 2 * left / done }')
expect_status_text() {  # what, cores told, argument...
  local what=$1 cores=$2
  shift 2
  status=0
  "$script" 10 --status "$@" >"$out" 2>"$err" </dev/null || status=$?
  expect_status 0 "scripts/campaign 10 --status $what"
  {
    echo "campaign base10 (4 shards): $done_tasks of $tasks tasks done ($percent %), 2 of 4 shards complete"
    echo "widest width searched whole so far: $((narrowest - 1)) (of widths 1 to 60)"
    echo "core-hours spent: 2.00 on 2 machines (processor time; the shards ran for 4.00 hours)"
    sed -n 4p "$out" | grep -E "^time left at the pace so far \(by the work left\): about .* on $cores \($left_hours core-hours\)$" ||
      echo "(a time left on $cores of $left_hours core-hours)"
    echo "numbers found so far: $(wc -l <"$scratch/numbers") (not a complete list: the search is not complete)"
    cat "$scratch/numbers"
  } >"$scratch/expected"
  expect_file "$out" "$scratch/expected" "scripts/campaign 10 --status $what"
}
expect_status_text "--cores 2" "2 cores" --cores 2
expect_status_text "--cores 1" "1 core" --cores 1
# Without --cores, the cores of this machine's last run.
mkdir "$folder/work"
echo 3 >"$folder/work/cores"
expect_status_text "after a run on 3 cores" "3 cores"
# A run that holds the lock logs its processor time at its stores and its stop.
exec 8>"$folder/work/lock"
flock 8
status=0
"$script" 10 --status >"$out" 2>"$err" </dev/null 8>&- || status=$?
exec 8>&-
expect_status 0 "scripts/campaign 10 --status, a run under way"
grep -qx "a run is under way on this machine: its processor time is counted up to its last store" "$out" ||
  fail "no word of the run under way: $(cat "$out")"
rm -r "$folder/work"

# Lines 3 and 4 of the status: the core-hours spent and the time left.
expect_status_lines() {  # what, core-hours line, time-left line, argument...
  local what=$1
  printf '%s\n' "$2" "$3" >"$scratch/expected"
  shift 3
  status=0
  "$script" 10 --status "$@" >"$out" 2>"$err" </dev/null || status=$?
  expect_status 0 "scripts/campaign 10 --status, $what"
  sed -n 3,4p "$out" >"$scratch/lines"
  expect_file "$scratch/lines" "$scratch/expected" "scripts/campaign 10 --status, $what"
}

# The run times of the job log count as the time the shards ran, never as
# core time where the processor time is logged: another half hour of shard 4
# leaves the time left as it was.
"$script" 10 --status --cores 2 >"$out" 2>"$err" </dev/null
time_left=$(sed -n 4p "$out")
cp "$folder/core-time.tsv" "$scratch/job-log"
job_row : 1800 4 | sed 's/1798000000/1798100000/' >>"$folder/core-time.tsv"
expect_status_lines "a shard's run beyond the logged processor time" \
  "core-hours spent: 2.00 on 2 machines (processor time; the shards ran for 4.50 hours)" \
  "$time_left" --cores 2
mv "$scratch/job-log" "$folder/core-time.tsv"

# Shards run by Slurm, no job log: their own processor time.
cp "$folder/core-time.tsv" "$folder/processor-time.tsv" "$scratch/"
head -n 1 "$scratch/core-time.tsv" >"$folder/core-time.tsv"
printf 'End\tHost\tShards\tProcessorSeconds\n1798003600\tnode1\t1\t3600.00\n1798003600\tnode2\t1\t3600.00\n' \
  >"$folder/processor-time.tsv"
expect_status_lines "shards run by Slurm" \
  "core-hours spent: 2.00 on 2 machines (processor time)" "$time_left" --cores 2

# Before the first run of a shard ends, no log has a row.
rm "$folder/processor-time.tsv"
expect_status_lines "no shard run ended" "core-hours spent: 0.00 (no run of a shard has ended yet)" \
  "time left: not known before the first tasks are done"

# A stored journal damaged, or of another shard: refused in one line.
cp "$folder/part3.journal.xz" "$scratch/part3.stored"
expect_refused() {  # what, status, pattern
  status=0
  "$script" 10 --status >"$out" 2>"$err" </dev/null || status=$?
  expect_status "$2" "scripts/campaign 10 --status, $1"
  expect_one_line "$err" "$3" "scripts/campaign 10 --status, $1"
}
head -c 300 "$scratch/part3.stored" >"$folder/part3.journal.xz"
expect_refused "a stored journal cut short" 2 "^campaign: $folder/part3.journal.xz is refused: "
cp "$folder/part4.journal.xz" "$folder/part3.journal.xz"
expect_refused "shard 4's journal stored as shard 3's" 2 \
  "^campaign: $folder/part3.journal.xz is not shard 3 of 4 of varnok-cli --all --base 10 but of base 10, .*shard 4/4$"
cp "$scratch/part3.stored" "$folder/part3.journal.xz"

# Complete: the count, and no word of an incomplete list.
cp "$scratch/core-time.tsv" "$scratch/processor-time.tsv" "$folder/"
xz -c "$scratch/runs/part3.journal" >"$folder/part3.journal.xz"
xz -c "$scratch/runs/part4.journal" >"$folder/part4.journal.xz"
status=0
"$script" 10 --status >"$out" 2>"$err" </dev/null || status=$?
expect_status 0 "scripts/campaign 10 --status, complete"
grep -qx "campaign base10 (4 shards): $tasks of $tasks tasks done (100.0 %), 4 of 4 shards complete" "$out" &&
  grep -qx "numbers found: $("$cli" --all --base 10 2>/dev/null | wc -l), every one of the search" "$out" &&
  ! grep -q "so far" "$out" || fail "the status of the complete campaign: $(cat "$out")"
finish
