#!/usr/bin/env bash
# The window as a screen reader hears it (screen_reader.py), on a virtual
# display of its own with a D-Bus session of its own, in which the
# accessibility bus starts when the window asks for it.
# usage: screen_reader.sh VARNOK
# Exit status: 0 as expected, 1 not, 77 when a tool it needs is missing.
set -u
for tool in xvfb-run xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "screen_reader: $tool is not installed" >&2; exit 77; }
done
exec dbus-run-session -- xvfb-run -a -s '-screen 0 1600x1000x24' \
  /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$1"
