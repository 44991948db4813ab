#!/usr/bin/env bash
# A journalled --all run stopped by SIGINT exits 130 with its journal valid;
# started again with the same journal it runs only the tasks left and prints
# exactly what one uninterrupted run prints. A torn last record is run again.
# A journal that cannot be written stops the run with exit status 1. A journal
# of another search, a damaged journal and a file that is not a journal are
# refused with exit status 2 and left unchanged.
# usage: journal_resume.sh VARNOK_CLI SEARCH_ARGUMENT...
set -u
cli=$1
shift
search=(--all "$@")
source "$(dirname "$0")/common.sh"
journal="$scratch/journal"

run_cli "${search[@]}"
expect_status 0 "varnok-cli ${search[*]}"
cp "$out" "$scratch/whole"

# Stops the journalled run once its journal has the given number of lines.
start_cli "${search[@]}" --jobs 1 --journal "$journal"
has_records() {  # count
  [ -f "$journal" ] && [ "$(wc -l <"$journal")" -gt "$1" ]
}
interrupt_when "$pid" has_records 12
expect_status 130 "varnok-cli ${search[*]} --journal, then SIGINT"
recorded=$(wc -l <"$journal")

run_cli "${search[@]}" --journal "$journal"
expect_status 0 "varnok-cli ${search[*]} --journal, started again"
expect_file "$out" "$scratch/whole" "varnok-cli ${search[*]} --journal, started again"
grep -Eq "; $((recorded - 1)) of [0-9]+ tasks from the journal$" "$err" ||
  fail "the run started again did not take the $((recorded - 1)) tasks of the journal: $(cat "$err")"
lines=$(wc -l <"$journal")

# A crash in mid-write leaves the last record cut short.
last=$(tail -n 1 "$journal")
head -n -1 "$journal" >"$scratch/torn"
printf '%s' "${last:0:$((${#last} / 2))}" >>"$scratch/torn"
run_cli "${search[@]}" --journal "$scratch/torn"
expect_status 0 "varnok-cli ${search[*]} with a torn last record"
expect_file "$out" "$scratch/whole" "varnok-cli ${search[*]} with a torn last record"
[ "$(wc -l <"$scratch/torn")" -eq "$lines" ] || fail "the torn record's task was not recorded again"
grep -Eq "; $((lines - 2)) of [0-9]+ tasks from the journal$" "$err" ||
  fail "the torn record was not ignored: $(cat "$err")"

# A journal that cannot be written stops the search with exit status 1 (here
# the file size limit, its signal ignored, makes the write fail); what it
# holds is good for the next run.
narrow=("${search[@]}" --max-width 20)
run_cli "${narrow[@]}"
cp "$out" "$scratch/narrow"
status=0
(trap '' XFSZ && ulimit -f 1 && exec "$cli" "${narrow[@]}" --journal "$scratch/full" \
  >"$out" 2>"$err" </dev/null) || status=$?
expect_status 1 "varnok-cli ${narrow[*]} --journal, the file full"
tail -n 1 "$err" | grep -q "^varnok-cli: $scratch/full: cannot write the journal: .*; the search stopped$" ||
  fail "no message for the journal that cannot be written: $(cat "$err")"
run_cli "${narrow[@]}" --journal "$scratch/full"
expect_status 0 "varnok-cli ${narrow[*]} --journal, after the file was full"
expect_file "$out" "$scratch/narrow" "varnok-cli ${narrow[*]} --journal, after the file was full"

# Refused and unchanged: exit 2 and one line naming the file.
expect_refused() {  # file, message regex, argument...
  local file=$1 message=$2
  shift 2
  cp "$file" "$scratch/before"
  run_cli "$@" --journal "$file"
  expect_status 2 "varnok-cli $* --journal $(basename "$file")"
  expect_one_line "$err" "^varnok-cli: $file$message" "varnok-cli $* --journal"
  cmp -s "$file" "$scratch/before" || fail "varnok-cli $* changed $(basename "$file")"
  [ ! -s "$out" ] || fail "varnok-cli $* printed numbers with a refused journal"
}
expect_refused "$journal" " is the journal of another search \(.*\); it is left as it is$" \
  "${search[@]}" --max-width 5
expect_refused "$journal" " is the journal of another search \(.*\); it is left as it is$" \
  "${search[@]}" --shard 1/2
printf 'numbers\n1\n2\n' >"$scratch/text"
expect_refused "$scratch/text" " is not a journal; it is left as it is$" "${search[@]}"
sed '3s/^./x/' "$journal" >"$scratch/damaged"
expect_refused "$scratch/damaged" ": the record on line 3 is damaged; it is left as it is$" \
  "${search[@]}"
finish
