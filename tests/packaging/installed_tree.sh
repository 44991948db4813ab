#!/usr/bin/env bash
# `cmake --install` lays out a tree that a desktop can use: both programs, the
# icon at every size, the desktop entry, the metainfo, the manual pages and the
# bash completion, each accepted by its validator, and the installed
# varnok-cli runs.
# usage: installed_tree.sh CMAKE BUILD_DIR APP_ID EXPECTED_MEMO SOURCE_PACKAGING_DIR
set -u
cmake=$1
build=$2
id=$3
expected=$4
packaging=$5
here=$(dirname "$0")
source "$here/../cli/common.sh"
source "$here/tree_checks.sh"

root=$scratch/root
"$cmake" --install "$build" --prefix "$root/usr" >"$scratch/install.txt" 2>&1 ||
  { cat "$scratch/install.txt" >&2; fail "cmake --install failed"; finish; }
check_tree "$root" "$id" "$packaging"

cli=$root/usr/bin/varnok-cli
run_cli 3
expect_status 0 "installed varnok-cli 3"
expect_file "$out" "$expected" "installed varnok-cli 3"
finish
