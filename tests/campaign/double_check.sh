#!/usr/bin/env bash
# scripts/campaign B --double-check N walks N stored tasks again (the
# campaign runner, at the lowest priority in a session of its own, as its
# shards run: campaign_ends.sh looks at that), and appends the record of each
# check to the campaign's double-checks.md, linked from its README: a complete
# campaign's README gets the link once, and a campaign still running, which
# has no README yet, keeps its records for the README written at its end. A
# stored record with a number taken out, its checksum remade, is found: exit
# 1, the task named in the record; a check that fails of itself (a stored
# journal damaged) is not recorded as one that found a mismatch.
# usage: double_check.sh CAMPAIGN_SCRIPT VARNOK_CLI DIGIT_POWER_CHECK BASE
set -u
script=$1 cli=$2 check=$3 base=$4
source "$(dirname "$0")/../cli/common.sh"
export VARNOK_CAMPAIGNS="$scratch/campaigns" VARNOK_CLI="$cli" VARNOK_CHECK="$check"
export VARNOK_DOUBLE_CHECK_SEED=5 VARNOK_CAMPAIGN_STORE_SECONDS=1
folder=$VARNOK_CAMPAIGNS/base$base
checks=$folder/double-checks.md

run_campaign() {  # argument...
  status=0
  "$script" "$base" "$@" >"$out" 2>"$err" </dev/null || status=$?
}

# A campaign begun elsewhere: one shard's journal stored, no README yet.
mkdir -p "$folder"
printf 'base=%s\npower=width\nshards=3\n' "$base" >"$folder/campaign.conf"
"$cli" --all --base "$base" --jobs 1 --shard 1/3 --journal "$scratch/part1.journal" >/dev/null 2>&1
xz -c "$scratch/part1.journal" >"$folder/part1.journal.xz"
run_campaign --double-check 10 --cores 2
expect_status 0 "the double-check of a campaign begun"
[ ! -f "$folder/README.md" ] || fail "the double-check of a campaign begun wrote a README"
grep -Eq "^## [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2} UTC: 10 tasks, seed 5, every task matches its record$" "$checks" ||
  fail "no record of the double-check: $(cat "$checks" 2>&1)"
grep -Fq -- "- program: varnok-campaign $("$cli" --version | cut -d' ' -f2), commit " "$checks" ||
  fail "the record names no program: $(cat "$checks")"
grep -Eq -- "^- machine: .+, 2 threads at nice 19, [0-9]+\.[0-9] core-minutes$" "$checks" ||
  fail "the record does not tell the machine and threads: $(cat "$checks")"
grep -Fxq "double-check of base $base, power = width, widths 1 to $(head -n 1 "$scratch/part1.journal" |
  sed -E 's/.* widths=1-([0-9]+) .*/\1/'): 10 of $(($(wc -l <"$scratch/part1.journal") - 1)) recorded tasks, seed 5" "$checks" ||
  fail "the record lacks the program's report: $(cat "$checks")"

# Complete, its README links to the records; a later check adds its record and
# no second link.
run_campaign --cores 2
expect_status 0 "the campaign run to its end"
run_campaign --double-check 10 --cores 1
expect_status 0 "the double-check of the complete campaign"
grep -Eq -- "^- machine: .+, 1 thread at nice 19, " "$checks" ||
  fail "the record of a check on one thread: $(cat "$checks")"
[ "$(grep -c '^## .*: 10 tasks, seed 5, every task matches its record$' "$checks")" -eq 2 ] ||
  fail "the second double-check is not recorded beside the first: $(cat "$checks")"
[ "$(grep -cF '(double-checks.md)' "$folder/README.md")" -eq 1 ] ||
  fail "the README does not link to the double-checks once: $(cat "$folder/README.md")"

# A stored record with a number taken out.
xz -dc "$folder/part2.journal.xz" >"$scratch/part2.journal"
line=$(grep -n ' walk=[0-9a-f:]* [0-9]*$' "$scratch/part2.journal" | head -n 1 | cut -d: -f1)
payload=$(sed -n "${line}p" "$scratch/part2.journal" | cut -d' ' -f2-)
plant_record "$scratch/part2.journal" "$line" "${payload% *}"
xz -c "$scratch/part2.journal" >"$folder/part2.journal.xz"
run_campaign --double-check 100000 --cores 2
expect_status 1 "the double-check of a campaign with a wrong record"
grep -q "^## .*: 100000 tasks, seed 5, A TASK DOES NOT MATCH ITS RECORD$" "$checks" ||
  fail "the failed double-check is not recorded: $(cat "$checks")"
grep -Fq "task $(cut -d' ' -f2 <<<"$payload") ($(cut -d' ' -f3 <<<"$payload")) of shard 2/3, in part2.journal: recorded" "$checks" ||
  fail "the record does not name the wrong task: $(cat "$checks")"

# A double-check that fails of itself (here: a stored journal cut short, that
# cannot be unpacked) is no mismatch: one line, exit 1, and no record that a
# task does not match.
cp "$checks" "$scratch/checks-before"
cp "$folder/part1.journal.xz" "$scratch/part1.stored"
head -c 200 "$scratch/part1.stored" >"$folder/part1.journal.xz"
run_campaign --double-check 10 --cores 1
expect_status 1 "a double-check whose journals cannot be read"
expect_one_line "$err" "^campaign: the double-check failed: $folder/part1.journal.xz is refused: " \
  "a double-check whose journals cannot be read"
expect_file "$checks" "$scratch/checks-before" "a double-check that failed of itself"
cp "$scratch/part1.stored" "$folder/part1.journal.xz"

run_campaign --double-check 0
expect_status 2 "scripts/campaign --double-check 0"
finish
