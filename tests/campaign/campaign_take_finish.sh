#!/usr/bin/env bash
# scripts/campaign --take: a journal that holds tasks the stored one of its
# shard lacks but not that one's is stored with them, the union of the two;
# one whose journal completes the campaign is stored, and the finish that follows writes the
# lists and the README (the take-up's scratch files once stood in the
# finish's way). SIGTERM or SIGHUP during the finish ends it by the signal.
# usage: campaign_take_finish.sh SCRIPT VARNOK_CLI DIGIT_POWER_CHECK
set -u
script=$1 cli=$2 check=$3
source "$(dirname "$0")/../cli/common.sh"
export VARNOK_CAMPAIGNS=$scratch/campaigns VARNOK_CLI=$cli VARNOK_CHECK=$check
folder=$VARNOK_CAMPAIGNS/base10
mkdir -p "$scratch/elsewhere"

"$script" 10 --shards 2 --sync >/dev/null 2>"$err" </dev/null || fail "no campaign made: $(cat "$err")"
for k in 1 2; do
  "$cli" --all --base 10 --jobs 1 --shard "$k/2" --journal "$scratch/part$k.journal" >/dev/null 2>&1 ||
    fail "shard $k/2 of base 10 did not run"
done
xz -c "$scratch/part1.journal" >"$folder/part1.journal.xz"
head -n 10 "$scratch/part2.journal" | xz >"$folder/part2.journal.xz"

# A journal of other tasks, which lacks the stored one's: what is stored is
# the stored journal with its records after them, so that no task is lost;
# the same folder taken again adds nothing.
records=$(($(wc -l <"$scratch/part2.journal") - 1))
{ head -n 1 "$scratch/part2.journal" && sed -n "11,$((records - 4))p" "$scratch/part2.journal"; } \
  >"$scratch/elsewhere/part2.journal"
for round in first again; do
  status=0
  "$script" 10 --take "$scratch/elsewhere" >"$out" 2>"$err" </dev/null || status=$?
  expect_status 0 "scripts/campaign 10 --take of a journal that lacks the stored tasks ($round)"
  head -n $((records - 4)) "$scratch/part2.journal" | cmp -s - <(xz -dc "$folder/part2.journal.xz") ||
    fail "the stored journal is not the union of the two ($round)"
done
grep -q "took up 0 journals" "$out" || fail "the same folder taken again took a journal up: $(cat "$out")"
[ ! -e "$folder/numbers.txt" ] || fail "a campaign that lacks tasks was finished"

# A signal while the finish checks the list ends the run by the signal, not
# as a list that fails its check, and writes no list and no README: a check
# that takes a while stands for the independent check of a long list.
cp "$scratch/part2.journal" "$scratch/elsewhere/part2.journal"
cat >"$scratch/slow-check" <<SHIM
#!/usr/bin/env bash
touch "$scratch/checking"
sleep 2
exec "$check" "\$@"
SHIM
chmod +x "$scratch/slow-check"
for stop in "TERM 143 --take $scratch/elsewhere" "HUP 129 --sync"; do
  read -r signal expected arguments <<<"$stop"
  rm -f "$scratch/checking"
  # shellcheck disable=SC2086  # the words are the arguments
  VARNOK_CHECK=$scratch/slow-check "$script" 10 $arguments >"$out" 2>"$err" </dev/null &
  pid=$!
  wait_for 60 test -f "$scratch/checking" || fail "the finish after $arguments did not reach its check"
  kill -s "$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  expect_status "$expected" "scripts/campaign 10 $arguments, SIG$signal during the finish's check"
  expect_one_line "$err" "^campaign: stopped by SIG$signal during the finish; the stored journals are as they were$" \
    "SIG$signal during the finish"
  [ ! -e "$folder/numbers.txt" ] && [ ! -e "$folder/README.md" ] ||
    fail "SIG$signal during the finish left a list or a README"
done

status=0
"$script" 10 --take "$scratch/elsewhere" >"$out" 2>"$err" </dev/null || status=$?
expect_status 0 "scripts/campaign 10 --take of the journal that completes it"
[ -s "$err" ] && fail "the take-up and finish wrote to stderr: $(cat "$err")"
"$cli" --all >"$scratch/whole" 2>/dev/null
expect_file "$folder/numbers.txt" "$scratch/whole" "the list of the campaign completed by --take"
[ -f "$folder/README.md" ] || fail "the campaign completed by --take has no README"
finish
