#!/usr/bin/env bash
# GNU parallel runs the N shards of a search, each with its journal; their
# merge prints exactly what the single run prints, and says the search is
# complete. A shard missing exits 1 naming it; a journal of another search
# exits 2.
# usage: shards_merge.sh VARNOK_CLI SHARDS SEARCH_ARGUMENT...
set -u
cli=$1 shards=$2
shift 2
search=(--all "$@")
source "$(dirname "$0")/common.sh"
export PARALLEL_HOME="$scratch/parallel"

run_cli "${search[@]}"
expect_status 0 "varnok-cli ${search[*]}"
cp "$out" "$scratch/whole"
whole_summary=$(sed -E 's/ in [0-9.]+ seconds.*//' "$err")

jobs=$(( ($(nproc) + shards - 1) / shards ))
parallel --will-cite --halt now,fail=1 --jobs "$shards" \
  "$cli" "${search[@]}" --jobs "$jobs" --shard {}/"$shards" --journal "$scratch/shard{}" \
  '>' "$scratch/out{}" '2>' /dev/null ::: $(seq "$shards") ||
  fail "parallel: a shard of varnok-cli ${search[*]} failed"

journals=()
for k in $(seq "$shards"); do journals+=("$scratch/shard$k"); done
run_cli --merge "${journals[@]}"
expect_status 0 "varnok-cli --merge of $shards shards"
expect_file "$out" "$scratch/whole" "varnok-cli --merge of $shards shards"
tasks=$(sed -nE '1s/.* tasks=([0-9]+) .*/\1/p' "$scratch/shard1")
expect_one_line "$err" \
  "^$whole_summary in [0-9]+\.[0-9]{2} seconds; the search is complete: $shards shards, $tasks tasks$" \
  "varnok-cli --merge of $shards shards"
sort -n "$scratch"/out* | cmp -s - "$scratch/whole" || fail "the shards' own numbers are not the whole"

# In the search's own digits, as the whole run prints them.
run_cli "${search[@]}" --digits
cp "$out" "$scratch/whole_digits"
run_cli --merge --digits "${journals[@]}"
expect_status 0 "varnok-cli --merge --digits of $shards shards"
expect_file "$out" "$scratch/whole_digits" "varnok-cli --merge --digits of $shards shards"

# A journal given twice is the same shard twice, agreeing: still complete.
run_cli --merge "${journals[@]}" "${journals[0]}"
expect_status 0 "varnok-cli --merge with a shard twice"
expect_file "$out" "$scratch/whole" "varnok-cli --merge with a shard twice"

unset 'journals[2]'
run_cli --merge "${journals[@]}"
expect_status 1 "varnok-cli --merge without shard 3"
expect_one_line "$err" \
  "^varnok-cli: the search is not complete: [0-9]+ of $tasks tasks are missing: no journal of shard 3$" \
  "varnok-cli --merge without shard 3"
[ ! -s "$out" ] || fail "varnok-cli --merge printed numbers of an incomplete search"

"$cli" "${search[@]}" --max-width 3 --shard 3/"$shards" --journal "$scratch/other" \
  >/dev/null 2>&1 </dev/null
run_cli --merge "${journals[@]}" "$scratch/other"
expect_status 2 "varnok-cli --merge with a journal of another search"
expect_one_line "$err" "^varnok-cli: .*other and .* are journals of different searches" \
  "varnok-cli --merge with a journal of another search"
finish
