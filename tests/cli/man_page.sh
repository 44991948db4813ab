#!/usr/bin/env bash
# Every option and exit status that --help lists has an item in the manual
# page, and the page has no item that --help does not list.
# usage: man_page.sh VARNOK_CLI MAN_PAGE_SOURCE
set -u
cli=$1
page=$2
source "$(dirname "$0")/common.sh"

run_cli --help
expect_status 0 "varnok-cli --help"

# The options of --help: the names in the first column of its lines that
# start with two blanks and a dash; two blanks end the column.
sed -nE 's/^  (-.*)/\1/p' "$out" | sed -E 's/  .*//' | grep -oE -- '--?[a-zA-Z][a-z0-9-]*' |
  sort -u >"$scratch/help_options"
# The statuses of --help, from its paragraph on the exit status: the numbers
# that start its indented lines when it is a table, else all its numbers.
sed -n '/^Exit status/,/^$/p' "$out" >"$scratch/statuses"
sed -nE 's/^ +([0-9]+) .*/\1/p' "$scratch/statuses" >"$scratch/help_statuses"
[ -s "$scratch/help_statuses" ] || grep -oE '\b[0-9]+\b' "$scratch/statuses" >"$scratch/help_statuses"
sort -u -o "$scratch/help_statuses" "$scratch/help_statuses"

# The page's items: the tag line after each .TP, with roff's \- as -.
section_tags() {  # section name
  sed -n "/^\.SH $1\$/,/^\.SH /p" "$page" | sed -n '/^\.TP/{n;p}' | sed 's/\\-/-/g'
}
section_tags OPTIONS | grep -oE '(^|[ "])--?[a-zA-Z][a-z0-9-]*' | tr -d ' "' |
  sort -u >"$scratch/page_options"
section_tags "EXIT STATUS" | grep -oE '[0-9]+' | sort -u >"$scratch/page_statuses"

[ -s "$scratch/help_options" ] || fail "found no option in --help"
[ -s "$scratch/help_statuses" ] || fail "found no exit status in --help"
compare() {  # what, section, --help's list, the page's list
  local missing extra
  missing=$(comm -23 "$3" "$4" | tr '\n' ' ')
  extra=$(comm -13 "$3" "$4" | tr '\n' ' ')
  [ -z "$missing" ] ||
    fail "$page lacks the $1 that --help lists: $missing(give each a .TP item in $2)"
  [ -z "$extra" ] || fail "$page has $1 that --help does not list: $extra"
}
compare options OPTIONS "$scratch/help_options" "$scratch/page_options"
compare "exit statuses" "EXIT STATUS" "$scratch/help_statuses" "$scratch/page_statuses"
finish
