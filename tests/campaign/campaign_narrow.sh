#!/usr/bin/env bash
# Journals of fewer widths than the campaign's search (here 1 to 40 of base
# 12's 78), every task of theirs done, are refused with one line and status 2,
# and no list or README is written: the campaign is not complete. The same
# journals are the whole search of a campaign begun with --max-width 40,
# which is then complete to width 40, and never called complete.
# usage: campaign_narrow.sh SCRIPT VARNOK_CLI
set -u
script=$1 cli=$2
source "$(dirname "$0")/../cli/common.sh"
export VARNOK_CAMPAIGNS=$scratch/campaigns VARNOK_CLI=$cli VARNOK_CHECK=/bin/true
folder=$VARNOK_CAMPAIGNS/base12

"$script" 12 --shards 4 --sync >/dev/null 2>"$err" </dev/null || fail "no campaign made: $(cat "$err")"
for k in 1 2 3 4; do
  "$cli" --all --base 12 --max-width 40 --jobs 1 --shard "$k/4" --journal "$scratch/part$k.journal" \
    >/dev/null 2>&1 || fail "shard $k/4 of base 12 to width 40 did not run"
  xz -c "$scratch/part$k.journal" >"$folder/part$k.journal.xz"
done
status=0
"$script" 12 --sync >"$out" 2>"$err" </dev/null || status=$?
expect_status 2 "scripts/campaign 12 --sync with journals of widths 1 to 40"
expect_one_line "$err" "^campaign: the journals of base12 are of widths 1 to 40, not the campaign's 1 to 78$" \
  "scripts/campaign 12 --sync with journals of widths 1 to 40"
[ ! -f "$folder/numbers.txt" ] && [ ! -f "$folder/README.md" ] ||
  fail "a campaign of narrower journals wrote its list or README: $(ls "$folder")"

export VARNOK_CAMPAIGNS=$scratch/narrow
folder=$VARNOK_CAMPAIGNS/base12
"$script" 12 --shards 4 --max-width 40 --sync >/dev/null 2>"$err" </dev/null ||
  fail "no campaign of widths 1 to 40 made: $(cat "$err")"
grep -qx 'widths=1-40' "$folder/campaign.conf" || fail "the conf: $(cat "$folder/campaign.conf")"
for k in 1 2 3 4; do xz -c "$scratch/part$k.journal" >"$folder/part$k.journal.xz"; done
status=0
"$script" 12 --sync >"$out" 2>"$err" </dev/null || status=$?
expect_status 0 "scripts/campaign 12 --sync of a campaign of widths 1 to 40"
grep -q "^campaign base12 is complete to width 40 of the bound 78: [0-9]* numbers, each checked; " "$out" ||
  fail "the finish of a campaign of widths 1 to 40: $(cat "$out")"
[ "$(head -n 1 "$folder/README.md")" = "# Campaign base12: complete to width 40 of the bound 78" ] ||
  fail "the README of a campaign of widths 1 to 40: $(head -n 3 "$folder/README.md")"
"$cli" --all --base 12 --max-width 40 --jobs 2 2>/dev/null >"$scratch/to40"
expect_file "$folder/numbers.txt" "$scratch/to40" "the list of a campaign of widths 1 to 40"
"$script" 12 --status >"$out" 2>"$err" </dev/null || fail "--status: $(cat "$err")"
grep -qx "numbers found: $(wc -l <"$scratch/to40"), every one of widths 1 to 40 (of the bound 78)" "$out" ||
  fail "the status of a campaign of widths 1 to 40: $(cat "$out")"
# A base's frontier keeps its folder: no campaign is begun in it.
mkdir -p "$VARNOK_CAMPAIGNS/base13"
touch "$VARNOK_CAMPAIGNS/base13/widths-1-20.journal.xz"
status=0
"$script" 13 --shards 4 --max-width 30 --sync >"$out" 2>"$err" </dev/null || status=$?
expect_status 2 "scripts/campaign 13 in the folder of a frontier"
expect_one_line "$err" "^campaign: $VARNOK_CAMPAIGNS/base13 holds a frontier \\(scripts/frontier\\): no campaign is begun in its folder$" \
  "scripts/campaign 13 in the folder of a frontier"
[ ! -f "$VARNOK_CAMPAIGNS/base13/campaign.conf" ] || fail "a campaign was begun in a frontier's folder"
for asked in "41:searches widths 1 to 40, not 1 to 41" "78:searches widths 1 to 40, not 1 to 78" \
  "79:has no width 79: its bound is 78"; do
  status=0
  "$script" 12 --max-width "${asked%%:*}" --status >"$out" 2>"$err" </dev/null || status=$?
  expect_status 2 "scripts/campaign 12 --max-width ${asked%%:*}"
  expect_one_line "$err" "^campaign: .*${asked#*:}$" "scripts/campaign 12 --max-width ${asked%%:*}"
done
finish
