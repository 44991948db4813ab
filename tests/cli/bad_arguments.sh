#!/usr/bin/env bash
# Every bad command line: exit status 2, nothing on stdout, and on stderr one
# line naming the problem followed by the usage synopsis. No value is
# clamped into its range.
# usage: bad_arguments.sh VARNOK_CLI
set -u
cli=$1
source "$(dirname "$0")/common.sh"

synopsis="$scratch/synopsis"
"$cli" --help | sed -n '1,/^$/p' | sed '$d' >"$synopsis"
grep -q '^usage: varnok-cli ' "$synopsis" || fail "--help does not start with the usage synopsis"

rejects() {  # expected message, argument...
  local message=$1
  shift
  run_cli "$@"
  local what="varnok-cli $(printf "%q " "$@")"
  expect_status 2 "$what"
  [ -s "$out" ] && fail "$what: wrote to stdout"
  [ "$(head -n 1 "$err")" = "varnok-cli: $message" ] ||
    fail "$what: first stderr line is '$(head -n 1 "$err")', expected 'varnok-cli: $message'"
  tail -n +2 "$err" | diff -u "$synopsis" - >&2 || fail "$what: no usage synopsis after the message"
}

power="POWER must be an integer from 2 to 15, got"
rejects "$power '1'" 1
rejects "$power '16'" 16
rejects "$power '0'" 0
rejects "$power '-3'" -3
rejects "$power 'abc'" abc
rejects "$power '3.0'" 3.0
rejects "$power '3x'" 3x
rejects "$power '+3'" +3
rejects "$power ' 3'" " 3"
rejects "$power ''" ""
rejects "$power '-'" -
rejects "$power '99999999999999999999'" 99999999999999999999
rejects "$power '16'" --method 3 16

# A hostile argument is shown as one line of printable text: escapes for
# control characters and for bytes that are not UTF-8, at most 40
# characters and an ellipsis.
nines=$(printf '9%.0s' {1..40})
rejects "$power '3\\n'" $'3\n'
rejects "$power '\\x1b[31mred'" $'\e[31mred'
rejects "$power '\\xff\\xfe3'" $'\xff\xfe3'
rejects "$power '\\u202e51'" $'\xe2\x80\xae51'
# Invisible characters too: a zero-width space, a word joiner, a byte order
# mark, a soft hyphen, a tag beyond U+FFFF.
rejects "$power '12\\u200b'" $'12\xe2\x80\x8b'
rejects "$power '\\u2060\\ufeff1\\u00ad2'" $'\xe2\x81\xa0\xef\xbb\xbf1\xc2\xad2'
rejects "$power '3\\U000e0041'" $'3\xf3\xa0\x81\x81'
rejects "$power '3\\\\n\\''" "3\\n'"
rejects "$power '$nines'" "$nines"
rejects "$power '${nines}…'" "$(printf '9%.0s' {1..100000})"
e_acute=$'\xc3\xa9'
rejects "unknown option '--$e_acute\\t'" "--$e_acute"$'\t'
rejects "--jobs must be an integer from 1 to 1024, got '8\\r'" --all --jobs $'8\r'

method="--method must be 1, 2 or 3, got"
rejects "$method '4'" -m 4 3
rejects "$method '0'" --method 0 3
rejects "$method 'x'" --method x 3
rejects "$method '4'" --method=4 3
rejects "$method ''" --method= 3
rejects "--method needs a value" 3 --method
rejects "-m needs a value" 3 -m
rejects "--method is given more than once" -m 1 --method 2 3

rejects "POWER is missing"
rejects "POWER is missing" -m 2
rejects "unexpected argument '4'" 3 4
rejects "unexpected argument '3'" -m 1 3 -- 3
rejects "unknown option '--bogus'" --bogus 3
rejects "unknown option '-x'" 3 -x
rejects "unknown option '--bases=3'" --bases=3
rejects "--help takes no value" --help=yes
rejects "--version is given more than once" --version --version

width="--max-width must be an integer from 1 to 60, got"
rejects "$width '0'" --all --max-width 0
rejects "$width '61'" --all --max-width 61
rejects "$width '-1'" --all --max-width -1
rejects "$width 'x'" --all --max-width=x
rejects "$width ''" --all --max-width ""
rejects "--max-width needs a value" --all --max-width

rejects "--max-width must be an integer from 1 to 116, got '117'" --all --base 16 --max-width 117
rejects "--max-width must be an integer from 1 to 6, got '7'" --all --power 5 --max-width 7
rejects "--min-width must be an integer from 1 to 60, got '0'" --all --min-width 0
rejects "--min-width must be an integer from 1 to 20, got '21'" --all --min-width 21 --max-width 20
rejects "--min-width is used only with --all" --min-width 2 3
base="--base must be an integer from 2 to 36, got"
rejects "$base '1'" --all --base 1
rejects "$base '37'" --all --base 37
rejects "$base 'x'" --all --base=x
rejects "--base needs a value" --all --base
power="--power must be an integer from 1 to 200, got"
rejects "$power '0'" --all --power 0
rejects "$power '201'" --all --power 201
rejects "--power is given more than once" --all --power 3 --power 4
rejects "--digits takes no value" --all --digits=yes
rejects "--base is used only with --all" --base 12 3
rejects "--power is used only with --all" --power=3
rejects "--digits is used only with --all or --merge" 3 --digits
rejects "--progress is used only with --all" 3 --progress
rejects "--progress cannot be used with --merge" --merge --progress a.journal
rejects "--summary is used only with --merge" 3 --summary
rejects "--summary cannot be used with --all" --all --summary
rejects "--summary is given more than once" --merge --summary --summary a.journal
rejects "--summary takes no value" --merge --summary=1 a.journal
rejects "--progress takes no value" --all --progress=30

jobs="--jobs must be an integer from 1 to 1024, got"
rejects "$jobs '0'" --all --jobs 0
rejects "$jobs '-2'" --all --jobs -2
rejects "$jobs '1.5'" --all --jobs 1.5
rejects "$jobs '1025'" --all --jobs 1025
rejects "$jobs 'many'" --all --jobs many
rejects "--jobs needs a value" --all --jobs

rejects "--all takes no POWER, got '3'" --all 3
rejects "--all takes no POWER, got '3'" 3 --all
rejects "--method cannot be used with --all" --all -m 2
rejects "--all takes no value" --all=60
rejects "--max-width is used only with --all" --max-width 9 3
rejects "--jobs is used only with --all or --double-check" 3 --jobs 2

shard="--shard must be K/N, N from 1 to 1000000 and K from 1 to N, got"
for bad in 0/4 5/4 4 /4 4/ 1/0 -1/4 1/1000001 a/b "1 /4" 1/4/4 ""; do
  rejects "$shard '$bad'" --all --shard "$bad"
done
rejects "--shard is used only with --all" 3 --shard 1/2
rejects "--journal is used only with --all" --journal j 3
rejects "--journal needs a file name" --all --journal ""
rejects "--merge needs the journals to merge" --merge
rejects "--merge needs the names of the journals, got ''" --merge j1 ""
for option in --all "--max-width 9" "--jobs 2" "--shard 1/2" "--journal j" "--method 1"; do
  # shellcheck disable=SC2086
  rejects "${option%% *} cannot be used with --merge" --merge j1 $option
done

rejects "--double-check must be an integer from 1 to 1000000000, got '0'" --double-check 0 j
rejects "--double-check must be an integer from 1 to 1000000000, got '1000000001'" \
  --double-check 1000000001 j
rejects "--double-check needs a value" --double-check
rejects "--double-check needs the journals to check" --double-check 3
rejects "--double-check needs the names of the journals, got ''" --double-check 3 j ""
seed="--seed must be an integer from 0 to 9223372036854775807, got"
rejects "$seed '-1'" --double-check 3 --seed -1 j
rejects "$seed '9223372036854775808'" --double-check 3 --seed 9223372036854775808 j
rejects "--seed is used only with --double-check" 3 --seed 1
rejects "--seed cannot be used with --all" --all --seed 1
rejects "--double-check cannot be used with --merge" --merge --double-check 3 j
for option in --all "--shard 1/2" "--journal j" --digits --progress "--base 9"; do
  # shellcheck disable=SC2086
  rejects "${option%% *} cannot be used with --double-check" --double-check 3 j $option
done
finish
