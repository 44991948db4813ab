#!/usr/bin/env bash
# Every stored list of a complete campaign passes digit_power_check, in decimal
# and in digits, and both hold as many numbers. So do lists the program makes
# now (base 10, base 12 in digits, a fixed power), while lists with a wrong,
# repeated, misplaced or badly written number fail, naming the first one.
# usage: stored_lists.sh DIGIT_POWER_CHECK VARNOK_CLI CAMPAIGNS_FOLDER
set -u
check=$1 cli=$2 campaigns=$3
source "$(dirname "$0")/../cli/common.sh"

expect_checked() {  # list, argument...
  local list=$1
  shift
  status=0
  "$check" "$@" "$list" >"$out" 2>"$err" || status=$?
  expect_status 0 "digit_power_check $* $list"
  grep -q "^$list: $(wc -l <"$list") numbers " "$out" || fail "$list: $(cat "$out" "$err")"
}

setting() {  # campaign.conf, name
  sed -n "s/^$2=//p" "$1"
}

for conf in "$campaigns"/*/campaign.conf; do
  folder=$(dirname "$conf")
  [ -f "$folder/numbers.txt" ] || continue
  options=(--base "$(setting "$conf" base)")
  power=$(setting "$conf" power)
  [ "$power" = width ] || options+=(--power "$power")
  expect_checked "$folder/numbers.txt" "${options[@]}"
  expect_checked "$folder/digits.txt" "${options[@]}" --digits
  [ "$(wc -l <"$folder/numbers.txt")" -eq "$(wc -l <"$folder/digits.txt")" ] ||
    fail "$folder: numbers.txt and digits.txt differ in length"
done

"$cli" --all >"$scratch/base10" 2>/dev/null
[ "$(wc -l <"$scratch/base10")" -eq 88 ] || fail "base 10 does not give 88 numbers"
expect_checked "$scratch/base10" --base 10
"$cli" --all --base 12 --digits >"$scratch/base12" 2>/dev/null
expect_checked "$scratch/base12" --base 12 --digits
"$cli" --all --power 5 >"$scratch/power5" 2>/dev/null
expect_checked "$scratch/power5" --base 10 --power 5

# Each case: how the base-10 list is spoilt (a sed script), and the message.
while IFS='|' read -r spoil message; do
  sed "$spoil" "$scratch/base10" >"$scratch/spoilt"
  status=0
  "$check" --base 10 "$scratch/spoilt" >"$out" 2>"$err" || status=$?
  expect_status 1 "digit_power_check of the list spoilt by '$spoil'"
  expect_one_line "$err" "^digit_power_check: $scratch/spoilt:$message$" "the list spoilt by '$spoil'"
done <<'CASES'
s/^407$/408/|13: 408 is not the sum of its base-10 digits each raised to the power 3: they give 576
s/^9926315$/9926316/|24: 9926316 is not the sum of its base-10 digits each raised to the power 7: they give 10128126
/^153$/p|11: 153 does not come after 153
1{h;d};2G|2: 1 does not come after 2
s/^8208$/08208/|15: '08208' is not a positive number written in decimal
s/^370$/370 /|11: '370 ' is not a positive number written in decimal
s/^4$/-4/|4: '-4' is not a positive number written in decimal
$G|89: '' is not a positive number written in decimal
1,$d| holds no number
CASES
finish
