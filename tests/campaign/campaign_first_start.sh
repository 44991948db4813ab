#!/usr/bin/env bash
# Two first starts of one campaign at the same moment, asking for other cuts
# (scripts/campaign 12 --shards 8 and --shards 4): every time one begins the
# campaign and the other is refused in one line with status 2, and
# campaign.conf is the first one's, whole.
# usage: campaign_first_start.sh CAMPAIGN_SCRIPT VARNOK_CLI
set -u
script=$1 cli=$2
source "$(dirname "$0")/../cli/common.sh"
export VARNOK_CLI="$cli" VARNOK_CHECK=/bin/true

for trial in $(seq 8); do
  export VARNOK_CAMPAIGNS=$scratch/trial$trial
  "$script" 12 --shards 8 --sync >"$scratch/eight.out" 2>"$scratch/eight.err" </dev/null &
  eight=$!
  "$script" 12 --shards 4 --sync >"$scratch/four.out" 2>"$scratch/four.err" </dev/null &
  four=$!
  eight_status=0 four_status=0
  wait "$eight" || eight_status=$?
  wait "$four" || four_status=$?
  conf=$VARNOK_CAMPAIGNS/base12/campaign.conf
  shards=$(sed -n 's/^shards=//p' "$conf")
  case "$eight_status $four_status $shards" in
    "0 2 8") expect_one_line "$scratch/four.err" "the campaign base12 has 8 shards, not 4$" "trial $trial" ;;
    "2 0 4") expect_one_line "$scratch/eight.err" "the campaign base12 has 4 shards, not 8$" "trial $trial" ;;
    *) fail "trial $trial: statuses $eight_status and $four_status, campaign.conf of $shards shards: $(cat "$scratch/eight.err" "$scratch/four.err")" ;;
  esac
  [ "$(grep -c '^base=12$' "$conf")" -eq 1 ] && [ "$(ls "$VARNOK_CAMPAIGNS/base12" | grep -c '^campaign\.conf')" -eq 1 ] ||
    fail "trial $trial: campaign.conf is not whole and alone: $(ls "$VARNOK_CAMPAIGNS/base12")"
done
finish
