#!/usr/bin/env bash
# The README's recipes for taking part in a campaign on a cluster, each run on
# a small campaign (base 10 in 4 shards in place of base 16 in 256) in a scratch
# copy of the repository's layout: the Slurm job array through an sbatch that
# runs each array task in turn with the variables Slurm sets, GNU parallel
# across hosts with the local login ':' in place of the hosts. Each ends with
# scripts/campaign --sync, which must find the campaign complete and its list
# exactly the whole search's. The Slurm recipe's jobs find varnok-cli only on
# the PATH the recipe sets, and the processor time of each of its shards is
# logged once; the job log of the shards run across hosts is added to the
# campaign's.
# usage: campaign_recipes.sh CAMPAIGN_SCRIPT VARNOK_CLI DIGIT_POWER_CHECK README
set -u
script=$1 cli=$2 check=$3 doc=$4
source "$(dirname "$0")/../cli/common.sh"
source "$(dirname "$0")/../cli/doc_recipes.sh" --base 10
export VARNOK_CLI="$cli" VARNOK_CHECK="$check"
unset VARNOK_CAMPAIGNS
repo=$scratch/repo
mkdir -p "$repo/scripts"
ln -s "$(realpath "$script")" "$repo/scripts/campaign"

mkdir -p "$scratch/slurm" "$repo/build/release/cli"
ln -s "$(realpath "$cli")" "$repo/build/release/cli/varnok-cli"
cat >"$scratch/slurm/sbatch" <<'SBATCH'
#!/usr/bin/env bash
# Runs each task of the array in turn, in the current folder, as Slurm would.
set -eu
for option in "$@"; do
  case $option in
    --array=1-*) last=${option#--array=1-} ;;
    --output=*) output=${option#--output=} ;;
    --error=*) error=${option#--error=} ;;
    --wrap=*) wrap=${option#--wrap=} ;;
  esac
done
[ -n "${wrap:-}" ] || wrap=${!#}
for ((task = 1; task <= last; ++task)); do
  SLURM_ARRAY_TASK_ID=$task sh -c "$wrap" >"${output//%a/$task}" 2>"${error//%a/$task}"
done
SBATCH
chmod +x "$scratch/slurm/sbatch"
without_cli=${PATH#"$scratch/bin:"}

campaign_recipe() {  # name
  recipe "$1" | sed -E 's/\b256\b/4/g; s/(campaign |base)16\b/\110/g; s|--sshlogin [^ ]+|--sshlogin 4/:|'
}

processor_rows() {
  awk -F'\t' -v host="$(hostname -s)" '$2 == host && $3 == 1 && $4 ~ /^[0-9]+\.[0-9][0-9]$/' \
    "$repo/campaigns/base10/processor-time.tsv" 2>/dev/null | wc -l
}
# Each Slurm shard's processor time, logged once.
expect_shard_times() {
  [ "$(processor_rows)" -eq 4 ] ||
    fail "the processor time of the Slurm recipe's 4 shards is not logged: $(cat "$repo/campaigns/base10/processor-time.tsv")"
  [ -z "$(find "$repo/campaigns/base10/work" -name '*.cpu')" ] || fail "a shard's processor time was left unlogged"
  (cd "$repo" && scripts/campaign 10 --sync) >/dev/null 2>&1
  [ "$(processor_rows)" -eq 4 ] || fail "a second --sync logged the Slurm shards' processor time again"
}

# The job log of the shards run across hosts, added by the closing --sync.
expect_shard_rows() {
  local rows
  rows=$(grep -c -- '--shard [1-4]/4 ' "$repo/campaigns/base10/core-time.tsv" 2>/dev/null || true)
  [ "$rows" = 4 ] || fail "campaign-parallel-hosts: core-time.tsv holds $rows rows of its 4 shards"
  [ ! -e "$repo/campaigns/base10/work/joblog.tsv" ] || fail "campaign-parallel-hosts: its job log was left in work/"
}

for name in campaign-slurm campaign-parallel-hosts; do
  commands=$(campaign_recipe "$name")
  [ -n "$commands" ] || { fail "no recipe $name in $(basename "$doc")"; continue; }
  rm -rf "$repo/campaigns"
  (cd "$repo" && scripts/campaign 10 --shards 4 --sync) >/dev/null 2>"$err" ||
    fail "$name: the campaign could not be made: $(cat "$err")"
  path=$PATH
  [ "$name" != campaign-slurm ] || path=$scratch/slurm:$without_cli
  (cd "$repo" && PATH=$path bash -euc "$commands") >"$out" 2>"$err" || fail "$name: $(cat "$err")"
  grep -q "^campaign base10 is complete: 88 numbers, each checked;" "$out" ||
    fail "$name: the last --sync did not complete the campaign: $(cat "$out" "$err")"
  [ ! -f "$repo/campaigns/base10/numbers.txt" ] ||
    expect_file "$repo/campaigns/base10/numbers.txt" "$scratch/whole" "the campaign of $name"
  [ "$name" != campaign-slurm ] || expect_shard_times
  [ "$name" != campaign-parallel-hosts ] || expect_shard_rows
done
finish
