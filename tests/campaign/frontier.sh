#!/usr/bin/env bash
# scripts/frontier takes a base further width by width in a scratch folder:
# two steps store two journals whose lists are those of one search to the
# wider width, a third step to the same width runs nothing, and the README
# says "complete to width W of the bound U", never "complete" alone below the
# bound; a frontier run to the bound is called complete.
# usage: frontier.sh SCRIPT VARNOK_CLI DIGIT_POWER_CHECK
set -u
script=$1 cli=$2 check=$3
source "$(dirname "$0")/../cli/common.sh"
source "$(dirname "$0")/campaign_processes.sh"
export VARNOK_CAMPAIGNS=$scratch/campaigns VARNOK_CLI=$cli VARNOK_CHECK=$check

step() {  # base, width or --next
  local to=(--to "$2")
  [ "$2" != --next ] || to=(--next)
  "$script" "$1" "${to[@]}" --jobs 2 >"$out" 2>"$err" </dev/null ||
    fail "scripts/frontier $1 ${to[*]}: status $?: $(cat "$err")"
}

# The words "complete..." of a README, each as it stands.
completes() {  # README
  grep -o 'complete[a-z]*\( to width [0-9]*\)\?\(: every width\)\?' "$1" | sort -u | paste -sd'|' -
}

folder=$VARNOK_CAMPAIGNS/base7
step 7 9
step 7 13
[ -f "$folder/widths-1-9.journal.xz" ] && [ -f "$folder/widths-10-13.journal.xz" ] ||
  fail "the two ranges are not stored: $(ls "$folder")"
"$cli" --all --base 7 --max-width 13 >"$scratch/whole" 2>/dev/null
expect_file "$folder/numbers.txt" "$scratch/whole" "base 7 to width 13 in two steps"
"$cli" --all --base 7 --max-width 13 --digits >"$scratch/whole-digits" 2>/dev/null
expect_file "$folder/digits.txt" "$scratch/whole-digits" "base 7 to width 13 in digits"
awk '{ print NR, $0 }' "$scratch/whole" >"$scratch/b-file"
expect_file "$folder/b-file.txt" "$scratch/b-file" "the b-file of base 7"
[ "$(head -n 1 "$folder/README.md")" = "# Base 7: complete to width 13 of the bound 35" ] ||
  fail "the README's title: $(head -n 1 "$folder/README.md")"
[ "$(completes "$folder/README.md")" = "complete to width 13|completeness" ] ||
  fail "the README below the bound says: $(completes "$folder/README.md")"
[ "$(tail -n +2 "$folder/processor-time.tsv" | cut -f3,4 | paste -sd' ' -)" = "1-9	0 10-13	0" ] ||
  fail "processor-time.tsv: $(cat "$folder/processor-time.tsv")"

step 7 13
grep -q "searched whole to width 13 already" "$out" || fail "a step to the same width ran: $(cat "$out")"
[ "$(wc -l <"$folder/processor-time.tsv")" -eq 3 ] || fail "a step to the same width was logged"

# The README's commands, as written, in the folder (the programs on PATH).
(
  cd "$folder" && PATH=$(dirname "$cli"):$(dirname "$check"):$PATH &&
    sed -n '/^## Check it/,/^## Extend/p' README.md | sed -n '/^```sh$/,/^```$/p' | sed '1d;$d;/^PATH=/d' |
    bash -e
) >"$scratch/checked" 2>&1 || fail "the README's check fails: $(cat "$scratch/checked")"

# A double-check of every task of each stored range, recorded and linked;
# then one of a stored record with a number taken out.
checks=$folder/double-checks.md
status=0
VARNOK_DOUBLE_CHECK_SEED=5 "$script" 7 --double-check 100 --jobs 2 >"$out" 2>"$err" || status=$?
expect_status 0 "scripts/frontier 7 --double-check 100"
[ "$(grep -c '^## .*: [0-9]* of [0-9]* tasks of `widths-.*`, seed 5: every task matches its record$' "$checks")" -eq 2 ] ||
  fail "the double-check of the two ranges is not recorded: $(cat "$checks")"
grep -qF '(double-checks.md)' "$folder/README.md" || fail "the README does not link to the double-checks"
# --unchecked walks only the ranges without a record: none here.
cp "$checks" "$scratch/checks-before"
"$script" 7 --double-check 100 --unchecked --jobs 2 >"$out" 2>"$err" || fail "--unchecked: $(cat "$err")"
expect_file "$checks" "$scratch/checks-before" "scripts/frontier 7 --double-check 100 --unchecked"
xz -dc "$folder/widths-10-13.journal.xz" >"$scratch/planted"
line=$(grep -n ' walk=[0-9a-f:]* [0-9]*$' "$scratch/planted" | head -n 1 | cut -d: -f1)
payload=$(sed -n "${line}p" "$scratch/planted" | cut -d' ' -f2-)
plant_record "$scratch/planted" "$line" "${payload% *}"
xz -c "$scratch/planted" >"$folder/widths-10-13.journal.xz"
status=0
VARNOK_DOUBLE_CHECK_SEED=5 "$script" 7 --double-check 100 --jobs 2 >"$out" 2>"$err" || status=$?
expect_status 1 "scripts/frontier 7 --double-check 100 with a wrong record"
grep -q '^## .*tasks of `widths-10-13.journal.xz`, seed 5: A TASK DOES NOT MATCH ITS RECORD$' "$checks" ||
  fail "the failed double-check is not recorded: $(cat "$checks")"
grep -Fq "task $(cut -d' ' -f2 <<<"$payload") ($(cut -d' ' -f3 <<<"$payload"))" "$checks" ||
  fail "the record does not name the wrong task: $(tail -n 5 "$checks")"

# To the bound: base 3 has widths 1 to 7.
step 3 4
step 3 7
[ "$(head -n 1 "$VARNOK_CAMPAIGNS/base3/README.md")" = \
  "# Base 3: complete: every width to the bound, 7, is searched" ] ||
  fail "a frontier at its bound: $(head -n 1 "$VARNOK_CAMPAIGNS/base3/README.md")"
"$cli" --all --base 3 >"$scratch/base3" 2>/dev/null
expect_file "$VARNOK_CAMPAIGNS/base3/numbers.txt" "$scratch/base3" "base 3 in two steps"

# A stop: SIGTERM to the script reaches the campaign runner, whose threads
# run at the lowest priority in a session of their own and keep the journal;
# the range is stored as under way, its time logged, the runner ends, and
# --next runs it on.
start_marked "$script" 12 --to 45 --jobs 2
until grep -q ' task ' "$VARNOK_CAMPAIGNS/base12/work/widths-1-45.journal" 2>/dev/null; do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
expect_runner_at_lowest_priority " frontier 12 " "scripts/frontier 12 --to 45"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
expect_status 143 "scripts/frontier 12 --to 45, stopped by SIGTERM"
expect_one_line "$err" "^frontier: stopped by SIGTERM; the journal of the run is stored as under way$" \
  "scripts/frontier 12 --to 45, stopped by SIGTERM"
wait_for 60 test -z "$(campaign_processes)" || fail "the run of base 12 did not stop"
[ -f "$VARNOK_CAMPAIGNS/base12/under-way-widths-1-45.journal.xz" ] ||
  fail "the stopped range is not stored as under way: $(ls "$VARNOK_CAMPAIGNS/base12")"
[ "$(tail -n 1 "$VARNOK_CAMPAIGNS/base12/processor-time.tsv" | cut -f3,4)" = "1-45	143" ] ||
  fail "the stopped run is not logged: $(cat "$VARNOK_CAMPAIGNS/base12/processor-time.tsv")"
step 12 --next
awk -F'\t' 'NR == 3 && $3 == "1-45" && $4 == 0 && $6 + $7 > 0.1 { found = 1 } END { exit !found }' \
  "$VARNOK_CAMPAIGNS/base12/processor-time.tsv" ||
  fail "the run of base 12 to width 45 logged no processor time: $(cat "$VARNOK_CAMPAIGNS/base12/processor-time.tsv")"
grep -q "the run of widths 1 to 45 goes on where it stopped" "$out" ||
  fail "--next did not take the stopped run on: $(cat "$out")"
[ ! -f "$VARNOK_CAMPAIGNS/base12/under-way-widths-1-45.journal.xz" ] &&
  [ -f "$VARNOK_CAMPAIGNS/base12/widths-1-45.journal.xz" ] ||
  fail "the range run on is not stored whole: $(ls "$VARNOK_CAMPAIGNS/base12")"
"$cli" --all --base 12 --max-width 45 >"$scratch/base12" 2>/dev/null
expect_file "$VARNOK_CAMPAIGNS/base12/numbers.txt" "$scratch/base12" "base 12 to 45, stopped and run on"

# --widen takes the frontier with the least processor time one width further
# at a time while any is below the budget (here 18 seconds): base 7 to its
# bound, whose whole search takes far less; not base 3, already at its bound,
# nor base 12, given a run of an hour here.
printf '2027-01-01T00:00:00Z\tvm\t46-46\t143\t3600\t3600\t0\n' >>"$VARNOK_CAMPAIGNS/base12/processor-time.tsv"
twelve=$(head -n 1 "$VARNOK_CAMPAIGNS/base12/README.md")
"$script" --widen 0.005 --jobs 2 >"$out" 2>"$err" </dev/null ||
  fail "scripts/frontier --widen: $(cat "$err")"
[ "$(head -n 1 "$folder/README.md")" = "# Base 7: complete: every width to the bound, 35, is searched" ] ||
  fail "--widen did not take base 7 to its bound: $(head -n 1 "$folder/README.md")"
[ "$(head -n 1 "$VARNOK_CAMPAIGNS/base12/README.md")" = "$twelve" ] || fail "--widen took base 12 further"
grep -q "every frontier has had its core-hours" "$out" || fail "--widen did not end when done: $(cat "$out")"
"$cli" --all --base 7 >"$scratch/base7" 2>/dev/null
expect_file "$folder/numbers.txt" "$scratch/base7" "base 7 widened to its bound"

status=0
"$script" 7 --to 99 >/dev/null 2>"$err" || status=$?
expect_status 2 "scripts/frontier 7 --to 99 (the bound is 35)"
status=0
"$script" 40 --store >/dev/null 2>"$err" || status=$?
expect_status 2 "scripts/frontier 40 --store"

finish
