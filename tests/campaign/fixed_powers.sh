#!/usr/bin/env bash
# scripts/fixed-powers on the first orders in a scratch folder: the stored
# table, lists and journals, the published counts, the orders run by the
# campaign runner at the lowest priority in a session of its own, a run
# stopped by SIGTERM and taken up again, a stored journal of fewer widths
# refused, the job log of a run whose core-time.tsv is written anew under it,
# a second run in shards compared with the stored list, and the stored
# folder's README written again as it is.
# usage: fixed_powers.sh SCRIPT VARNOK_CLI DIGIT_POWER_CHECK PLAIN_ENUMERATION
set -u
script=$1 cli=$2 check=$3 plain=$4
source "$(dirname "$0")/../cli/common.sh"
source "$(dirname "$0")/published_powers.sh"
source "$(dirname "$0")/campaign_processes.sh"
export VARNOK_CAMPAIGNS=$scratch/campaigns VARNOK_CHECK=$check
powers=$VARNOK_CAMPAIGNS/base10-powers
mkdir -p "$VARNOK_CAMPAIGNS"

run_script() {  # argument...
  status=0
  "$script" "$@" >"$out" 2>"$err" </dev/null || status=$?
}

run_script --orders 1-12 --jobs 2
expect_status 0 "fixed-powers --orders 1-12"
[ "$(tail -n 1 "$out")" = "fixed powers 1 to 12: all stored" ] || fail "fixed-powers --orders 1-12: $(cat "$out")"
for p in $(seq 12); do
  row=$(grep $'^'"$p"$'\t' "$powers/table.tsv")
  [ "$(cut -f3 <<<"$row")" -eq "$(published_count "$p")" ] ||
    fail "order $p: '$row', the published count with 0 is $(published_count "$p")"
  "$plain" --base 10 --power "$p" >"$scratch/plain"
  expect_file "$powers/lists/power$p.txt" "$scratch/plain" "order $p"
  xz -t "$powers/journals/power$p.journal.xz" || fail "order $p: its stored journal is not whole"
done
[ "$(cut -f1 "$powers/table.tsv" | tr '\n' ' ')" = "order $(seq -s ' ' 12) " ] ||
  fail "the table's orders: $(cut -f1 "$powers/table.tsv" | tr '\n' ' ')"
grep -q $'^5\t7\t8\t6\t1-6\t' "$powers/table.tsv" || fail "order 5's row: $(grep $'^5\t' "$powers/table.tsv")"

cp "$powers/table.tsv" "$scratch/table-before"
run_script --orders 1-12
expect_status 0 "fixed-powers --orders 1-12 once more"
expect_file "$powers/table.tsv" "$scratch/table-before" "fixed-powers --orders 1-12 once more"
run_script --status
expect_status 0 "fixed-powers --status"
grep -q "^fixed powers of base 10: 12 of 200 orders stored, [0-9]* core-seconds$" "$out" ||
  fail "fixed-powers --status: $(cat "$out")"
grep -q "^still to run: 13 14 .* 200 $" "$out" || fail "fixed-powers --status: $(cat "$out")"

# SIGTERM once order 80 has recorded a few more of its 3,256 tasks: to the
# process group, as a batch system stops a job, then to the script alone,
# as some stop only the process they started. Either way the run ends by the
# signal, every process of its session ends, and the journal is stored; the
# next run takes it up and gives the whole list.
recorded() {  # journal, records
  [ -f "$1" ] && [ "$(wc -l <"$1")" -gt "$2" ]
}
for target in group script; do
  before=0
  [ ! -f "$powers/work/power80.journal" ] || before=$(wc -l <"$powers/work/power80.journal")
  start_marked "$script" --orders 80-80 --jobs 1
  group=$pid
  wait_for 60 recorded "$powers/work/power80.journal" $((before + 10)) ||
    fail "order 80 recorded no task within a minute"
  expect_runner_at_lowest_priority " fixed-powers " "fixed-powers --orders 80-80"
  if [ "$target" = group ]; then kill -TERM -- "-$group"; else kill -TERM "$group"; fi
  status=0
  wait "$group" || status=$?
  expect_status 143 "fixed-powers --orders 80-80, SIGTERM to the $target"
  expect_one_line "$err" "^fixed-powers: stopped by SIGTERM; the journals of the orders begun are stored$" \
    "fixed-powers --orders 80-80, SIGTERM to the $target"
  # The runner, in a session of its own, stores the journal before it ends.
  wait_for 60 test -z "$(campaign_processes)" || fail "order 80's run did not stop (SIGTERM to the $target)"
  [ -f "$powers/journals/power80.journal.xz" ] || fail "the stopped order 80 stored no journal (SIGTERM to the $target)"
  [ ! -f "$powers/lists/power80.txt" ] || fail "the stopped order 80 stored a list (SIGTERM to the $target)"
  [ -s "$powers/work/power80.earlier" ] || fail "the stopped order 80 kept no processor time (SIGTERM to the $target)"
done
run_script --orders 80-80 --jobs 1
expect_status 0 "fixed-powers --orders 80-80 after SIGTERM"
"$cli" --all --power 80 >"$scratch/whole" 2>/dev/null
expect_file "$powers/lists/power80.txt" "$scratch/whole" "order 80 taken up after SIGTERM"
[ ! -f "$powers/work/power80.earlier" ] || fail "order 80 stored keeps its earlier processor time apart"

# A stored journal of fewer widths than the bound is refused before anything
# is written, and the order is not run.
"$cli" --all --power 13 --max-width 5 --journal "$scratch/narrow.journal" >/dev/null 2>&1
xz -c "$scratch/narrow.journal" >"$powers/journals/power13.journal.xz"
cp "$powers/journals/power13.journal.xz" "$scratch/narrow.journal.xz"
cp "$powers/table.tsv" "$scratch/table-before"
run_script --orders 12-13 --jobs 1
expect_status 2 "fixed-powers --orders 12-13 with a narrower journal of order 13"
expect_one_line "$err" "^fixed-powers: power 13: the journals of base10-power13 are of widths 1 to 5, not the campaign's 1 to [0-9]+; nothing is written$" \
  "fixed-powers --orders 12-13 with a narrower journal of order 13"
expect_file "$powers/table.tsv" "$scratch/table-before" "fixed-powers --orders 12-13 with a narrower journal"
cmp -s "$powers/journals/power13.journal.xz" "$scratch/narrow.journal.xz" &&
  [ ! -e "$powers/lists/power13.txt" ] && [ ! -e "$powers/work/power13.journal" ] ||
  fail "fixed-powers --orders 12-13 with a narrower journal wrote something"
rm "$powers/journals/power13.journal.xz"

# A stop between an order's list and its row: the order is run again from its
# journal and gets its row, rather than being skipped for its list.
grep -v $'^80\t' "$powers/table.tsv" >"$scratch/table" && cp "$scratch/table" "$powers/table.tsv"
run_script --orders 80-80 --jobs 1
expect_status 0 "fixed-powers --orders 80-80 with its list stored and its row not"
grep -q $'^80\t' "$powers/table.tsv" || fail "order 80 stored without its row stays without it"
expect_file "$powers/lists/power80.txt" "$scratch/whole" "order 80 run again for its row"

# A checkout or pull writes core-time.tsv anew while orders run, as git does:
# the job-log rows of the orders of that run are in it all the same.
start_marked "$script" --orders 81-82 --jobs 2
group=$pid
wait_for 60 recorded "$powers/work/power81.journal" 1 && wait_for 60 recorded "$powers/work/power82.journal" 1 ||
  fail "orders 81 and 82 recorded no task within a minute"
cp "$powers/core-time.tsv" "$scratch/core-time.tsv" && mv "$scratch/core-time.tsv" "$powers/core-time.tsv"
status=0
wait "$group" || status=$?
expect_status 0 "fixed-powers --orders 81-82"
for p in 81 82; do
  grep -q -- $'^'"$p"$'\t.*\t0\t0\t0\t0\tvarnok-cli --all --power '"$p"' --jobs 1 ' "$powers/core-time.tsv" ||
    fail "order $p has no row in core-time.tsv: $(cat "$powers/core-time.tsv")"
done

run_script --recheck 12 --shards 3 --jobs 2
expect_status 0 "fixed-powers --recheck 12 --shards 3"
[ "$(cat "$out")" = "power 12: 3 shards merge to the stored list (1 numbers)" ] ||
  fail "fixed-powers --recheck 12 --shards 3: $(cat "$out")"
grep -q $'\t12\t3\t1\tsame$' "$powers/rechecks.tsv" || fail "the recheck's row: $(cat "$powers/rechecks.tsv")"
cp "$powers/lists/power12.txt" "$scratch/power12.txt"
echo 987654321 >>"$powers/lists/power12.txt"
run_script --recheck 12 --shards 2 --jobs 2
expect_status 1 "fixed-powers --recheck 12 of a spoilt list"
expect_one_line "$err" "^fixed-powers: power 12: the merge of 2 shards differs from the stored list$" \
  "fixed-powers --recheck 12 of a spoilt list"
grep -q $'\t12\t2\t1\tdifferent$' "$powers/rechecks.tsv" || fail "the recheck's row: $(cat "$powers/rechecks.tsv")"

cp "$scratch/power12.txt" "$powers/lists/power12.txt"
[ ! -f "$powers/README.md" ] || fail "a README was written before every order was stored"
run_script --readme
expect_status 0 "fixed-powers --readme"
grep -q '^15 orders, [0-9.]* core-hours of processor time in all\.$' "$powers/README.md" &&
  grep -q '^| [0-9-]* | 12 | 3 | 1 | the stored list |$' "$powers/README.md" &&
  grep -q '^| [0-9-]* | 12 | 2 | 1 | differs |$' "$powers/README.md" ||
  fail "fixed-powers --readme: $(cat "$powers/README.md")"

# The stored folder's README is written again byte for byte from its table and rechecks.
stored=$(dirname "$script")/../campaigns/base10-powers
mkdir -p "$scratch/stored"
cp -r "$stored" "$scratch/stored/"
VARNOK_CAMPAIGNS=$scratch/stored run_script --readme
expect_status 0 "fixed-powers --readme of the stored folder"
expect_file "$scratch/stored/base10-powers/README.md" "$stored/README.md" "fixed-powers --readme of the stored folder"

# A README that calls the orders complete is written only from journals that
# are: a stored journal that lacks a task, or a list that is not its
# journal's, is refused in one line, and the README is left as it was.
planted=$scratch/stored/base10-powers
cp "$planted/journals/power173.journal.xz" "$scratch/power173.kept"
xz -dc "$scratch/power173.kept" | head -n -1 | xz -c >"$planted/journals/power173.journal.xz"
VARNOK_CAMPAIGNS=$scratch/stored run_script --readme
expect_status 1 "fixed-powers --readme with a stored journal that lacks a task"
expect_one_line "$err" "^fixed-powers: power 173: $planted/journals/power173.journal.xz lacks 1 task$" \
  "fixed-powers --readme with a stored journal that lacks a task"
cp "$scratch/power173.kept" "$planted/journals/power173.journal.xz"
sed -i 's/^370$/372/' "$planted/lists/power3.txt"
VARNOK_CAMPAIGNS=$scratch/stored run_script --readme
expect_status 1 "fixed-powers --readme with a list that is not its journal's"
expect_one_line "$err" "^fixed-powers: power 3: $planted/lists/power3.txt is not the list of $planted/journals/power3.journal.xz$" \
  "fixed-powers --readme with a list that is not its journal's"
expect_file "$planted/README.md" "$stored/README.md" "the README after the refusals"

run_script --orders 0-3
expect_status 2 "fixed-powers --orders 0-3"
run_script --recheck 12
expect_status 2 "fixed-powers --recheck without --shards"
finish
