#!/usr/bin/env bash
# Times whole runs of Methods 1 and 2 in the window and in the terminal front
# end, and Method 2's terminal process against a plain loop of the same
# arithmetic, and prints the table of docs/performance.md. A measurement run
# by hand, not a test.
#
#   bench/window_vs_cli.sh [BUILD_DIR] [REPEATS]
#
# BUILD_DIR (default build/release) holds a release build with the window and
# the benchmarks. The window runs on $DISPLAY, or on an Xvfb display of its
# own at 96 dpi when none is set. CPU=K pins every run to CPU K. Each time is
# the fastest of REPEATS (default 5) runs, the one least disturbed by other
# work on the machine, the window's and the terminal's taken in turn; each
# gap is the median.
set -euo pipefail

build=${1:-build/release}
repeats=${2:-5}
window_timing=$build/bench/window_timing
cli=$build/cli/varnok-cli
plain=$build/bench/plain_counting
for program in "$window_timing" "$cli" "$plain"; do
  if [ ! -x "$program" ]; then
    echo "window_vs_cli: $program is missing; build the release preset first" >&2
    exit 1
  fi
done

pin=()
if [ -n "${CPU:-}" ]; then pin=(taskset -c "$CPU"); fi

xvfb_pid=
stop_xvfb() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi; }
trap stop_xvfb EXIT
if [ -z "${DISPLAY:-}" ]; then
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 2>/dev/null &
  xvfb_pid=$!
  read -r -u "$display_fd" display_number
  export DISPLAY=:$display_number
fi

fastest() { sort -g | head -n 1; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The total the terminal front end writes to stderr, in seconds.
cli_seconds() {
  "${pin[@]}" "$cli" --method "$1" "$2" 2>&1 >/dev/null | sed -n 's/^Total run time  \([0-9.]*\) seconds.*/\1/p'
}
# The total the window shows in its status line, in seconds, and the longest
# time the run went without letting events through, in milliseconds.
window_run() {
  "${pin[@]}" "$window_timing" "$1" "$2" 2>/dev/null | awk '{ print $3, $5 }'
}
# Wall seconds of a whole process.
process_seconds() {
  local start end
  start=$(date +%s.%N)
  "${pin[@]}" "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }'
}

echo "| run | window, s | terminal, s | window / terminal | longest gap in the window, ms |"
echo "|---|---:|---:|---:|---:|"
for run in "1 8" "1 9" "2 8" "2 9"; do
  read -r method power <<<"$run"
  window=() gap=() terminal=()
  for ((i = 0; i < repeats; i++)); do
    read -r seconds milliseconds < <(window_run "$method" "$power")
    window+=("$seconds")
    gap+=("$milliseconds")
    terminal+=("$(cli_seconds "$method" "$power")")
  done
  w=$(printf '%s\n' "${window[@]}" | fastest)
  g=$(printf '%s\n' "${gap[@]}" | median)
  t=$(printf '%s\n' "${terminal[@]}" | fastest)
  echo "| Method $method, N = $power | $w | $t | $(ratio "$w" "$t") | $g |"
done

echo
echo "| whole process | seconds | / plain loop |"
echo "|---|---:|---:|"
search=() loop=()
for ((i = 0; i < repeats; i++)); do
  search+=("$(process_seconds "$cli" --method 2 8)")
  loop+=("$(process_seconds "$plain" 8)")
done
s=$(printf '%s\n' "${search[@]}" | fastest)
l=$(printf '%s\n' "${loop[@]}" | fastest)
echo "| \`varnok-cli --method 2 8\` | $s | $(ratio "$s" "$l") |"
echo "| \`plain_counting 8\` | $l | 1.00 |"
