#!/usr/bin/env bash
# varnok-cli --double-check walks a seeded sample of the recorded tasks
# again and compares each with its record: a record with a number taken out,
# or with another count of its walk, its checksum remade, is named with its
# shard and the check exits 1; the right journals pass; records of format 2
# are compared by their numbers alone.
# usage: double_check.sh VARNOK_CLI FIXTURES
set -u
cli=$1
format2=$2/format2
source "$(dirname "$0")/common.sh"

journals=()
for shard in 1 2 3; do
  journals+=("$scratch/shard$shard.journal")
  run_cli --all --base 9 --shard "$shard/3" --jobs 2 --journal "$scratch/shard$shard.journal"
done
tasks=$(($(cat "${journals[@]}" | wc -l) - 3))

# A right campaign passes, every task compared by its fingerprint too.
run_cli --double-check 100000 --seed 7 --jobs 2 "${journals[@]}"
expect_status 0 "the double-check of right journals"
cat >"$scratch/expected" <<END
double-check of base 9, power = width, widths 1 to 52: $tasks of $tasks recorded tasks, seed 7
$tasks tasks walked again match their records, $tasks of them by the fingerprint of their walk too
END
expect_file "$out" "$scratch/expected" "the double-check of right journals"

# Without --seed one is drawn and printed; given again, it draws the same.
run_cli --double-check 5 "${journals[@]}"
expect_status 0 "a double-check without --seed"
seed=$(sed -n '1s/.*, seed \([0-9]*\)$/\1/p' "$out")
[ -n "$seed" ] || fail "no seed printed: $(head -n 1 "$out")"
cp "$out" "$scratch/unseeded"
run_cli --double-check 5 --seed "$seed" "${journals[@]}"
expect_file "$out" "$scratch/unseeded" "the double-check given the seed it printed"

# The record of a task with two numbers, one taken out; and one with another
# count of its walk.
line=$(grep -n ' walk=1:[0-9a-f:]* [0-9]* [0-9]*$' "$scratch/shard2.journal" | head -n 1 | cut -d: -f1)
payload=$(sed -n "${line}p" "$scratch/shard2.journal" | cut -d' ' -f2-)
index=$(cut -d' ' -f2 <<<"$payload")
key=$(cut -d' ' -f3 <<<"$payload")
cp "$scratch/shard2.journal" "$scratch/planted.journal"
plant_record "$scratch/planted.journal" "$line" "${payload% *}"
run_cli --merge "${journals[0]}" "$scratch/planted.journal" "${journals[2]}"
expect_status 0 "the merge of a journal with a number taken out (the merge cannot tell)"
run_cli --double-check 100000 --seed 7 "${journals[0]}" "$scratch/planted.journal" "${journals[2]}"
expect_status 1 "the double-check of a record with a number taken out"
numbers=$(cut -d' ' -f5- <<<"$payload")
grep -Fxq "task $index ($key) of shard 2/3, in $scratch/planted.journal: recorded ${numbers% *}, found $numbers" "$out" ||
  fail "the record with a number taken out is not named: $(cat "$out")"
[ "$(grep -c '^task ' "$out")" -eq 1 ] || fail "more than the planted record named: $(cat "$out")"
tail -n 1 "$out" | grep -Fxq "1 of $tasks tasks walked again do not match their records" ||
  fail "the summary of a double-check that found a wrong record: $(tail -n 1 "$out")"

# The seed decides the draw, all 63 bits of it: drawing half the tasks, some
# of the seeds 1 to 12 draw the planted record and some do not, and a seed
# with a bit above the low 32 set draws otherwise than the seed without it.
catches=
high_catches=
for seed in $(seq 12); do
  for bits in "$seed" "$((seed + (1 << 40)))"; do
    status=0
    "$cli" --double-check "$((tasks / 2))" --seed "$bits" --jobs 2 "${journals[0]}" \
      "$scratch/planted.journal" "${journals[2]}" >/dev/null 2>&1 || status=$?
    [ "$status" -le 1 ] || fail "the double-check with seed $bits ended with status $status"
    if [ "$bits" = "$seed" ]; then catches+=$status; else high_catches+=$status; fi
  done
done
[[ $catches == *0* && $catches == *1* ]] || fail "seeds 1 to 12 all draw alike: $catches"
[ "$catches" != "$high_catches" ] || fail "the seeds' bits above 32 change no draw: $catches"

# walk=1:C:L:K:D: C choices, L leaves, K of them compared, their digest D.
walk=$(grep -o 'walk=1:[0-9a-f:]*' <<<"$payload")
IFS=: read -r _ count leaves compared digest <<<"$walk"
[ -n "$digest" ] || fail "no last steps in the fingerprint $walk"
# A record whose walk made another count of choices, and one whose last
# steps differ alone, as a fault after the walk's last choice makes them.
for planted in "walk=1:$((count + 1)):$leaves:$compared:$digest" \
  "walk=1:$count:$leaves:$compared:$(printf '%x' $((0x$digest ^ 1)))"; do
  cp "$scratch/shard2.journal" "$scratch/counted.journal"
  plant_record "$scratch/counted.journal" "$line" "${payload/$walk/$planted}"
  run_cli --double-check 100000 --seed 7 "${journals[0]}" "$scratch/counted.journal" "${journals[2]}"
  expect_status 1 "the double-check of a record of $planted"
  grep -Fxq "task $index ($key) of shard 2/3, in $scratch/counted.journal: recorded $planted, found $walk" "$out" ||
    fail "the record of $planted is not named: $(cat "$out")"
done

# A count of another walk version is not compared; the numbers still are.
cp "$scratch/shard2.journal" "$scratch/later.journal"
plant_record "$scratch/later.journal" "$line" "${payload/$walk/walk=2:$((count + 1)):$leaves:$compared:$digest}"
run_cli --double-check 100000 --seed 7 "${journals[0]}" "$scratch/later.journal" "${journals[2]}"
expect_status 0 "the double-check of a record of another walk version"
tail -n 1 "$out" | grep -Fxq "$tasks tasks walked again match their records, $((tasks - 1)) of them by the fingerprint of their walk too" ||
  fail "a record of another walk version compared by its count: $(tail -n 1 "$out")"

# Format 2 has no fingerprints: its records are compared by their numbers,
# beside the records of format 4 of a campaign that went on with this version.
run_cli --all --base 4 --shard 2/2 --jobs 1 --journal "$scratch/base4-shard2.journal"
run_cli --double-check 1000 --seed 3 "$format2/base4-shard1of2.journal" "$scratch/base4-shard2.journal"
expect_status 0 "the double-check of journals of formats 2 and 4"
format4=$(($(wc -l <"$scratch/base4-shard2.journal") - 1))
tail -n 1 "$out" | grep -Eq " of them by the fingerprint of their walk too$" &&
  tail -n 1 "$out" | grep -Fq ", $format4 of them" ||
  fail "the double-check of formats 2 and 4: $(tail -n 1 "$out")"
old="$scratch/base4-shard1of2.journal"
cp "$format2/base4-shard1of2.journal" "$old"
line=$(grep -n ' [0-9]*$' "$old" | sed -n 2p | cut -d: -f1)
payload=$(sed -n "${line}p" "$old" | cut -d' ' -f2-)
plant_record "$old" "$line" "$(cut -d' ' -f1-3 <<<"$payload")"
run_cli --double-check 1000 --seed 3 "$old"
expect_status 1 "the double-check of a record of format 2 with its number taken out"
grep -q "^task $(cut -d' ' -f2 <<<"$payload") ($(cut -d' ' -f3 <<<"$payload")) of shard 1/2, in $old: recorded no number, found " "$out" ||
  fail "the record of format 2 with its number taken out is not named: $(cat "$out")"

# Ctrl-C stops a double-check: it says how far it came and ends by the signal.
rm -f "$out"  # the first line of this run, not of the last
start_cli --double-check 77 --seed 1 --jobs 2 "$2/format1/base16-shard7of256.journal"
interrupt_when "$pid" test -s "$out"
expect_status 130 "a double-check, then SIGINT"
tail -n 1 "$out" | grep -Eq "^stopped after [0-9]+ of 77 tasks$" ||
  fail "a stopped double-check does not say so: $(cat "$out")"

# Journals that are not of one search are refused, as the merge refuses them.
run_cli --double-check 3 "${journals[0]}" "$scratch/base4-shard2.journal"
expect_status 2 "the double-check of journals of two searches"
expect_one_line "$err" "are journals of different searches" "the double-check of two searches"
run_cli --double-check 3 "$scratch/missing.journal"
expect_status 1 "the double-check of a journal that is not there"
finish
