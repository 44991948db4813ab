#!/usr/bin/env bash
# The GNU parallel recipe of docs/distributed.md across hosts, on real ssh
# logins: each host the recipe names is a network namespace of this machine
# with its own sshd, host key, home folder and address, reached from a client
# namespace over a veth pair of its own (addresses in 10.251.0.0/16, none of
# them outside these namespaces). The recipe runs as written in PARTS parts,
# with ssh given this test's key, config and known hosts; one host goes away
# while it runs a part (its sshd and all it runs are killed). parallel's
# --retries runs that part again elsewhere, --return brings the journals back,
# and their merge must print exactly the whole search's list. The hosts share
# this machine's files, so the hosts' sshd put the build's varnok-cli on the
# PATH of their logins. Everything is torn down even on failure. When no
# namespace or sshd can be made here, says so in one line and exits 77.
# usage: ssh_hosts.sh VARNOK_CLI DISTRIBUTED_MD PARTS SEARCH_ARGUMENT...
set -u
cli=$1 doc=$2 parts=$3
shift 3
source "$(dirname "$0")/common.sh"
trap 'exit 1' INT TERM HUP

prefix="varnok$$"  # of this run's namespaces
client="$prefix-client"
namespaces=()

skip() {
  echo "SKIP: no ssh test hosts on this machine: $*"
  exit 77
}

for program in ip sshd ssh ssh-keygen rsync parallel; do
  command -v "$program" >/dev/null || [ -x "/usr/sbin/$program" ] || skip "$program is not installed"
done
[ "$(id -u)" -eq 0 ] || skip "network namespaces need root"

source "$(dirname "$0")/doc_recipes.sh"

# Kills the processes in the namespace; succeeds when there were none left.
killed_all_in() {  # namespace
  local pids
  pids=$(ip netns pids "$1" 2>/dev/null)
  [ -z "$pids" ] && return 0
  kill -KILL $pids 2>/dev/null
  return 1
}

# Kills every process in this run's namespaces, then removes them.
tear_down() {
  local ns
  for ns in "${namespaces[@]}"; do
    wait_for 5 killed_all_in "$ns" || echo "processes left in namespace $ns" >&2
  done
  wait 2>/dev/null
  for ns in "${namespaces[@]}"; do ip netns del "$ns" 2>/dev/null; done
}
trap 'tear_down; rm -rf "$scratch"' EXIT

add_namespace() {  # name
  ip netns add "$1" 2>"$err" || skip "ip netns add: $(cat "$err")"
  namespaces+=("$1")
  ip -n "$1" link set lo up
}

# Host number K at 10.251.K.2, linked to the client at 10.251.K.1.
link_host() {  # host, K
  local ns="$prefix-$1"
  add_namespace "$ns"
  ip link add "to-$1" netns "$client" type veth peer name eth0 netns "$ns" 2>"$err" ||
    skip "ip link add veth: $(cat "$err")"
  ip -n "$client" addr add "10.251.$2.1/24" dev "to-$1"
  ip -n "$ns" addr add "10.251.$2.2/24" dev eth0
  ip -n "$client" link set "to-$1" up
  ip -n "$ns" link set eth0 up
}

# The host's sshd, in the foreground in its namespace, with its home folder
# over /root and an empty /run of its own, for the host's login sessions only.
start_sshd() {  # host, K
  local folder="$scratch/hosts/$1"
  mkdir -p "$folder/home"
  ssh-keygen -q -t ed25519 -N '' -C "$1" -f "$folder/host_key"
  echo "$1 $(cut -d' ' -f1,2 "$folder/host_key.pub")" >>"$scratch/ssh/known_hosts"
  cat >"$folder/sshd_config" <<CONF
ListenAddress 10.251.$2.2:2222
HostKey $folder/host_key
PidFile none
AuthorizedKeysFile $scratch/ssh/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
UseDNS no
PrintMotd no
SetEnv PATH=$scratch/bin:/usr/bin:/bin
CONF
  cat >>"$scratch/ssh/config" <<CONF
Host $1
  HostName 10.251.$2.2
  HostKeyAlias $1
CONF
  ip netns exec "$prefix-$1" bash -c 'mount --bind "$1" /root && mount -t tmpfs -o mode=755 tmpfs /run &&
    mkdir /run/sshd && exec "$(command -v sshd || echo /usr/sbin/sshd)" -D -e -f "$2"' \
    bash "$folder/home" "$folder/sshd_config" 2>"$folder/sshd.log" &
  disown
}

# The client's key, its ssh config, and the ssh command parallel is given.
make_client() {
  mkdir -m 700 "$scratch/ssh"
  ssh-keygen -q -t ed25519 -N '' -C client -f "$scratch/ssh/key"
  cp "$scratch/ssh/key.pub" "$scratch/ssh/authorized_keys"
  printf '#!/bin/sh\nexec ssh -F "%s" "$@"\n' "$scratch/ssh/config" >"$scratch/bin/ssh-test-hosts"
  chmod +x "$scratch/bin/ssh-test-hosts"
  export PARALLEL_SSH="$scratch/bin/ssh-test-hosts"
}

finish_client_config() {
  cat >>"$scratch/ssh/config" <<CONF
Host *
  Port 2222
  User root
  IdentityFile $scratch/ssh/key
  IdentitiesOnly yes
  UserKnownHostsFile $scratch/ssh/known_hosts
  GlobalKnownHostsFile /dev/null
  StrictHostKeyChecking yes
  BatchMode yes
  ConnectTimeout 5
  LogLevel ERROR
CONF
}

logs_in() {  # host
  ip netns exec "$client" "$PARALLEL_SSH" "$1" true 2>/dev/null
}

# A part of the search runs on the host; leaves its number in $running_part.
runs_part() {  # host
  local pid
  for pid in $(ip netns pids "$prefix-$1"); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = varnok-cli ] || continue
    running_part=$(tr '\0' ' ' <"/proc/$pid/cmdline" | sed -nE 's|.* --shard ([0-9]+)/.*|\1|p')
    [ -n "$running_part" ] && return 0
  done
  return 1
}

ended() {  # pid
  ! kill -0 "$1" 2>/dev/null
}

# The recipe, its hosts and the host that goes away.
script=$(recipe parallel-hosts "$parts")
logins=$(sed -nE 's/.*--sshlogin ([^ ]+).*/\1/p' <<<"$script")
hosts=$(tr , '\n' <<<"$logins" | sed -E 's|^[0-9]+/||')
list=$(sed -nE 's/^varnok-cli --merge .*>([^ ]+)$/\1/p' <<<"$script")
[ "$(wc -w <<<"$hosts")" -ge 2 ] && [ -n "$list" ] ||
  { fail "the parallel-hosts recipe of $(basename "$doc") has no hosts or no merge"; finish; }
lost=$(sed -n 2p <<<"$hosts")

add_namespace "$client"
make_client
k=0
for host in $hosts; do
  k=$((k + 1))
  link_host "$host" "$k"
  start_sshd "$host" "$k"
done
finish_client_config
for host in $hosts; do
  wait_for 10 logs_in "$host" || skip "sshd on $host: $(tail -n 1 "$scratch/hosts/$host/sshd.log")"
done

# The recipe in the client namespace; its tries go to parallel's job log.
mkdir -p "$scratch/run"
(cd "$scratch/run" && PARALLEL="--joblog $scratch/joblog" \
  exec ip netns exec "$client" bash -euc "$script") </dev/null 2>"$scratch/recipe.log" &
recipe_pid=$!
if wait_for 60 runs_part "$lost"; then
  wait_for 5 killed_all_in "$prefix-$lost"
else
  fail "no part ran on $lost"
fi
if ! wait_for 90 ended "$recipe_pid"; then
  fail "the recipe has not ended in time"
  wait_for 5 killed_all_in "$client"
fi
status=0
wait "$recipe_pid" || status=$?
expect_status 0 "the parallel-hosts recipe: $(cat "$scratch/recipe.log")"

# parallel's log holds each part's last try: every part succeeded once, the
# one that was running on the lost host on another host.
[ "$(awk -F'\t' 'NR > 1 && $7 == 0 && $8 == 0' "$scratch/joblog" | wc -l)" -eq "$parts" ] ||
  fail "not every one of the $parts parts succeeded once: $(cat "$scratch/joblog")"
awk -F'\t' -v part="--shard ${running_part:-0}/" -v host="$lost" \
  'NR > 1 && index($NF, part) && $2 != host { found = 1 } END { exit !found }' "$scratch/joblog" ||
  fail "part ${running_part:-?}, lost with $lost, did not run again elsewhere: $(cat "$scratch/joblog")"
expect_merged "$scratch/run/$list" parallel-hosts
finish
