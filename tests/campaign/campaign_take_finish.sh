#!/usr/bin/env bash
# scripts/campaign --take: a journal that holds more tasks than the stored
# one of its shard but not all of that one's is refused; one whose journal
# completes the campaign is stored, and the finish that follows writes the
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

# A journal of more tasks that lacks some of the stored one's is refused: the
# stored tasks are never lost.
{ head -n 1 "$scratch/part2.journal" && tail -n +11 "$scratch/part2.journal"; } >"$scratch/elsewhere/part2.journal"
status=0
"$script" 10 --take "$scratch/elsewhere" >"$out" 2>"$err" </dev/null || status=$?
expect_status 1 "scripts/campaign 10 --take of a journal that lacks stored tasks"
grep -q "part2.journal is refused: it lacks 9 of the tasks of the stored one; the stored one is kept$" "$err" ||
  fail "the journal that lacks stored tasks is not refused so: $(cat "$err")"
head -n 10 "$scratch/part2.journal" | cmp -s - <(xz -dc "$folder/part2.journal.xz") ||
  fail "the stored journal was replaced by one that lacks its tasks"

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
