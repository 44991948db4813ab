#!/usr/bin/env bash
# scripts/setup run by a user other than root, on a machine without sudo,
# where packages are missing: one line that says to run it as root or to
# install sudo and names the missing packages, and exit status 1.
# usage: setup_without_sudo.sh SETUP
set -u
setup=$1
source "$(dirname "$0")/../cli/common.sh"
# Root runs it as nobody.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# A PATH with the tools the script needs, no sudo, and a package database in
# which nothing is installed.
bin=$scratch/bin
mkdir -p "$bin"
for tool in bash env grep id; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
# A copy of the script, since the user may not reach into the checkout.
cp "$setup" "$scratch/setup"
chmod -R a+rX "$scratch"

status=0
"${as_user[@]}" env -i PATH="$bin" bash "$scratch/setup" \
  >"$out" 2>"$err" </dev/null || status=$?
expect_status 1 "scripts/setup as a user without sudo"
[ -s "$out" ] && { cat "$out" >&2; fail "scripts/setup wrote to standard output"; }
expect_one_line "$err" '^scripts/setup: run it as root or install sudo to install the missing packages: ([a-z0-9.+-]+ )*cmake( [a-z0-9.+-]+)+$' \
  "scripts/setup as a user without sudo"
finish
