#!/usr/bin/env bash
# GNU parallel runs the N shards of a search, each with its journal; their
# merge prints exactly what the single run prints, and says the search is
# complete. A shard missing exits 1 naming it; a journal of another search
# exits 2. --summary tells the same in its fixed form, complete or not, with
# the work done and left.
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

# Journals compressed with xz, as campaigns store them, merge as they are
# (one of them two streams in a row); a damaged one is refused in one line.
packed=()
for journal in "${journals[@]}"; do
  xz -c "$journal" >"$journal.xz"
  packed+=("$journal.xz")
done
{ head -n 1 "${journals[0]}" | xz -c; tail -n +2 "${journals[0]}" | xz -c; } >"${packed[0]}"
run_cli --merge "${packed[@]}"
expect_status 0 "varnok-cli --merge of $shards shards compressed"
expect_file "$out" "$scratch/whole" "varnok-cli --merge of $shards shards compressed"
head -c 200 "${packed[1]}" >"$scratch/damaged.xz"
run_cli --merge "${packed[0]}" "$scratch/damaged.xz"
expect_status 2 "varnok-cli --merge of a damaged xz file"
expect_one_line "$err" "^varnok-cli: $scratch/damaged.xz is refused: a damaged xz file$" \
  "varnok-cli --merge of a damaged xz file"

# A journal given twice is the same shard twice, agreeing: still complete.
run_cli --merge "${journals[@]}" "${journals[0]}"
expect_status 0 "varnok-cli --merge with a shard twice"
expect_file "$out" "$scratch/whole" "varnok-cli --merge with a shard twice"

# The state for scripts: complete, then without shard 3 and with shard 2 cut
# short. The tasks missing are those of the records left out, the widest
# width whole is the one below the narrowest of them, the numbers so far are
# those of the tasks recorded, and the work done is the choices their walks
# made; some work is left exactly when tasks are.
last_width=$(sed -nE '1s/.* widths=1-([0-9]+) .*/\1/p' "$scratch/shard1")
records() {  # journal: its task records, one a line
  tail -n +2 "$1"
}
choices_of() {  # journal...: the choices of their tasks' walks
  for journal in "$@"; do records "$journal"; done | grep -o ' walk=[0-9]*:[0-9]*' | cut -d: -f2 |
    awk '{ sum += $1 } END { print sum + 0 }'
}
expect_summary() {  # what, done, searched, shard lines, numbers file, journal...
  local what=$1 done_tasks=$2 searched=$3 shard_lines=$4 numbers=$5 work_done work_left
  shift 5
  run_cli --merge --summary "$@"
  expect_status 0 "varnok-cli --merge --summary $what"
  [ ! -s "$err" ] || fail "varnok-cli --merge --summary $what wrote to stderr: $(cat "$err")"
  {
    printf 'tasks\t%s\ndone\t%s\nshards\t%s\nfirst\t1\nwidths\t%s\nsearched\t%s\nbound\t%s\nrange\t1\t%s\t%s\n' \
      "$tasks" "$done_tasks" "$shards" "$last_width" "$searched" "$last_width" "$last_width" "$shards"
    [ -z "$shard_lines" ] || printf '%s\n' "$shard_lines"
    sed 's/^/number\t/' "$numbers"
  } >"$scratch/expected_summary"
  grep -v '^work' "$out" >"$scratch/summary_but_work"
  expect_file "$scratch/summary_but_work" "$scratch/expected_summary" "varnok-cli --merge --summary $what"
  [ "$(tail -n 1 "$out" | cut -f1)" = work ] ||
    fail "varnok-cli --merge --summary $what does not end with the work: $(tail -n 1 "$out")"
  IFS=$'\t' read -r _ work_done work_left < <(tail -n 1 "$out")
  awk -v done="$work_done" -v left="$work_left" -v choices="$(choices_of "$@")" \
    -v missing=$((tasks - done_tasks)) 'BEGIN { exit !(done == choices && (left > 0) == (missing > 0)) }' ||
    fail "varnok-cli --merge --summary $what: work $work_done done and $work_left left," \
      "for $(choices_of "$@") choices recorded and $((tasks - done_tasks)) tasks missing"
}
expect_summary "of $shards shards" "$tasks" "$last_width" "" "$scratch/whole" "${journals[@]}"

head -n 4 "${journals[1]}" >"$scratch/shard2_begun"
partial=("${journals[0]}" "$scratch/shard2_begun" "${journals[@]:3}")
left_out=$( (records "${journals[1]}" | tail -n +4; records "${journals[2]}") | cut -d' ' -f4)
narrowest=$(cut -d: -f1 <<<"$left_out" | sort -n | head -n 1)
printf 'shard\t2\t%s\nshard\t3\t%s\n' "$(records "${journals[1]}" | tail -n +4 | wc -l)" \
  "$(records "${journals[2]}" | wc -l)" >"$scratch/shard_lines"
for journal in "${partial[@]}"; do records "$journal"; done | cut -d' ' -f5- | tr ' ' '\n' |
  sed '/^$/d; /^walk=/d' | sort -n >"$scratch/numbers_so_far"
expect_summary "without shard 3, shard 2 begun" "$((tasks - $(wc -l <<<"$left_out")))" \
  "$((narrowest - 1))" "$(cat "$scratch/shard_lines")" "$scratch/numbers_so_far" "${partial[@]}"
run_cli --merge "${partial[@]}"
expect_one_line "$err" \
  "^varnok-cli: the search is not complete: $(wc -l <<<"$left_out") of $tasks tasks are missing: no journal of shard 3; shard 2 lacks" \
  "varnok-cli --merge without shard 3, shard 2 begun"

unset 'journals[2]'
run_cli --merge "${journals[@]}"
expect_status 1 "varnok-cli --merge without shard 3"
expect_one_line "$err" \
  "^varnok-cli: the search is not complete: [0-9]+ of $tasks tasks are missing: no journal of shard 3$" \
  "varnok-cli --merge without shard 3"
[ ! -s "$out" ] || fail "varnok-cli --merge printed numbers of an incomplete search"

"$cli" --all --base 6 --max-width 9 --shard 3/"$shards" --journal "$scratch/other" \
  >/dev/null 2>&1 </dev/null
for summary in "" --summary; do
  run_cli --merge $summary "${journals[@]}" "$scratch/other"
  expect_status 2 "varnok-cli --merge $summary with a journal of another search"
  expect_one_line "$err" "^varnok-cli: .*other and .* are journals of different searches" \
    "varnok-cli --merge $summary with a journal of another search"
  [ ! -s "$out" ] || fail "varnok-cli --merge $summary printed from a journal of another search"
done
finish
