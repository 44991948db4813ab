#!/usr/bin/env bash
# scripts/campaign on a small campaign in a scratch folder. Stopped by SIGTERM
# while its shards run, it exits 143, leaves no shard running and every stored
# journal whole; stopped by Ctrl-C or SIGHUP, the same with 130 or 129. Taken up on another machine from the stored journals alone and
# lost there (every process killed by SIGKILL), it keeps what was stored. Run
# again, it completes to exactly the list one whole run prints, in decimal and
# in digits, checked, with its README. A second run of the same campaign and
# bad arguments are refused.
# usage: campaign_resume.sh CAMPAIGN_SCRIPT VARNOK_CLI DIGIT_POWER_CHECK BASE
set -u
script=$1 cli=$2 check=$3 base=$4
source "$(dirname "$0")/../cli/common.sh"
source "$(dirname "$0")/campaign_processes.sh"
export VARNOK_CAMPAIGNS="$scratch/campaigns" VARNOK_CLI="$cli" VARNOK_CHECK="$check"
export VARNOK_CAMPAIGN_STORE_SECONDS=1
folder=$VARNOK_CAMPAIGNS/base$base

"$cli" --all --base "$base" >"$scratch/whole" 2>/dev/null
"$cli" --all --base "$base" --digits >"$scratch/whole-digits" 2>/dev/null

# In a session of its own, with SIGINT as a terminal's foreground job has it (a shell starts background
# commands with it ignored).
start_campaign() {  # argument...
  start_marked env --default-signal=INT "$script" "$base" "$@"
}
stored_journals() {
  ls "$folder"/part*.journal.xz 2>/dev/null | wc -l
}
stored_at_least() {  # count
  [ "$(stored_journals)" -ge "$1" ]
}
stored_records() {
  local journal total=0
  for journal in "$folder"/part*.journal.xz; do
    total=$((total + $(xz -dc "$journal" | wc -l)))
  done
  echo "$total"
}
expect_store_whole() {  # what was done
  local journal
  for journal in "$folder"/part*.journal.xz; do
    xz -t "$journal" 2>/dev/null || fail "$1: $(basename "$journal") is not whole"
  done
  [ -z "$(find "$folder" -maxdepth 1 -name '*.tmp')" ] || fail "$1: a temporary file is left in the store"
}

start_campaign --shards 6 --cores 2
signal_when TERM "$pid" stored_at_least 2
expect_status 143 "scripts/campaign $base, then SIGTERM"
grep -q "^campaign: stopped by SIGTERM; the journals are stored$" "$err" ||
  fail "no word of the stop: $(cat "$err")"
sleep 0.2
[ -z "$(campaign_processes)" ] || fail "processes left running after SIGTERM: $(campaign_processes)"
expect_store_whole "SIGTERM"
after_term=$(stored_records)

# Ctrl-C at a terminal, once the command succeeds: SIGINT to the whole
# foreground process group. The campaign ends by it, its journals stored.
expect_stop_by_ctrl_c() {  # when, command...
  local when=$1
  shift
  until "$@" || ! kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
  kill -INT -- "-$pid"
  status=0
  wait "$pid" 2>/dev/null || status=$?
  expect_status 130 "scripts/campaign $base, then Ctrl-C $when"
  grep -q "^campaign: stopped by SIGINT; the journals are stored$" "$err" ||
    fail "no word of the stop by Ctrl-C $when: $(cat "$err")"
  sleep 0.2
  [ -z "$(campaign_processes)" ] || fail "processes left running after Ctrl-C $when: $(campaign_processes)"
  expect_store_whole "Ctrl-C $when"
}
stored_more_than() {  # records
  [ "$(stored_records)" -gt "$1" ]
}

start_campaign --cores 2
expect_stop_by_ctrl_c "as shards run" stored_more_than "$after_term"
after_term=$(stored_records)

# SIGHUP, the terminal gone: the same, with 129.
start_campaign --cores 2
signal_when HUP "$pid" stored_more_than "$after_term"
expect_status 129 "scripts/campaign $base, then SIGHUP"
grep -q "^campaign: stopped by SIGHUP; the journals are stored$" "$err" ||
  fail "no word of the stop by SIGHUP: $(cat "$err")"
sleep 0.2
[ -z "$(campaign_processes)" ] || fail "processes left running after SIGHUP: $(campaign_processes)"
expect_store_whole "SIGHUP"
after_term=$(stored_records)

# Another machine: the stored journals, no working copies. Lost in mid-run,
# it keeps the processor time it logged at its stores.
processor_rows() {
  awk -F'\t' 'NR > 1 && $4 > 0' "$folder/processor-time.tsv" | wc -l
}
rows_before=$(processor_rows)
stored_and_logged() {
  [ "$(stored_records)" -gt "$after_term" ] && [ "$(processor_rows)" -gt "$rows_before" ]
}
rm -rf "$folder/work"
start_campaign --cores 2
until stored_and_logged || ! kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
# Frozen at its first store, however fast the machine, so that shards are
# left unfinished; the frozen campaign still holds its lock.
# shellcheck disable=SC2046
kill -STOP $(campaign_processes) 2>/dev/null
status=0
"$script" "$base" >/dev/null 2>"$scratch/second" </dev/null || status=$?
expect_status 1 "a second scripts/campaign $base while one runs"
grep -q "another run holds the campaign base$base" "$scratch/second" ||
  fail "the second run did not say why it was refused: $(cat "$scratch/second")"
kill -0 "$pid" 2>/dev/null || fail "the campaign ended before it could be killed"
for ((tries = 0; tries < 100; ++tries)); do
  living=$(campaign_processes)
  [ -n "$living" ] || break
  kill -KILL $living 2>/dev/null
  sleep 0.05
done
wait "$pid" 2>/dev/null
expect_store_whole "SIGKILL"
[ "$(stored_records)" -gt "$after_term" ] || fail "the run after SIGTERM stored nothing new"
[ "$(processor_rows)" -gt "$rows_before" ] || fail "the run lost to SIGKILL logged no processor time"

# The status of a campaign under way: on a fast machine every shard may have
# finished before the freeze, so a stored journal of more records than a
# few is cut to its first ones, as a stop would have left it (its working
# copy too).
for journal in "$folder"/part*.journal.xz; do
  [ "$(xz -dc "$journal" | wc -l)" -gt 5 ] || continue
  xz -dc "$journal" | head -n 5 | xz >"$scratch/cut.journal.xz"
  mv "$scratch/cut.journal.xz" "$journal"
  journal=${journal##*/}
  rm -f "$folder/work/${journal%.xz}"
  break
done
status=0
"$script" "$base" --status >"$out" 2>"$err" || status=$?
expect_status 0 "scripts/campaign $base --status"
grep -Eq "^campaign base$base \(6 shards\): [0-9]+ of [0-9]+ tasks done \([0-9]+\.[0-9] %\), [0-5] of 6 shards complete$" "$out" ||
  fail "the status does not say how far the campaign is: $(cat "$out")"
grep -Eq "^core-hours spent: [0-9]+\.[0-9]{2} on 1 machine \(processor time; the shards ran for [0-9]+\.[0-9]{2} hours\)$" "$out" ||
  fail "no core-hours: $(cat "$out")"
[ "$(processor_rows)" -ge 2 ] ||
  fail "the processor time of the shard runs is not logged: $(cat "$folder/processor-time.tsv")"
# The runs were on 2 cores: the time left is told for 2, not for every core.
grep -Eq "^time left at the pace so far \(by [a-z ]+\): about .* on 2 cores \([0-9]+\.[0-9]{2} core-hours\)$" "$out" ||
  fail "no time left on the 2 cores of the last run: $(cat "$out")"

for round in completes "again, complete"; do
  status=0
  "$script" "$base" --cores 2 >"$out" 2>"$err" </dev/null || status=$?
  expect_status 0 "scripts/campaign $base ($round)"
  expect_file "$folder/numbers.txt" "$scratch/whole" "scripts/campaign $base ($round)"
  expect_file "$folder/digits.txt" "$scratch/whole-digits" "scripts/campaign $base --digits ($round)"
  grep -q "^campaign base$base is complete: $(wc -l <"$scratch/whole") numbers, each checked;" "$out" ||
    fail "no word of the complete campaign ($round): $(cat "$out" "$err")"
done
grep -q "the search is complete: 6 shards, " "$folder/README.md" || fail "the README lacks the merge"
list_tasks=$(xz -dc "$folder/part1.journal.xz" | head -n 1 | grep -oE ' tasks=[0-9]+' | cut -d= -f2)
grep -qx "| tasks | $list_tasks |" "$folder/README.md" || fail "the README does not tell the $list_tasks tasks"

# Notes added by hand to the README outlive its writing again, once each.
printf '\n## Notes\n\nShard 2 ran on a machine\nof its own.\n' >>"$folder/README.md"
"$script" "$base" --cores 2 >"$out" 2>"$err" </dev/null || fail "the complete campaign again: $(cat "$err")"
"$script" "$base" --cores 2 >"$out" 2>"$err" </dev/null || fail "the complete campaign again: $(cat "$err")"
[ "$(grep -c '^## ' "$folder/README.md")" -eq 2 ] &&
  [ "$(sed -n '/^## Notes$/,/^## /p' "$folder/README.md")" = "$(printf '## Notes\n\nShard 2 ran on a machine\nof its own.\n\n## Check it again')" ] ||
  fail "the notes are not kept as written: $(cat "$folder/README.md")"
awk -F'\t' 'NR > 1 && $8 == 15 { found = 1 } END { exit !found }' "$folder/core-time.tsv" ||
  fail "the job log has no shard stopped by SIGTERM"

status=0
"$script" --help >"$out" 2>"$err" || status=$?
expect_status 0 "scripts/campaign --help"
grep -q "^usage: scripts/campaign BASE \[--power P\]" "$out" || fail "--help shows no usage: $(cat "$out")"

# Refused with exit status 2, the campaign unchanged.
cp -r "$folder" "$scratch/before"
while read -r arguments; do
  status=0
  # shellcheck disable=SC2086
  "$script" $arguments >/dev/null 2>"$err" </dev/null || status=$?
  expect_status 2 "scripts/campaign $arguments"
done <<LIST
$base --shards 7
$base --cores
$base --cores 0
$base --bogus
$base $base
twelve
LIST
sed -i 's/^shards=/shard=/' "$folder/campaign.conf"
status=0
"$script" "$base" --status >/dev/null 2>"$err" || status=$?
expect_status 2 "scripts/campaign with an unknown setting"
grep -q "unknown setting 'shard'" "$err" || fail "the unknown setting is not named: $(cat "$err")"
cp "$scratch/before/campaign.conf" "$folder/campaign.conf"
diff -r "$scratch/before" "$folder" >&2 || fail "a refused run changed the campaign"

# A working journal of another search is never stored, however long it is.
rm "$folder/work/part1.journal"
"$cli" --all --base 10 --jobs 1 --journal "$folder/work/part1.journal" >/dev/null 2>&1
status=0
"$script" "$base" --sync >/dev/null 2>"$err" </dev/null || status=$?
expect_status 1 "scripts/campaign --sync with a journal of another search"
grep -q "part1.journal is not shard 1 of 6 of varnok-cli --all --base $base; it is not stored$" "$err" ||
  fail "the journal of another search is not named: $(cat "$err")"
cmp -s "$scratch/before/part1.journal.xz" "$folder/part1.journal.xz" ||
  fail "the journal of another search was stored"
finish
