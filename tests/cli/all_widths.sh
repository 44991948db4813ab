#!/usr/bin/env bash
# --all prints every number of 1 to W digits equal to the sum of its digits
# each raised to the number of digits, in increasing order and nothing else;
# the summary goes to stderr. The number of threads does not change the output.
# usage: all_widths.sh VARNOK_CLI EXPECTED_STDOUT_FOR_WIDTH_9
set -u
cli=$1 expected=$2
source "$(dirname "$0")/common.sh"
seconds='in [0-9]+\.[0-9]{2} seconds$'

for jobs in 1 3; do
  run_cli --all --max-width 9 --jobs "$jobs"
  expect_status 0 "varnok-cli --all --max-width 9 --jobs $jobs"
  expect_file "$out" "$expected" "varnok-cli --all --max-width 9 --jobs $jobs"
  expect_one_line "$err" \
    "^31 numbers of 8 distinct widths from 1 to 9; searched widths 1 to 9 $seconds" \
    "varnok-cli --all --max-width 9 --jobs $jobs"
done

run_cli --all --max-width 1
expect_status 0 "varnok-cli --all --max-width 1"
[ "$(tr '\n' ' ' <"$out")" = "1 2 3 4 5 6 7 8 9 " ] || fail "--max-width 1 printed $(cat "$out")"
expect_one_line "$err" "^9 numbers of width 1; searched width 1 $seconds" \
  "varnok-cli --all --max-width 1"

run_cli --all --base 16 --max-width 3 --digits --jobs 2
expect_status 0 "varnok-cli --all --base 16 --max-width 3 --digits"
[ "$(tr '\n' ' ' <"$out")" = "1 2 3 4 5 6 7 8 9 a b c d e f 156 173 208 248 285 4a5 5b0 5b1 60b 64b 8c0 8c1 99a aa9 ac3 ca8 e69 ea0 ea1 " ] ||
  fail "--base 16 --digits printed $(tr '\n' ' ' <"$out")"
expect_one_line "$err" \
  "^34 numbers in base 16 of 2 distinct widths from 1 to 3; searched widths 1 to 3 $seconds" \
  "varnok-cli --all --base 16 --max-width 3 --digits"
run_cli --all --base 16 --max-width 3
grep -qx 342 "$out" || fail "--base 16 without --digits does not print 342 in decimal"

run_cli --all --power 5
expect_status 0 "varnok-cli --all --power 5"
[ "$(tr '\n' ' ' <"$out")" = "1 4150 4151 54748 92727 93084 194979 " ] ||
  fail "--power 5 printed $(tr '\n' ' ' <"$out")"
expect_one_line "$err" \
  "^7 numbers that equal the sum of the 5th powers of their digits, of 4 distinct widths from 1 to 6; searched widths 1 to 6 $seconds" \
  "varnok-cli --all --power 5"

# Without a terminal, --progress writes the progress as a log: lines of
# their own, with no carriage return or escape, before the summary.
run_cli --all --max-width 9 --progress
expect_status 0 "varnok-cli --all --max-width 9 --progress"
expect_file "$out" "$expected" "varnok-cli --all --max-width 9 --progress"
grep -q $'[\r\e]' "$err" && fail "--progress wrote a carriage return or an escape"
grep -Eq '^0 of [0-9]+ tasks, 0\.0% of the work, 0 numbers, ' "$err" ||
  fail "--progress wrote no first progress line: $(head -n 1 "$err")"
tail -n 1 "$err" | grep -Eq "^31 numbers of 8 distinct widths from 1 to 9; searched widths 1 to 9 $seconds" ||
  fail "--progress does not end with the summary: $(tail -n 1 "$err")"

run_cli --all --jobs 1
expect_status 0 "varnok-cli --all --jobs 1"
cp "$out" "$scratch/one_job"
run_cli --all --jobs 8
expect_status 0 "varnok-cli --all --jobs 8"
expect_file "$out" "$scratch/one_job" "varnok-cli --all --jobs 8 against --jobs 1"
head -n 31 "$out" | diff -u "$expected" - >&2 || fail "--all does not begin with the numbers up to width 9"
awk 'NR > 1 && (length($0) < length(prev) || (length($0) == length(prev) && ($0 "") <= (prev ""))) {
       print "FAIL: " prev " is followed by " $0; bad = 1 }
     { prev = $0 } END { exit bad }' "$out" >&2 || fail "--all output not increasing"
expect_one_line "$err" "; searched widths 1 to 60 $seconds" "varnok-cli --all --jobs 8"
finish
