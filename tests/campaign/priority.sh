# Helpers for the tests of what runs at the lowest priority: each sources this
# file after common.sh.

# Writes a program that appends a line to the notes file, its arguments and
# then how it runs, and then runs the given program with its arguments. How it
# runs is three words: its nice value; where the kernel groups sessions
# (autogroups), its session group's nice value, else "-"; and its session.
write_priority_recorder() {  # recorder, notes file, program
  cat >"$1" <<RECORDER
#!/usr/bin/env bash
group=-
[ -r /proc/self/autogroup ] && group=\$(sed -E 's/.* nice (-?[0-9]+)\$/\1/' /proc/self/autogroup)
read -r nice session < <(ps -o ni=,sid= -p \$\$)
echo "\$* | \$nice \$group \$session" >>'$2'
exec '$3' "\$@"
RECORDER
  chmod +x "$1"
}

# Every line of the notes whose arguments hold the word ran at the lowest
# priority, in a session other than this test's, and at least one did.
expect_lowest_priority() {  # notes file, word, what was run
  local lines own
  own=$(ps -o sid= -p $$ | tr -d ' ')
  lines=$(grep -F -- "$2" "$1" 2>/dev/null)
  [ -n "$lines" ] || fail "$3: no run of '$2' was noted"
  ! grep -vE " \| 19 (19|-) [0-9]+$" <<<"$lines" >/dev/null && ! grep -qE " $own$" <<<"$lines" ||
    fail "$3: not at the lowest priority in a session of its own (arguments | nice, session group's nice, session; this test's session is $own): $lines"
}
