#!/usr/bin/env bash
# A search grows by widths: one to width W, then one of widths W + 1 to W',
# merges to exactly what one search to W' prints, and the second runs only
# tasks of its own widths. A range missing between them is named; an
# extension that does not start where the first search ended leaves a gap.
set -uo pipefail
cli=$1
source "$(dirname "$0")/common.sh"

# The tasks that a journal records, as width:top:next[:third] keys.
recorded_keys() {  # journal
  awk 'NR > 1 && $2 == "task" { print $4 }' "$1"
}

extends() {  # base, W, W'
  local base=$1 narrow=$2 wide=$3 what="base $1: widths 1 to $2, then $(($2 + 1)) to $3"
  "$cli" --all --base "$base" --max-width "$wide" >"$scratch/whole" 2>/dev/null ||
    fail "$what: the whole search did not run"
  "$cli" --all --base "$base" --max-width "$narrow" --journal "$scratch/low" >/dev/null 2>&1 ||
    fail "$what: the first search did not run"
  run_cli --all --base "$base" --min-width $((narrow + 1)) --max-width "$wide" --jobs 2 \
    --shard 1/2 --journal "$scratch/high1"
  expect_status 0 "$what, shard 1/2"
  "$cli" --all --base "$base" --min-width $((narrow + 1)) --max-width "$wide" --shard 2/2 \
    --journal "$scratch/high2" >/dev/null 2>&1 || fail "$what: shard 2/2 did not run"
  grep -q "searched widths $((narrow + 1)) to $wide in" "$err" ||
    fail "$what: the summary does not name the widths searched: $(cat "$err")"
  local narrower
  narrower=$(recorded_keys "$scratch/high1"; recorded_keys "$scratch/high2")
  narrower=$(awk -F: -v first=$((narrow + 1)) '$1 < first' <<<"$narrower")
  [ -z "$narrower" ] || fail "$what: the extension ran tasks of the first search's widths: $narrower"

  run_cli --merge "$scratch/high2" "$scratch/low" "$scratch/high1"
  expect_status 0 "$what: --merge"
  expect_file "$out" "$scratch/whole" "$what: --merge"
  expect_one_line "$err" \
    "searched widths 1 to $wide in .*; the search is complete: widths 1 to $narrow in 1 shard, [0-9]+ tasks, widths $((narrow + 1)) to $wide in 2 shards, [0-9]+ tasks$" \
    "$what: --merge"
  run_cli --merge --summary "$scratch/low" "$scratch/high1" "$scratch/high2"
  grep -qx "searched	$wide" "$out" || fail "$what: --merge --summary does not say searched $wide"

  # The first search alone with the extension's first shard: widths 1 to W
  # whole, the rest not.
  run_cli --merge --summary "$scratch/low" "$scratch/high1"
  grep -qx "searched	$narrow" "$out" || fail "$what: with a shard missing, searched is not $narrow"
  run_cli --merge "$scratch/low" "$scratch/high1"
  expect_status 1 "$what: --merge without shard 2 of the extension"
  expect_one_line "$err" \
    "^varnok-cli: the search is not complete: widths $((narrow + 1)) to $wide: [0-9]+ of [0-9]+ tasks are missing: no journal of shard 2$" \
    "$what: --merge without shard 2 of the extension"

  # An extension from two widths further on leaves a gap of two widths.
  "$cli" --all --base "$base" --min-width $((narrow + 3)) --max-width "$wide" \
    --journal "$scratch/further" >/dev/null 2>&1 || fail "$what: the later extension did not run"
  run_cli --merge "$scratch/low" "$scratch/further"
  expect_status 1 "$what: --merge across a gap"
  expect_one_line "$err" \
    "^varnok-cli: the search is not complete: no journal of widths $((narrow + 1)) to $((narrow + 2))$" \
    "$what: --merge across a gap"
  [ ! -s "$out" ] || fail "$what: --merge across a gap printed numbers"
  rm -f "$scratch"/low "$scratch"/high1 "$scratch"/high2 "$scratch"/further
}

extends 11 25 40
# From base 18 on, the dearest tasks are split; a range's list is its own.
extends 18 10 16

finish
