#!/usr/bin/env bash
# Journals that versions 1.0 and 1.1 wrote in journal formats 1 to 3 resume
# and merge as they are. A torn last record is cut off at the first resume,
# so that a second resume and the merge read the journal cleanly; the records
# added keep the journal's own format: no program word in format 1, no
# fingerprint before format 3, no last steps before format 4, so that the
# versions that began them still read them.
# usage: journal_versions.sh VARNOK_CLI FIXTURES
set -u
cli=$1
fixtures=$2/format1
source "$(dirname "$0")/common.sh"
search=(--all --base 4 --jobs 2)

run_cli "${search[@]}"
cp "$out" "$scratch/whole"
run_cli "${search[@]}" --shard 1/2
cp "$out" "$scratch/shard1"

# Shard 1 as a kill left it: 40 whole records and half of the next.
journal="$scratch/shard1.journal"
head -n 41 "$fixtures/base4-shard1of2.journal" >"$journal"
next=$(sed -n 42p "$fixtures/base4-shard1of2.journal")
printf '%s' "${next:0:12}" >>"$journal"
for attempt in first second; do
  run_cli "${search[@]}" --shard 1/2 --journal "$journal"
  expect_status 0 "the $attempt resume of a torn journal of format 1"
  expect_file "$out" "$scratch/shard1" "the $attempt resume of a torn journal of format 1"
done
head -n 1 "$journal" | cmp -s - <(head -n 1 "$fixtures/base4-shard1of2.journal") ||
  fail "the resume changed the first record"
head -n 41 "$journal" | cmp -s - <(head -n 41 "$fixtures/base4-shard1of2.journal") ||
  fail "the resume changed the whole records"
! grep -q 'program=' <(tail -n +2 "$journal") || fail "a record of format 2 in a journal of format 1"

run_cli --merge "$journal" "$fixtures/base4-shard2of2.journal"
expect_status 0 "varnok-cli --merge of a resumed journal of format 1 and another"
expect_file "$out" "$scratch/whole" "varnok-cli --merge of journals of format 1"

# A shard's journal of format 2 or 3 that a kill cut short is taken up: the
# tasks it lacks are added in its format (format 2: no fingerprint; format 3:
# a fingerprint without last steps), and it merges with a journal of the
# other shard that this version wrote in its own format, as a campaign that
# goes on with a newer program has them.
run_cli "${search[@]}" --shard 2/2 --journal "$scratch/format4.journal"
grep -q '^[0-9a-f]\{8\} varnok-journal format=4 ' "$scratch/format4.journal" ||
  fail "a new journal is not of format 4: $(head -n 1 "$scratch/format4.journal")"
[ "$(grep -c ' walk=1:[0-9]*:[0-9]*:[0-9]*:[0-9a-f]*\( \|$\)' "$scratch/format4.journal")" -eq \
  "$(($(wc -l <"$scratch/format4.journal") - 1))" ] ||
  fail "a task record of format 4 without its fingerprint and last steps"
for format in 2 3; do
  given=$2/format$format/base4-shard1of2.journal
  journal="$scratch/format$format.journal"
  head -n 41 "$given" >"$journal"
  run_cli "${search[@]}" --shard 1/2 --journal "$journal"
  expect_status 0 "the resume of a journal of format $format"
  expect_file "$out" "$scratch/shard1" "the resume of a journal of format $format"
  head -n 41 "$journal" | cmp -s - <(head -n 41 "$given") ||
    fail "the resume changed the whole records of a journal of format $format"
  [ "$(wc -l <"$journal")" -eq "$(wc -l <"$given")" ] ||
    fail "the resumed journal of format $format does not hold every task of its shard once"
  too_new=$([ "$format" = 2 ] && echo ' walk=' || echo ' walk=[0-9]*:[0-9]*:')
  ! grep -q "$too_new" "$journal" || fail "a record of a later format in a journal of format $format"
  for other in "$2/format$format/base4-shard2of2.journal" "$scratch/format4.journal"; do
    run_cli --merge "$journal" "$other"
    expect_status 0 "varnok-cli --merge of a resumed journal of format $format and $other"
    expect_file "$out" "$scratch/whole" "varnok-cli --merge of a resumed journal of format $format and $other"
  done
done

# The journal of a long search that version 1.0 began goes on.
cp "$fixtures/base16-shard7of256.journal" "$scratch/base16"
start_cli --all --base 16 --shard 7/256 --jobs 1 --journal "$scratch/base16"
has_open() {  # pid, file
  [ "$(find "/proc/$1/fd" -lname "$2" 2>/dev/null | head -n 1)" != "" ]
}
interrupt_when "$pid" has_open "$pid" "$scratch/base16"
expect_status 130 "varnok-cli --all --base 16 with a journal of format 1, then SIGINT"
grep -Eq "; 77 of 127445 tasks from the journal$" "$err" ||
  fail "the journal of format 1 of base 16 was not taken: $(cat "$err")"
finish
