# shellcheck shell=bash
# Sourced by the campaign tests that start a campaign and look for what it
# left running. The campaign runs its shards in a session of their own, so
# its processes are known by a mark in their environment, not by session.

# Starts the command marked, in a session of its own.
start_marked() {  # command...
  VARNOK_TEST_CAMPAIGN=$scratch setsid "$@" >"$out" 2>"$err" </dev/null &
  pid=$!
}

# The living processes of the marked campaign (a zombie has no environment).
campaign_processes() {
  grep -lzxF "VARNOK_TEST_CAMPAIGN=$scratch" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
}

# Each of them with its command line.
campaign_commands() {
  local process
  for process in $(campaign_processes); do
    echo "$process $(tr '\0' ' ' <"/proc/$process/cmdline" 2>/dev/null)"
  done
}

# The campaign runner's session and every thread of it at the lowest
# priority, the session not the test's; the runner the marked process of
# varnok-campaign whose command line holds the words.
expect_runner_at_lowest_priority() {  # words, what was run
  local process thread
  process=$(campaign_commands | awk -v words="$1" '$2 ~ /varnok-campaign$/ && index($0, words) { print $1 }')
  [ -n "$process" ] || { fail "$2: no campaign runner"; return; }
  [ "$(ps -o sid= -p "$process" | tr -d ' ')" != "$(ps -o sid= -p $$ | tr -d ' ')" ] ||
    fail "$2: the runner is in the test's session"
  if [ -f /proc/self/autogroup ]; then
    grep -q ' nice 19$' "/proc/$process/autogroup" ||
      fail "$2: the runner's session is not at the lowest priority: $(cat "/proc/$process/autogroup")"
  fi
  for thread in /proc/"$process"/task/*; do
    # The nice value is the 19th field of stat; the name, the 2nd, has no blank.
    [ "$(awk '{ print $19 }' "$thread/stat" 2>/dev/null || echo 19)" -eq 19 ] ||
      fail "$2: a thread of the runner is not at nice 19: $(cat "$thread/stat")"
  done
}
