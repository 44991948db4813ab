# Sourced by scripts/campaign, scripts/fixed-powers and scripts/frontier,
# which define fail (status, message) and set repository, campaigns and
# store_seconds first. The campaign runner varnok-campaign does their work;
# these are the steps around it that they all take.

# The runner and the independent check of the lists it writes: those that
# VARNOK_CAMPAIGN and VARNOK_CHECK name, else the release build's.
campaign_program=$(realpath -m -- "${VARNOK_CAMPAIGN:-$repository/build/release/campaign_runner/varnok-campaign}")
check=$(realpath -m -- "${VARNOK_CHECK:-$repository/build/release/tests/digit_power_check}")

# Builds the release targets named, when any is: at nice 19, on `jobs`
# threads. The build folder is made first when there is none.
build_release_targets() {  # jobs, target...
  local jobs=$1
  shift
  [ $# -gt 0 ] || return 0
  (
    cd "$repository"
    [ -f build/release/build.ninja ] || nice -n 19 cmake --preset release >/dev/null
    nice -n 19 cmake --build --preset release -j "$jobs" --target "$@" >/dev/null
  ) || fail 1 "$* could not be built (cmake --build --preset release)"
}

# Builds the runner and the check where the environment names none, with
# the other targets given, then makes sure the runner is a program.
build_runner_programs() {  # jobs, other target...
  local jobs=$1
  shift
  local targets=("$@")
  [ -n "${VARNOK_CHECK:-}" ] || targets+=(digit_power_check)
  [ -n "${VARNOK_CAMPAIGN:-}" ] || targets+=(varnok-campaign)
  build_release_targets "$jobs" "${targets[@]}"
  [ -x "$campaign_program" ] || fail 1 "$campaign_program is not a program"
}

stop_signal=
runner_pid=

# A stop passes on to the campaign runner, which stops its work at the next
# check, stores its journals and ends by it; so does this script then (see
# end_as_the_runner).
on_stop_signal() {  # signal name
  stop_signal=$1
  [ -z "$runner_pid" ] || kill -s "$1" "$runner_pid" 2>/dev/null || true
}
trap 'on_stop_signal INT' INT
trap 'on_stop_signal TERM' TERM
trap 'on_stop_signal HUP' HUP

# Runs the campaign runner with the arguments given, in the background so
# that a stop trapped here reaches it, and answers its status. Should this
# script end without passing a stop on (SIGKILL), the runner stops all the
# same, as at SIGTERM. A background command starts with INT and QUIT
# ignored; env gives the runner their defaults back.
run_campaign_runner() {  # program, argument...
  local status
  VARNOK_CAMPAIGNS=$campaigns VARNOK_CAMPAIGN_STORE_SECONDS=$store_seconds VARNOK_CHECK=$check \
    VARNOK_COMMIT=$(git -C "$repository" rev-parse --short HEAD 2>/dev/null || echo unknown) \
    env --default-signal=INT,QUIT "$@" </dev/null &
  runner_pid=$!
  # A trapped signal ends a wait early, while the runner still runs; its
  # own status comes with the wait that it ends.
  while :; do
    wait "$runner_pid" 2>/dev/null && status=0 || status=$?
    [ "$status" -gt 128 ] && [ -n "$stop_signal" ] && kill -0 "$runner_pid" 2>/dev/null || break
  done
  runner_pid=
  return "$status"
}

# Ends this script by the stop signal that came, else with the runner's
# status; a runner ended by a signal that did not come here is one line.
end_as_the_runner() {  # status
  if [ -n "$stop_signal" ]; then
    trap - "$stop_signal"
    kill -s "$stop_signal" $$
  fi
  [ "$1" -le 128 ] || fail "$1" "the campaign runner was ended by SIG$(kill -l "$1")"
  exit "$1"
}
