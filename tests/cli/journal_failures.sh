#!/usr/bin/env bash
# A journal or a merge that fails where the same command may succeed later
# (a folder not there yet, a full disk, a journal another run holds, a shard's
# journal not there) exits 1 and leaves no file it made; a file that must
# change first (not a regular file, a first record no run writes) exits 2.
# usage: journal_failures.sh VARNOK_CLI FIXTURES
set -u
cli=$1 fixtures=$2
source "$(dirname "$0")/common.sh"
search=(--all --base 5 --jobs 1)

run_cli "${search[@]}" --journal "$scratch/none/j"
expect_status 1 "varnok-cli --journal in a folder that is not there"
expect_one_line "$err" "^varnok-cli: $scratch/none/j: cannot open the journal: No such file or directory$" \
  "varnok-cli --journal in a folder that is not there"

run_cli "${search[@]}" --journal "$scratch"
expect_status 2 "varnok-cli --journal FOLDER"

# A symbolic link to a journal not there yet makes it where the link points,
# and the run resumes it through the link; a link into a folder that is not
# there is refused as that folder is. Neither may keep the program going:
# timeout ends a run that does.
run_bounded() {
  status=0
  timeout -s KILL 20 "$cli" "$@" >"$out" 2>"$err" </dev/null || status=$?
}
ln -s made "$scratch/link"
run_bounded "${search[@]}" --journal "$scratch/link"
expect_status 0 "varnok-cli --journal LINK to a file not there"
[ -L "$scratch/link" ] && [ -s "$scratch/made" ] ||
  fail "varnok-cli --journal LINK to a file not there: the journal is not where the link points"
run_bounded "${search[@]}" --journal "$scratch/link"
expect_status 0 "varnok-cli --journal LINK, run again"
grep -q ' from the journal$' "$err" || fail "varnok-cli --journal LINK, run again: not resumed"
ln -s none/j "$scratch/dangling"
run_bounded "${search[@]}" --journal "$scratch/dangling"
expect_status 1 "varnok-cli --journal LINK into a folder not there"
expect_one_line "$err" "^varnok-cli: $scratch/dangling: cannot open the journal: No such file or directory$" \
  "varnok-cli --journal LINK into a folder not there"
ln -s loop "$scratch/loop"
run_bounded "${search[@]}" --journal "$scratch/loop"
expect_status 2 "varnok-cli --journal LINK to itself"

# A full disk: a tmpfs of one page, filled before the journal is made.
small="$scratch/small"
mkdir "$small"
if mount -t tmpfs -o size=4k tmpfs "$small" 2>/dev/null; then
  trap 'umount "$small"; rm -rf "$scratch"' EXIT
  head -c 65536 /dev/zero >"$small/filler" 2>/dev/null
  run_cli "${search[@]}" --journal "$small/j"
  expect_status 1 "varnok-cli --journal on a full disk"
  expect_one_line "$err" "^varnok-cli: $small/j: cannot write the journal: No space left on device$" \
    "varnok-cli --journal on a full disk"
  [ ! -e "$small/j" ] || fail "varnok-cli --journal on a full disk left a file behind"
  [ ! -s "$out" ] || fail "varnok-cli --journal on a full disk printed numbers"
  umount "$small"
  trap 'rm -rf "$scratch"' EXIT
else
  echo "no tmpfs can be mounted here: the full disk is not tried"
fi

# A journal another run holds names that run's process.
held="$scratch/held"
# (env gives the run the default SIGINT that a shell's background job lacks.)
env --default-signal=INT "$cli" --all --base 14 --jobs 1 --journal "$held" >/dev/null 2>&1 </dev/null &
holder=$!
until [ -s "$held" ] || ! kill -0 "$holder" 2>/dev/null; do sleep 0.01; done
run_cli "${search[@]}" --journal "$held"
kill -INT "$holder"
wait "$holder" 2>/dev/null
expect_status 1 "varnok-cli --journal held by another run"
expect_one_line "$err" "^varnok-cli: $held: the journal is in use by another run \(process $holder\)$" \
  "varnok-cli --journal held by another run"

# A first record with a good checksum that cuts 31 tasks into 2,000,000,000
# shards is refused, by a merge and a resume alike, before room is made for
# its shards; the journal is left as it is.
many="$scratch/many-shards"
cp "$fixtures/hostile/base3-shard1of2000000000.journal" "$many"
run_cli --merge "$many"
expect_status 2 "varnok-cli --merge of a journal of 2,000,000,000 shards"
expect_one_line "$err" "^varnok-cli: $many is not a journal$" \
  "varnok-cli --merge of a journal of 2,000,000,000 shards"
run_cli --all --base 3 --journal "$many"
expect_status 2 "varnok-cli --all --journal of 2,000,000,000 shards"
expect_one_line "$err" "^varnok-cli: $many is not a journal; it is left as it is$" \
  "varnok-cli --all --journal of 2,000,000,000 shards"
cmp -s "$many" "$fixtures/hostile/base3-shard1of2000000000.journal" ||
  fail "varnok-cli --all --journal of 2,000,000,000 shards changed the journal"
# No run writes such a journal: a search has at least as many tasks as shards.
run_cli --all --base 3 --shard 5/1000 --journal "$scratch/few-tasks"
expect_status 2 "varnok-cli --all --base 3 --shard 5/1000"
expect_one_line "$err" "^varnok-cli: --shard 5/1000: the search has only 31 tasks, fewer than its shards$" \
  "varnok-cli --all --base 3 --shard 5/1000"
[ ! -e "$scratch/few-tasks" ] || fail "varnok-cli --all --base 3 --shard 5/1000 made a journal"

# A merge that names a journal not there lacks tasks, as one that leaves it out does.
run_cli "${search[@]}" --shard 1/2 --journal "$scratch/part1"
run_cli --merge "$scratch/part1" "$scratch/part2"
expect_status 1 "varnok-cli --merge with a shard's journal not there"
expect_one_line "$err" "^varnok-cli: $scratch/part2: cannot open: No such file or directory$" \
  "varnok-cli --merge with a shard's journal not there"
run_cli --merge "$scratch/part1" "$scratch"
expect_status 2 "varnok-cli --merge with a folder"
expect_one_line "$err" "^varnok-cli: $scratch: not a regular file$" "varnok-cli --merge with a folder"
# A journal whose records are 40 million empty lines (40 MB, as a small
# compressed file unpacks to) is refused as damaged at its second line, in
# memory of the order of its text: under a 400 MB limit of address space.
# (A sanitizer build reserves more address space than that to start at all.)
"$cli" --all --base 3 --jobs 1 --journal "$scratch/whole.journal" >/dev/null 2>&1
{ head -n 1 "$scratch/whole.journal"; head -c 40000000 /dev/zero | tr '\0' '\n'; } >"$scratch/newlines.journal"
if (ulimit -v 400000 && "$cli" --version) >/dev/null 2>&1; then
  status=0
  (ulimit -v 400000 && exec "$cli" --merge "$scratch/newlines.journal") >"$out" 2>"$err" </dev/null ||
    status=$?
  expect_status 2 "varnok-cli --merge of a journal of 40 million empty lines"
  expect_one_line "$err" "line 2" "varnok-cli --merge of a journal of 40 million empty lines"
fi

finish
