#!/usr/bin/env bash
# Journals of fewer widths than the campaign's search (here 1 to 40 of base
# 12's 78), every task of theirs done, are refused with one line and status 2,
# and no list or README is written: the campaign is not complete.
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
finish
