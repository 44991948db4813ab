#!/usr/bin/env bash
# The separators come from the user's LC_NUMERIC locale: a German locale
# groups with "." and writes decimals with ",", a French one groups with a
# narrow no-break space (three bytes in UTF-8). The locales are compiled into
# a scratch folder; without localedef and its sources the test is skipped.
# usage: locale_separators.sh VARNOK_CLI
set -u
cli=$1
source "$(dirname "$0")/common.sh"

for name in de_DE fr_FR; do
  localedef -i "$name" -f UTF-8 "$scratch/$name.UTF-8" >/dev/null 2>&1 || exit 77
done
export LOCPATH=$scratch
unset LC_ALL LANG
nnbsp=$'\xe2\x80\xaf'  # U+202F in UTF-8

counts() {  # thousands separator
  echo "There are 1${1}000 3-tuples and 220 sums of powers of digits of 3-tuples"
}

LC_NUMERIC=de_DE.UTF-8 run_cli 3
expect_status 0 "LC_NUMERIC=de_DE.UTF-8 varnok-cli 3"
[ "$(sed -n 3p "$out")" = "$(counts .)" ] || fail "de_DE: count line is '$(sed -n 3p "$out")'"
expect_one_line "$err" '^Total run time  [0-9]+,[0-9]{2} seconds $' "de_DE: status line"

LC_NUMERIC=fr_FR.UTF-8 run_cli 3
[ "$(sed -n 3p "$out")" = "$(counts "$nnbsp")" ] || fail "fr_FR: count line is '$(sed -n 3p "$out")'"

# LC_NUMERIC alone decides: LC_ALL overrides it, other categories do not.
LC_ALL=C LC_NUMERIC=de_DE.UTF-8 run_cli 3
[ "$(sed -n 3p "$out")" = "$(counts ,)" ] || fail "LC_ALL=C: count line is '$(sed -n 3p "$out")'"
LC_MESSAGES=de_DE.UTF-8 LC_NUMERIC=C run_cli 3
[ "$(sed -n 3p "$out")" = "$(counts ,)" ] || fail "LC_NUMERIC=C: count line is '$(sed -n 3p "$out")'"

LC_NUMERIC=de_DE.UTF-8 run_cli --all --max-width 3 --jobs 2
expect_one_line "$err" ' in [0-9]+,[0-9]{2} seconds$' "de_DE: --all summary"
finish
