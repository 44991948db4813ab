#!/usr/bin/env bash
# scripts/campaign --take FOLDER on a small campaign (base 10 in 4 shards):
# a journal of FOLDER that holds more tasks than the stored one of its shard
# is taken up, compressed or not; one with fewer is not; a damaged one, one
# of another search, one of another shard and one of no shard are each
# refused with one line, the stored one kept, as is a name that is no file
# (a link to nothing, a folder, a pipe). The job-log rows of the
# campaign's shards and the processor-time rows come along, once however
# often the folder is taken. A
# journal whose records were forged so that the merge cannot tell is refused
# by the sample of its tasks walked again before it is taken up.
# --sync begins a campaign on a new base only with --shards.
# usage: campaign_take.sh CAMPAIGN_SCRIPT VARNOK_CLI
set -u
script=$1 cli=$2
source "$(dirname "$0")/../cli/common.sh"
export VARNOK_CAMPAIGNS="$scratch/campaigns" VARNOK_CLI="$cli" VARNOK_CHECK=/bin/false
folder=$VARNOK_CAMPAIGNS/base10
elsewhere=$scratch/elsewhere
mkdir -p "$scratch/runs" "$elsewhere"

for k in 1 2 3 4; do
  "$cli" --all --base 10 --jobs 1 --shard "$k/4" --journal "$scratch/runs/part$k.journal" \
    >/dev/null 2>&1 || fail "shard $k/4 of base 10 did not run"
done
"$cli" --all --base 10 --max-width 30 --jobs 1 --shard 4/4 --journal "$scratch/runs/narrower" \
  >/dev/null 2>&1 || fail "shard 4/4 of base 10 to width 30 did not run"
"$script" 10 --shards 4 --sync >/dev/null 2>"$err" </dev/null || fail "no campaign made: $(cat "$err")"
head -n 100 "$scratch/runs/part1.journal" | xz >"$folder/part1.journal.xz"
xz -c "$scratch/runs/part2.journal" >"$folder/part2.journal.xz"

# From elsewhere: shard 1 whole, shard 2 begun, shard 3 damaged (a number of
# its tenth record's word "task" changed), shard 4 of a search to width 30, shard 4's
# journal named as shard 3's, and a shard 5 that the campaign has not.
xz -c "$scratch/runs/part1.journal" >"$elsewhere/part1.journal.xz"
head -n 50 "$scratch/runs/part2.journal" >"$elsewhere/part2.journal"
sed '10s/ task / tusk /' "$scratch/runs/part3.journal" >"$elsewhere/part3.journal"
cmp -s "$elsewhere/part3.journal" "$scratch/runs/part3.journal" && fail "shard 3's journal is not damaged"
xz -c "$scratch/runs/narrower" >"$elsewhere/part4.journal.xz"
xz -c "$scratch/runs/part4.journal" >"$elsewhere/part3.journal.xz"
cp "$scratch/runs/part1.journal" "$elsewhere/part5.journal"
job_row() {  # shard, search
  printf '%s\t:\t1798000000.000\t%10.3f\t0\t0\t0\t0\texec ./varnok-cli --all %s --jobs 1 --shard %s/4 --journal part%s.journal\n' \
    "$1" "$((100 * $1))" "$2" "$1" "$1"
}
{ job_row 1 "--base 10"; job_row 2 "--base 10"; job_row 3 "--base 10"; job_row 4 "--base 11"; } \
  >"$elsewhere/core-time.tsv"
printf 'End\tHost\tShards\tProcessorSeconds\n1798000900\tfar\t4\t812.50\n' >"$elsewhere/processor-time.tsv"

cp "$folder/core-time.tsv" "$scratch/core-time.before"
take() {  # what
  status=0
  "$script" 10 --take "$elsewhere" >"$out" 2>"$err" </dev/null || status=$?
  expect_status 1 "scripts/campaign 10 --take ($1), with journals refused"
}
take "first"
sed 's/ is refused: .*//' "$err" | sort >"$scratch/refused"
printf 'campaign: %s\n' "$elsewhere/part3.journal" "$elsewhere/part3.journal.xz" \
  "$elsewhere/part4.journal.xz" "$elsewhere/part5.journal" | sort >"$scratch/expected"
expect_file "$scratch/refused" "$scratch/expected" "the journals refused by --take"
grep -Eq "part3.journal is refused: .*damaged.*; the stored one is kept$" "$err" ||
  fail "the damaged journal is not named damaged: $(cat "$err")"
grep -q "part3.journal.xz is refused: it is not shard 3 of 4 of varnok-cli --all --base 10; the stored one is kept$" "$err" ||
  fail "the journal of another shard is not named so: $(cat "$err")"
grep -Eq "part4.journal.xz is refused: .*different searches.*; the stored one is kept$" "$err" ||
  fail "the journal of another search is not named so: $(cat "$err")"
grep -q "^campaign base10: took up 1 journals of $elsewhere (2 of the campaign's search)$" "$out" ||
  fail "--take does not say what it took: $(cat "$out")"

xz -dc "$folder/part1.journal.xz" | cmp -s - "$scratch/runs/part1.journal" ||
  fail "shard 1's whole journal was not taken up"
xz -dc "$folder/part2.journal.xz" | cmp -s - "$scratch/runs/part2.journal" ||
  fail "shard 2's stored journal was replaced by a shorter one"
[ ! -f "$folder/part3.journal.xz" ] && [ ! -f "$folder/part4.journal.xz" ] ||
  fail "a refused journal was stored"
{
  cat "$scratch/core-time.before"
  job_row 1 "--base 10"
  job_row 2 "--base 10"
} >"$scratch/expected"
expect_file "$folder/core-time.tsv" "$scratch/expected" "the job log after --take"
printf 'End\tHost\tShards\tProcessorSeconds\n1798000900\tfar\t4\t812.50\n' >"$scratch/expected"
expect_file "$folder/processor-time.tsv" "$scratch/expected" "the processor-time log after --take"

# Taken again: nothing more, no row twice.
cp "$folder/core-time.tsv" "$folder/processor-time.tsv" "$scratch/"
take "again"
grep -q "took up 0 journals" "$out" || fail "--take again took a journal up: $(cat "$out")"
cmp -s "$folder/core-time.tsv" "$scratch/core-time.tsv" &&
  cmp -s "$folder/processor-time.tsv" "$scratch/processor-time.tsv" ||
  fail "--take again added rows to the logs"

# A folder of the campaign's journals alone: status 0.
rm "$elsewhere"/part[345].journal* "$elsewhere"/part3.journal.xz 2>/dev/null
xz -c "$scratch/runs/part3.journal" >"$elsewhere/part3.journal.xz"
status=0
"$script" 10 --take "$elsewhere" >"$out" 2>"$err" </dev/null || status=$?
expect_status 0 "scripts/campaign 10 --take of the campaign's journals alone"
xz -dc "$folder/part3.journal.xz" | cmp -s - "$scratch/runs/part3.journal" ||
  fail "shard 3's journal was not taken up"

# Forged: every record of shard 4 rewritten to have found nothing, in a walk
# of no choices, each with its checksum remade, so that the merge cannot
# tell. The tasks walked again here before it is taken up can; a task drawn
# that had found numbers is named for those as well.
mkdir -p "$scratch/forged"
/usr/bin/python3 - "$scratch/runs/part4.journal" "$scratch/forged/part4.journal" <<'FORGE'
import re, sys, zlib
lines = open(sys.argv[1]).read().splitlines()
with open(sys.argv[2], "w") as forged:
    print(lines[0], file=forged)
    for line in lines[1:]:
        payload = re.sub(r" walk=1:[0-9]+.*$", " walk=1:0:0:0:0", line.split(" ", 1)[1])
        print(f"{zlib.crc32(payload.encode()):08x} {payload}", file=forged)
FORGE
"$cli" --merge "$scratch/runs/part1.journal" "$scratch/runs/part2.journal" \
  "$scratch/runs/part3.journal" "$scratch/forged/part4.journal" >/dev/null 2>&1 ||
  fail "the merge refuses the forged journal by itself"
status=0
"$script" 10 --take "$scratch/forged" >"$out" 2>"$err" </dev/null || status=$?
expect_status 1 "scripts/campaign 10 --take of a forged journal"
expect_one_line "$err" "^campaign: $scratch/forged/part4.journal is refused: a task walked again here does not match its record \\(task [0-9]+ \\([0-9:]+\\) of shard 4/4, in $scratch/forged/part4.journal: (recorded no number, found [0-9 ]+; )?recorded walk=1:0:0:0:0, found walk=1:[1-9][0-9]*:[0-9]+:[0-9]+:[0-9a-f]+\\); the stored one is kept$" \
  "the forged journal"
[ ! -f "$folder/part4.journal.xz" ] || fail "the forged journal was stored"

# Names of journals that are no files: a link to nothing, a folder, a pipe
# (which a reader would wait on for ever). Each is refused in one line.
mkdir -p "$scratch/odd/part2.journal"
ln -s "$scratch/nowhere" "$scratch/odd/part1.journal"
mkfifo "$scratch/odd/part3.journal"
status=0
timeout 60 "$script" 10 --take "$scratch/odd" >"$out" 2>"$err" </dev/null || status=$?
expect_status 1 "scripts/campaign 10 --take of journals that are no files"
for k in 1 2 3; do
  grep -Fxq "campaign: $scratch/odd/part$k.journal is refused: it is not a file (a link to nothing, a folder or a pipe); the stored journals are kept" "$err" ||
    fail "part$k.journal, no file, is not refused so: $(cat "$err")"
done

# Log rows no run writes: a job that ran for 3,000 years, a header with a
# carriage return. The rows are refused with one line each and none is added.
mkdir -p "$scratch/garbage"
xz -c "$scratch/runs/part3.journal" >"$scratch/garbage/part3.journal.xz"
job_row 3 "--base 10" | awk -F'\t' -v OFS='\t' '{ $4 = 99999999999; print }' >"$scratch/garbage/core-time.tsv"
printf 'End\tHost\tShards\tProcessorSeconds\r\n1798000950\tfar\t4\t12.50\n' >"$scratch/garbage/processor-time.tsv"
cp "$folder/core-time.tsv" "$folder/processor-time.tsv" "$scratch/"
status=0
"$script" 10 --take "$scratch/garbage" >"$out" 2>"$err" </dev/null || status=$?
expect_status 1 "scripts/campaign 10 --take of log rows no run writes"
grep -Fxq "campaign: the rows of $scratch/garbage/core-time.tsv are refused: row 1 is not a row of a job log of this campaign; none was added" "$err" &&
  grep -Fxq "campaign: the rows of $scratch/garbage/processor-time.tsv are refused: row 1 is not a row of a processor-time log; none was added" "$err" ||
  fail "the rows no run writes are not refused so: $(cat "$err")"
cmp -s "$folder/core-time.tsv" "$scratch/core-time.tsv" &&
  cmp -s "$folder/processor-time.tsv" "$scratch/processor-time.tsv" ||
  fail "rows no run writes were added to the logs"

status=0
"$script" 10 --take "$scratch/none" >/dev/null 2>"$err" </dev/null || status=$?
expect_status 2 "scripts/campaign 10 --take of a folder that is not there"

# --sync on a base without a campaign begins none unless --shards says how many.
status=0
"$script" 11 --sync >/dev/null 2>"$err" </dev/null || status=$?
expect_status 2 "scripts/campaign 11 --sync, no campaign of base 11"
grep -q "no campaign base11 in .*: --sync begins one only with --shards N$" "$err" ||
  fail "--sync on a new base does not say why it is refused: $(cat "$err")"
[ ! -e "$VARNOK_CAMPAIGNS/base11" ] || fail "--sync on a new base without --shards made a campaign"
finish
