#!/usr/bin/env bash
# The recipes of docs/distributed.md, each run on a small search in place of
# the doc's base: GNU parallel for real (across "hosts" with the local login
# ':'), the Slurm job script and the Kubernetes containers' scripts with the
# variables those systems set, one array task or index after another. Each
# ends with the merge, which must print exactly what the whole search prints.
# usage: distributed_recipes.sh VARNOK_CLI DISTRIBUTED_MD SEARCH_ARGUMENT...
set -u
cli=$1 doc=$2
shift 2
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/doc_recipes.sh"

# The script of a container of a Kubernetes recipe: its block scalar "- |".
container_script() {  # recipe name, folder in place of /journals
  recipe "$1" | awk '
    /^ *- \|$/ { column = index($0, "-"); inside = 1; next }
    inside && match($0, /[^ ]/) >= column + 2 { print substr($0, column + 2); next }
    inside { exit }' | sed "s|/journals|$2|g"
}

# GNU parallel on one machine, then again as after an interruption.
script=$(recipe parallel-local)
[ -n "$script" ] || fail "no parallel-local recipe in $(basename "$doc")"
for round in first again; do
  in_folder "$scratch/local" bash -euc "$script" 2>"$err" || fail "parallel-local ($round): $(cat "$err")"
  expect_merged "$scratch/local/base14.txt" "parallel-local ($round)"
done

script=$(recipe parallel-hosts | sed -E 's/--sshlogin [^ ]+/--sshlogin 4\/:/')
in_folder "$scratch/hosts" bash -euc "$script" 2>"$err" || fail "parallel-hosts: $(cat "$err")"
expect_merged "$scratch/hosts/base15.txt" parallel-hosts

# Slurm: every array task, the first one twice as when it is requeued.
recipe slurm >"$scratch/job.sbatch"
last=$(sed -nE 's/^#SBATCH --array=1-([0-9]+)$/\1/p' "$scratch/job.sbatch")
[ -n "$last" ] || fail "the Slurm recipe has no --array=1-N"
mkdir -p "$scratch/slurm/journals"
for task in 1 $(seq "${last:-0}"); do
  in_folder "$scratch/slurm" env SLURM_ARRAY_TASK_ID="$task" SLURM_CPUS_PER_TASK=2 \
    bash "$scratch/job.sbatch" >"$scratch/slurm/part$task.txt" 2>"$scratch/slurm/part$task.log" ||
    { fail "Slurm array task $task: $(cat "$scratch/slurm/part$task.log")"; break; }
done
merge=$(recipe slurm-submit | sed -nE "s/.*--wrap '(.*)'$/\1/p")
[ -n "$merge" ] || fail "the Slurm recipe has no merge job"
in_folder "$scratch/slurm" bash -euc "$merge" 2>"$err" || fail "Slurm merge: $(cat "$err")"
expect_merged "$scratch/slurm/base15.txt" slurm

# Kubernetes: every completion index, then the merge Job's container.
mkdir -p "$scratch/k8s"
completions=$(recipe kubernetes | sed -nE 's/^  completions: ([0-9]+)$/\1/p')
[ -n "$completions" ] || fail "the Kubernetes recipe has no completions"
script=$(container_script kubernetes "$scratch/k8s")
for ((index = 0; index < ${completions:-0}; ++index)); do
  JOB_COMPLETION_INDEX=$index sh -c "$script" 2>"$err" ||
    { fail "Kubernetes index $index: $(cat "$err")"; break; }
done
sh -c "$(container_script kubernetes-merge "$scratch/k8s")" 2>"$err" ||
  fail "Kubernetes merge: $(cat "$err")"
grep -q "; the search is complete: ${completions:-0} shards, " "$err" ||
  fail "Kubernetes merge summary: $(cat "$err")"
expect_merged "$scratch/k8s/base15.txt" kubernetes
finish
