#!/usr/bin/env bash
# The Slurm job array of docs/distributed.md on a real one-node Slurm cluster
# that this script starts in its scratch folder: munged, slurmctld and slurmd
# with their own key, socket, ports, state, spool, pid and log files. The
# array runs in PARTS parts; one part is requeued while it runs (Slurm stops
# it with SIGTERM) and released from its wait; the merge job, submitted as the
# doc says, must then print exactly the whole search's list. Everything it
# started is stopped by its pid files, even on failure. When the cluster
# cannot start, says so in one line and exits 77 (skipped).
# usage: slurm_job_array.sh VARNOK_CLI DISTRIBUTED_MD PARTS SEARCH_ARGUMENT...
set -u
cli=$1 doc=$2 parts=$3
shift 3
source "$(dirname "$0")/common.sh"
trap 'exit 1' INT TERM HUP

cluster="$scratch/cluster"
requeued=2  # the array task stopped and run again

skip() {
  echo "SKIP: no Slurm cluster on this machine: $*"
  exit 77
}

for program in munged slurmctld slurmd sbatch scontrol squeue sinfo ss; do
  command -v "$program" >/dev/null || skip "$program is not installed"
done
[ "$(id -u)" -eq 0 ] || skip "starting its daemons needs root"
unset $(compgen -v SLURM_)  # this test may itself run inside a Slurm job

source "$(dirname "$0")/doc_recipes.sh"

# A TCP port nobody listens on, other than the given ones.
free_port() {  # taken port...
  local port
  for _ in $(seq 100); do
    port=$((20000 + RANDOM % 40000))
    [[ " $* " == *" $port "* ]] && continue
    [ -z "$(ss -Htln "sport = :$port")" ] && { echo "$port"; return 0; }
  done
  return 1
}

last_log_line() {  # log file
  tail -n 1 "$1" 2>/dev/null
}

start_munge() {
  mkdir -m 700 "$cluster/munge"
  head -c 1024 /dev/urandom >"$cluster/munge/key"
  chmod 600 "$cluster/munge/key"
  munged --force --key-file="$cluster/munge/key" --socket="$cluster/munge/socket" \
    --pid-file="$cluster/munge/pid" --log-file="$cluster/munge/log" \
    --seed-file="$cluster/munge/seed" 2>>"$cluster/munge/log" ||
    skip "munged did not start: $(last_log_line "$cluster/munge/log")"
}

write_slurm_conf() {  # CPUs of the node
  local host controller_port node_port
  host=$(hostname -s)
  controller_port=$(free_port) && node_port=$(free_port "$controller_port") ||
    skip "found no free TCP port"
  mkdir -p "$cluster/state" "$cluster/spool"
  cat >"$cluster/slurm.conf" <<CONF
ClusterName=varnoktest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$controller_port
SlurmdPort=$node_port
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$cluster/munge/socket
SlurmUser=root
SlurmdUser=root
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SlurmdParameters=config_overrides
ReturnToService=2
KillWait=10
StateSaveLocation=$cluster/state
SlurmdSpoolDir=$cluster/spool
SlurmctldPidFile=$cluster/slurmctld.pid
SlurmdPidFile=$cluster/slurmd.pid
SlurmctldLogFile=$cluster/slurmctld.log
SlurmdLogFile=$cluster/slurmd.log
NodeName=$host NodeAddr=127.0.0.1 CPUs=$1 State=UNKNOWN
PartitionName=test Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
  export SLURM_CONF="$cluster/slurm.conf"
}

node_idle() {
  [ "$(sinfo -h -o %t 2>/dev/null)" = idle ]
}

start_cluster() {  # CPUs of the node
  mkdir -p "$cluster"
  start_munge
  write_slurm_conf "$1"
  slurmctld -f "$SLURM_CONF" 2>>"$cluster/slurmctld.log" ||
    skip "slurmctld did not start: $(last_log_line "$cluster/slurmctld.log")"
  slurmd -f "$SLURM_CONF" 2>>"$cluster/slurmd.log" ||
    skip "slurmd did not start: $(last_log_line "$cluster/slurmd.log")"
  wait_for 30 node_idle ||
    skip "its node did not come up: $(last_log_line "$cluster/slurmd.log")"
}

alive() {  # pid, program name
  [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "$2" ] &&
    [ "$(sed -E 's/.*\) (.).*/\1/' "/proc/$1/stat" 2>/dev/null)" != Z ]
}

# Stops the daemon whose pid the file holds, at last with SIGKILL.
stop_by_pid_file() {  # pid file, program name
  local pid
  pid=$(cat "$1" 2>/dev/null) || return 0
  alive "$pid" "$2" || return 0
  kill "$pid"
  wait_for 10 gone "$pid" "$2" || kill -KILL "$pid"
}

gone() {  # pid, program name
  ! alive "$@"
}

queue_empty() {
  [ -z "$(squeue -h -o %i 2>/dev/null)" ]
}

stop_cluster() {
  if [ -n "${SLURM_CONF:-}" ] && ! queue_empty; then
    scancel --quiet $(squeue -h -o %i)
    wait_for 30 queue_empty || echo "Slurm jobs still there when the test stopped" >&2
  fi
  stop_by_pid_file "$cluster/slurmd.pid" slurmd
  stop_by_pid_file "$cluster/slurmctld.pid" slurmctld
  stop_by_pid_file "$cluster/munge/pid" munged
}
trap 'stop_cluster; rm -rf "$scratch"' EXIT

# The value of FIELD=... in scontrol's line of the job (its first line).
job_field() {  # job, field
  scontrol -o show job "$1" 2>/dev/null | head -n 1 | grep -oE "(^| )$2=[^ ]*" | cut -d= -f2-
}

job_state() {  # job, expected state
  [ "$(job_field "$1" JobState)" = "$2" ]
}

# The job runs, and its journal holds a finished task.
running_with_tasks() {  # job, journal
  job_state "$1" RUNNING && [ -f "$2" ] && [ "$(wc -l <"$2")" -ge 2 ]
}

job_ended() {  # job
  case $(job_field "$1" JobState) in
    PENDING | RUNNING | COMPLETING | CONFIGURING | REQUEUED | "") return 1 ;;
  esac
}

show_logs() {
  for log in "$cluster/slurmctld.log" "$cluster/slurmd.log" "$cluster/run"/*.log "$cluster/run"/slurm-*.out; do
    [ -f "$log" ] && { echo "== $log"; tail -n 20 "$log"; } >&2
  done
}

# The job script and the submission, as the doc writes them.
recipe slurm "$parts" >"$scratch/job.sbatch"
submit=$(recipe slurm-submit)
name=$(sed -nE 's/^#SBATCH --job-name=(.+)$/\1/p' "$scratch/job.sbatch")
cpus=$(sed -nE 's/^#SBATCH --cpus-per-task=([0-9]+)$/\1/p' "$scratch/job.sbatch")
script_name=$(sed -nE 's/.*sbatch --parsable ([^ )]+).*/\1/p' <<<"$submit")
list=$(sed -nE "s/.*--wrap '.*>([^ ']+)'\$/\1/p" <<<"$submit")
journal=$(sed -nE 's/.*--journal "([^"]+)".*/\1/p' "$scratch/job.sbatch")
journal=${journal//'$SLURM_ARRAY_TASK_ID'/$requeued}
for field in name cpus script_name list journal; do
  [ -n "${!field}" ] || { fail "the Slurm recipes of $(basename "$doc") have no $field"; finish; }
done

# One node on which every part runs at once.
start_cluster $((cpus * parts))
run="$cluster/run"
mkdir -p "$run"
cp "$scratch/job.sbatch" "$run/$script_name"
merge=$(in_folder "$run" bash -euc "$submit" </dev/null 2>"$err" | sed -nE 's/^Submitted batch job ([0-9]+)$/\1/p')
array=$(squeue -h -o %F --name="$name" | head -n 1)
[ -n "$merge" ] && [ -n "$array" ] || { fail "sbatch: $(cat "$err")"; finish; }

task="${array}_$requeued"
if ! wait_for 60 running_with_tasks "$task" "$run/$journal"; then
  fail "array task $task did not record a finished task while it ran"
elif ! scontrol requeue "$task" 2>"$err"; then
  fail "scontrol requeue $task: $(cat "$err")"
elif ! wait_for 30 job_state "$task" PENDING; then
  fail "the requeued array task $task is not waiting to run again"
else
  stopped_records=$(wc -l <"$run/$journal")
  scontrol update JobId="$task" StartTime=now 2>"$err" ||
    fail "scontrol update JobId=$task StartTime=now: $(cat "$err")"
fi
wait_for 90 job_ended "$merge" || fail "the merge job $merge has not ended in time"

[ "$(job_field "$task" Restarts)" = 1 ] || fail "array task $task was not requeued once"
# Its journal grew in the second run: the requeue stopped the first one.
[ "${stopped_records:-0}" -lt "$(wc -l <"$run/$journal")" ] ||
  fail "the requeue of array task $task came only after it had finished"
for k in $(seq "$parts"); do
  state="$(job_field "${array}_$k" JobState) $(job_field "${array}_$k" ExitCode)"
  [ "$state" = "COMPLETED 0:0" ] || fail "array task ${array}_$k: $state"
done
state="$(job_field "$merge" JobState) $(job_field "$merge" ExitCode)"
[ "$state" = "COMPLETED 0:0" ] || fail "the merge job $merge: $state"
grep -q "; the search is complete: $parts shards, " "$run/slurm-$merge.out" ||
  fail "the merge job's summary: $(cat "$run/slurm-$merge.out")"
expect_merged "$run/$list" slurm
[ "$failures" -eq 0 ] || show_logs
finish
