#!/usr/bin/env bash
# The processor time that shards run by another job runner leave beside
# their journals (partK.cpu, as the README's Slurm recipe writes it: the
# host, the time the run ended, the shell's times) becomes one row of
# processor-time.tsv for each whole run: a run cut short before its times
# adds nothing and leaves the runs after it as they are, and a run of an
# older recipe, without its end, gets the file's time.
# usage: campaign_shard_times.sh CAMPAIGN_SCRIPT VARNOK_CLI
set -u
script=$1 cli=$2
source "$(dirname "$0")/../cli/common.sh"
export VARNOK_CAMPAIGNS="$scratch/campaigns" VARNOK_CLI="$cli" VARNOK_CHECK=/bin/true
folder=$VARNOK_CAMPAIGNS/base10

"$script" 10 --shards 4 --sync >/dev/null 2>"$err" </dev/null || fail "no campaign made: $(cat "$err")"
printf '%s\n' lost-node node-b 1798000500 '0m0.010s 0m0.004s' '1m2.500s 0m0.500s' \
  node-c '0m0.010s 0m0.004s' '0m3.250s 0m0.250s' >"$folder/work/part1.cpu"
touch -d @1798000900 "$folder/work/part1.cpu"
status=0
"$script" 10 --sync >"$out" 2>"$err" </dev/null || status=$?
expect_status 0 "scripts/campaign 10 --sync with the processor time of shards run elsewhere"
printf 'End\tHost\tShards\tProcessorSeconds\n1798000500\tnode-b\t1\t63.00\n1798000900\tnode-c\t1\t3.50\n' \
  >"$scratch/expected"
expect_file "$folder/processor-time.tsv" "$scratch/expected" "the processor time of the shards run elsewhere"
[ ! -e "$folder/work/part1.cpu" ] || fail "part1.cpu was left after its runs were logged"
finish
