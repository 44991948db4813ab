#!/usr/bin/env bash
# Every stored list of a complete campaign passes digit_power_check, in decimal
# and in digits, and both hold as many numbers; its first widths are those that
# a plain enumeration of every digit multiset finds. In a campaign still under
# way, each task recorded of those widths holds just the numbers of the plain
# enumeration that are of its task (a journal fixture with a number taken out
# of a record, or put in, fails). A plain enumeration too long to run here,
# run once and stored beside a campaign (plain-widths-1-W.tsv: decimal, a tab,
# base-B digits), passes digit_power_check and is held to the same: by the
# tasks recorded while the campaign is under way, by its list once complete.
# So does every stored order of the fixed powers, whose counts are the
# published ones as far as those go.
# Lists the program makes now (base 10, base 12 in digits, a fixed power) pass
# too, while lists with a wrong, repeated, misplaced or badly written number
# fail, naming the first one.
# usage: stored_lists.sh DIGIT_POWER_CHECK VARNOK_CLI CAMPAIGNS_FOLDER PLAIN_ENUMERATION
set -u
check=$1 cli=$2 campaigns=$3 plain=$4
source "$(dirname "$0")/../cli/common.sh"
source "$(dirname "$0")/published_powers.sh"

expect_checked() {  # list, argument...
  local list=$1
  shift
  status=0
  "$check" "$@" "$list" >"$out" 2>"$err" || status=$?
  expect_status 0 "digit_power_check $* $list"
  grep -q "^$list: $(wc -l <"$list") numbers\? " "$out" || fail "$list: $(cat "$out" "$err")"
}

setting() {  # campaign.conf, name
  sed -n "s/^$2=//p" "$1"
}

# The numbers of a list in base-B digits, up to a width, are those of a list
# of a plain enumeration up to that width.
expect_first_widths() {  # digits list, widest width, plain enumeration's digits, what
  awk -v width="$2" 'length($0) <= width' "$1" >"$scratch/first"
  expect_file "$scratch/first" "$3" "$4"
}

# The numbers of a list in base-B digits, up to the widths that a plain
# enumeration reaches, are the numbers it finds.
expect_plain_widths() {  # digits list, base
  local width
  width=$("$plain" --base "$2" --widest-within 3e8)  # seconds: base 16 to 15 digits, 17 to 14
  "$plain" --base "$2" --max-width "$width" --digits >"$scratch/plain"
  expect_first_widths "$1" "$width" "$scratch/plain" "base $2 up to $width digits by plain enumeration"
}

# The numbers of a plain enumeration of widths 1 to W, one a line: decimal,
# a tab, base-B digits.
plain_numbers() {  # base, widest width, file
  "$plain" --base "$1" --max-width "$2" >"$scratch/plain-decimal"
  "$plain" --base "$1" --max-width "$2" --digits >"$scratch/plain-digits"
  paste "$scratch/plain-decimal" "$scratch/plain-digits" >"$3"
}

# The tasks recorded in the journals, up to the widest width of a plain
# enumeration, hold its numbers of their tasks and no others: a number's task
# is its width and its counts of the digits B - 1 and B - 2 (and B - 3, for a
# task split by that count).
expect_plain_so_far() {  # what, base, widest width, plain numbers, journal...
  local what=$1 base=$2 width=$3 numbers=$4
  shift 4
  cat "$@" | awk -v base="$base" -v width="$width" '
    function count(text, digit) { return gsub(digit, digit, text) }
    FILENAME != "-" {  # the plain enumeration: decimal, then base-B digits
      digits = "0123456789abcdefghijklmnopqrstuvwxyz"
      key = length($2) ":" count($2, substr(digits, base, 1)) ":" count($2, substr(digits, base - 1, 1))
      task[$1] = key; third[$1] = key ":" count($2, substr(digits, base - 2, 1))
      plain[$1] = 1
      next
    }
    $2 == "task" && $4 + 0 <= width {
      recorded[$4] = 1
      for (i = 5; i <= NF; ++i) {
        if ($i ~ /^walk=/) continue
        held[$4 " " $i] = 1
        if (!($i in plain)) {
          print "task " $4 " holds " $i ", which the plain enumeration does not find"; bad = 1
        } else if (task[$i] != $4 && third[$i] != $4) {
          print "task " $4 " holds " $i ", a number of task " task[$i]; bad = 1
        }
      }
    }
    END {
      for (number in plain) {
        for (k = 1; k <= 2; ++k) {
          key = k == 1 ? task[number] : third[number]
          if ((key in recorded) && !((key " " number) in held)) {
            print "task " key " is recorded without " number ", which the plain enumeration finds"; bad = 1
          }
        }
      }
      exit bad
    }' "$numbers" - >"$scratch/so-far" ||
    fail "$what, up to $width digits by plain enumeration: $(head -n 3 "$scratch/so-far")"
}

# A plain enumeration run once and stored beside a folder's search, too long
# to run here: sets stored_plain (empty when there is none) and stored_width,
# leaves its columns in the files stored-decimal and stored-digits, and checks
# both with digit_power_check.
check_stored_plain() {  # folder, base
  stored_plain=$(compgen -G "$1/plain-widths-1-*.tsv" | head -n 1)
  [ -n "$stored_plain" ] || return 0
  stored_width=${stored_plain##*-}
  stored_width=${stored_width%.tsv}
  cut -f1 "$stored_plain" >"$scratch/stored-decimal"
  cut -f2 "$stored_plain" >"$scratch/stored-digits"
  expect_checked "$scratch/stored-decimal" --base "$2"
  expect_checked "$scratch/stored-digits" --base "$2" --digits
}

# Shard 1 of 4 of base 10 recorded, as it is and spoilt: a number taken out
# of the record of task 3:0:0, and one put into that of 4:0:1 (1634 is task
# 4:0:0's).
"$cli" --all --base 10 --jobs 1 --shard 1/4 --journal "$scratch/shard1" >/dev/null 2>&1 ||
  fail "shard 1/4 of base 10 did not run"
grep -q ' task [0-9]* 3:0:0 .* 370 ' "$scratch/shard1" && grep -q ' task [0-9]* 4:0:1 ' "$scratch/shard1" ||
  fail "shard 1/4 of base 10 does not record the tasks 3:0:0 and 4:0:1 as this test expects"
width10=$("$plain" --base 10 --widest-within 1e6)
plain_numbers 10 "$width10" "$scratch/plain10"
# Widths enumerated apart, joined in order of width, are the widths enumerated together.
{ "$plain" --base 10 --max-width 3 && "$plain" --base 10 --min-width 4 --max-width "$width10"; } \
  >"$scratch/joined10"
expect_file "$scratch/joined10" "$scratch/plain-decimal" "base 10, widths 1-3 and 4-$width10 joined"
expect_plain_so_far "shard 1/4 of base 10" 10 "$width10" "$scratch/plain10" "$scratch/shard1"
sed '/ task [0-9]* 3:0:0 /s/ 370 / /' "$scratch/shard1" >"$scratch/taken-out"
sed '/ task [0-9]* 4:0:1 /s/$/ 1634/' "$scratch/shard1" >"$scratch/put-in"
for spoilt in taken-out put-in; do
  failures_before=$failures
  expect_plain_so_far "$spoilt" 10 "$width10" "$scratch/plain10" "$scratch/$spoilt" 2>/dev/null
  [ "$failures" -gt "$failures_before" ] || fail "a journal with a number $spoilt passes"
  failures=$failures_before
done

for conf in "$campaigns"/*/campaign.conf; do
  folder=$(dirname "$conf")
  base=$(setting "$conf" base)
  check_stored_plain "$folder" "$base"
  if [ ! -f "$folder/numbers.txt" ]; then
    [ "$(setting "$conf" power)" = width ] && compgen -G "$folder/part*.journal.xz" >/dev/null || continue
    for journal in "$folder"/part*.journal.xz; do xz -dc "$journal"; done >"$scratch/under-way"
    width=$("$plain" --base "$base" --widest-within 3e8)
    plain_numbers "$base" "$width" "$scratch/plain-under-way"
    expect_plain_so_far "$folder (under way)" "$base" "$width" "$scratch/plain-under-way" \
      "$scratch/under-way"
    [ -z "$stored_plain" ] || expect_plain_so_far "$folder (under way), by $stored_plain" "$base" \
      "$stored_width" "$stored_plain" "$scratch/under-way"
    continue
  fi
  if [ -n "$stored_plain" ]; then
    expect_first_widths "$folder/digits.txt" "$stored_width" "$scratch/stored-digits" \
      "$folder/digits.txt up to $stored_width digits, by $stored_plain"
  fi
  options=(--base "$base")
  power=$(setting "$conf" power)
  [ "$power" = width ] || options+=(--power "$power")
  expect_checked "$folder/numbers.txt" "${options[@]}"
  expect_checked "$folder/digits.txt" "${options[@]}" --digits
  [ "$(wc -l <"$folder/numbers.txt")" -eq "$(wc -l <"$folder/digits.txt")" ] ||
    fail "$folder: numbers.txt and digits.txt differ in length"
  [ "$power" = width ] && expect_plain_widths "$folder/digits.txt" "$base"
done

# Each frontier, a base searched complete to a stated width (scripts/frontier):
# its lists pass digit_power_check, its b-file is its list, no number is wider
# than the widths its whole ranges cover, its README states that width, and
# its first widths are those of a plain enumeration (or of one stored).
for readme in "$campaigns"/*/README.md; do
  folder=$(dirname "$readme")
  [ ! -f "$folder/campaign.conf" ] && compgen -G "$folder/widths-*-*.journal.xz" >/dev/null || continue
  base=${folder##*/base}
  searched=$(cd "$folder" && ls widths-*-*.journal.xz | sed 's/^widths-[0-9]*-//; s/\.journal\.xz$//' | sort -n | tail -n 1)
  xz -dc "$(compgen -G "$folder/widths-1-*.journal.xz" | head -n 1)" >"$scratch/first-range"
  bound=$("$cli" --merge --summary "$scratch/first-range" | awk -F'\t' '$1 == "bound" { print $2 }')
  expect_checked "$folder/numbers.txt" --base "$base"
  expect_checked "$folder/digits.txt" --base "$base" --digits
  awk '{ print NR, $0 }' "$folder/numbers.txt" | cmp -s - "$folder/b-file.txt" ||
    fail "$folder/b-file.txt is not the list of numbers.txt"
  awk -v w="$searched" 'length($0) > w { exit 1 }' "$folder/digits.txt" ||
    fail "$folder/digits.txt holds a number wider than the $searched digits searched"
  title="# Base $base: complete to width $searched of the bound $bound"
  [ "$searched" -lt "$bound" ] || title="# Base $base: complete: every width to the bound, $bound, is searched"
  [ "$(head -n 1 "$readme")" = "$title" ] || fail "$readme: its title is not '$title'"
  width=$("$plain" --base "$base" --widest-within 2e7)  # a second or less
  [ "$width" -le "$searched" ] || width=$searched
  "$plain" --base "$base" --max-width "$width" --digits >"$scratch/plain"
  expect_first_widths "$folder/digits.txt" "$width" "$scratch/plain" \
    "$folder up to $width digits by plain enumeration"
  check_stored_plain "$folder" "$base"
  if [ -n "$stored_plain" ]; then
    expect_first_widths "$folder/digits.txt" "$stored_width" "$scratch/stored-digits" \
      "$folder/digits.txt up to $stored_width digits, by $stored_plain"
  fi
done

powers=$campaigns/base10-powers
if [ -f "$powers/table.tsv" ]; then
  tail -n +2 "$powers/table.tsv" >"$scratch/rows"
  [ -s "$scratch/rows" ] || fail "$powers/table.tsv holds no order"
  while IFS=$'\t' read -r p count with_zero largest_width widths seconds; do
    list=$powers/lists/power$p.txt
    expect_checked "$list" --base 10 --power "$p"
    [ "$(wc -l <"$list")" -eq "$count" ] && [ "$with_zero" -eq $((count + 1)) ] &&
      [ "$(tail -n 1 "$list" | tr -d '\n' | wc -c)" -eq "$largest_width" ] ||
      fail "order $p: its row ($count, $with_zero, $largest_width) does not describe $list"
    [[ $widths =~ ^1-[0-9]+$ && $seconds =~ ^[0-9]+(\.[0-9]+)?$ ]] ||
      fail "order $p: widths '$widths' or core-seconds '$seconds' is malformed"
    [ -f "$powers/journals/power$p.journal.xz" ] || fail "order $p has no stored journal"
    [ "$p" -gt "$published_through" ] || [ "$with_zero" -eq "$(published_count "$p")" ] ||
      fail "order $p: $with_zero numbers with 0, the published count is $(published_count "$p")"
    if [ "$p" -le 12 ]; then
      "$plain" --base 10 --power "$p" >"$scratch/plain"
      expect_file "$list" "$scratch/plain" "the plain enumeration of order $p"
    fi
  done <"$scratch/rows"
fi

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
