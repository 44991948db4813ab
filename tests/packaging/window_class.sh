#!/usr/bin/env bash
# On a real X server the window's class is the desktop entry's
# StartupWMClass, so that the menu entry and the running window are one
# program to the desktop, and the window carries its compiled-in icon.
# usage: window_class.sh VARNOK DESKTOP_ENTRY
set -u
varnok=$1
entry=$2
source "$(dirname "$0")/../cli/common.sh"

server=
window_pid=
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# A server of its own, on the first free display number.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" 2>"$scratch/xvfb.txt" &
server=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.txt" >&2; fail "Xvfb did not start"; finish; }
export DISPLAY=:$(cat "$scratch/display")

"$varnok" >"$scratch/varnok.txt" 2>&1 &
window_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$window_pid" --name . | head -n 1)
[ -n "$window" ] || { cat "$scratch/varnok.txt" >&2; fail "varnok showed no window"; finish; }

# WM_CLASS(STRING) = "instance", "class"
class=$(xprop -id "$window" WM_CLASS | sed -nE 's/.*= "[^"]*", "([^"]*)"$/\1/p')
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$class" ] && [ "$class" = "$wanted" ] ||
  fail "the window's class is '$class', the desktop entry's StartupWMClass '$wanted'"

# Qt's X11 plug-in sends the sizes up to 128 px.
xprop -id "$window" _NET_WM_ICON >"$scratch/icon.txt"
for size in 16 32 48 64 128; do
  grep -q "Icon ($size x $size)" "$scratch/icon.txt" || fail "the window has no $size px icon"
done
finish
