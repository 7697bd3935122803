#!/usr/bin/env bash
# The test runner (scripts/ganze_testprogramme.sh) on a stand-in test program that hangs while it
# polls (a tick of processor time now and then, so only the wall clock's bound ends it) and has
# started a child that cleared its environment (so only the end of the program's whole process
# group ends it): the runner ends both within its bound, names the program once, with the test it
# hung in, and leaves none of its processes behind; a runner ended from outside ends the programs
# it started and names the test each was in; and CI's budget (scripts/mit_frist.sh) that ends a
# command running the runner, when its time runs out or when it is ended itself, returns only once
# the runner has done so. No bash job notice shows in what the runner writes. The bounds are made
# small through the runner's environment.
set -euo pipefail
quelle="$(cd "$(dirname "$0")/../.." && pwd)"
ordner="$(mktemp -d)"
# Whatever a runner left behind ends with the test (each stand-in leads a session of its own), and
# so does a budget that did not end when it was ended, with the command's process group.
trap 'status=$?; for p in $(cat "$ordner/pids" 2>/dev/null); do kill -KILL -- "-$p" 2>/dev/null || true; done
      for p in $(cat "$ordner/budget" 2>/dev/null); do kill -KILL -- "-$p" "$p" 2>/dev/null || true; done
      rm -rf "$ordner"; exit "$status"' EXIT
fehler=0
pruefen() { # Bedingung, Beschreibung
  if ! eval "$1"; then
    echo "FAILED: $2" >&2
    fehler=1
  fi
}

# A Google Test program in its output: it lists one test, starts it, starts a child with an empty
# environment and polls for ever; its pid and its child's in files. What it starts carries no mark
# of the run (the run's end, which ends every session with the mark, would end it there too).
mkdir -p "$ordner/build"
cat >"$ordner/build/test_haengt" <<EOS
#!/usr/bin/env bash
if [ "\${1:-}" = --gtest_list_tests ]; then printf 'Haengt.\n  Pollt\n'; exit 0; fi
echo '[ RUN      ] Haengt.Pollt'
env -i sleep 100000 &
echo \$! >"$ordner/kind"
echo \$\$ >>"$ordner/pids"
echo \$\$ >"$ordner/pid"
while :; do env -i sleep 0.1; done
EOS
chmod +x "$ordner/build/test_haengt"

# Whether the process whose pid the file holds has ended (ended, it may wait a moment to be
# reaped by the system's first process, its parent ended with the runner).
prozess_beendet() {
  [ -s "$1" ] || return 1
  local stat
  stat=$(cat "/proc/$(cat "$1")/stat" 2>/dev/null) || return 0
  [ "$(echo "$stat" | awk '{ sub(/^[^(]*\(.*\) /, ""); print $1 }')" = Z ]
}
# The stand-in and its child have both ended.
beendet() { prozess_beendet "$ordner/pid" && prozess_beendet "$ordner/kind"; }
# What bash writes when a job of its ends by a signal ("…: line 31: 4711 Killed  setsid …").
ohne_jobmeldung() { ! grep -qE '(line|Zeile) [0-9]+: +[0-9]+ ' "$1"; }
# Waits until the stand-in has started (its first line written).
gestartet() {
  for _ in $(seq 600); do [ -s "$ordner/pid" ] && break; sleep 0.05; done
  pruefen '[ -s "$ordner/pid" ]' "the program started"
}

# 1. Ended at the wall clock's bound, named with its test.
rc=0
TALV_HAENGT_STILL_S=100000 TALV_HAENGT_RECHENZEIT_S=100000 TALV_HAENGT_LAUFZEIT_S=2 \
  timeout 120 "$quelle/scripts/ganze_testprogramme.sh" "$ordner/build" 7 >"$ordner/lauf" 2>&1 || rc=$?
pruefen '[ "$rc" -eq 1 ]' "the runner fails a program that hangs (exit $rc, 124: not ended at all)"
pruefen 'grep -q "^FEHLER  test_haengt" "$ordner/lauf"' "the program is named failed"
pruefen 'grep -q "Das Testprogramm lief 2 s lang und wurde beendet (es hängt)." "$ordner/lauf"' "the reason is given"
pruefen 'grep -q "^1 failed:$" "$ordner/lauf"' "the program is counted once"
pruefen 'grep -q "^  test_haengt: Haengt.Pollt (the program ended before its tests did" "$ordner/lauf"' "the test it hung in is named"
pruefen beendet "the program's processes are ended, its child too"
pruefen 'ohne_jobmeldung "$ordner/lauf"' "no job notice"
[ "$fehler" -eq 0 ] || cat "$ordner/lauf" >&2

# 2. The runner ended from outside ends the program it started and names its test.
rm -f "$ordner/pid" "$ordner/kind"
TALV_HAENGT_LAUFZEIT_S=100000 "$quelle/scripts/ganze_testprogramme.sh" "$ordner/build" 7 >"$ordner/lauf2" 2>&1 &
laeufer=$!
gestartet
kill -TERM "$laeufer"
rc=0
timeout 60 tail --pid="$laeufer" -f /dev/null || rc=$?
pruefen '[ "$rc" -eq 0 ]' "the runner ends when it is ended"
wait "$laeufer" 2>/dev/null || true
pruefen beendet "the program the runner started ends with it"
pruefen 'grep -q "^  test_haengt: Haengt.Pollt$" "$ordner/lauf2"' "the test it was in is named"
pruefen 'ohne_jobmeldung "$ordner/lauf2"' "no job notice"
[ "$fehler" -eq 0 ] || cat "$ordner/lauf2" >&2

# 3. CI's budget ends a command that runs the runner, as ./test does (a shell without a trap, which
# ends at once): it returns only once the runner has named the test and ended the program. The
# check comes right after: a runner still at its end would not have written the name yet. A
# budget that ran out before the program started (a busy machine) is doubled.
cat >"$ordner/wie_test" <<EOS
#!/usr/bin/env bash
"$quelle/scripts/ganze_testprogramme.sh" "$ordner/build" 7 || exit 1
EOS
chmod +x "$ordner/wie_test"
for frist in 4 8 16 32 64; do
  rm -f "$ordner/pid" "$ordner/kind"
  rc=0
  TALV_HAENGT_LAUFZEIT_S=100000 timeout 300 "$quelle/scripts/mit_frist.sh" "$frist" "$ordner/wie_test" >"$ordner/lauf3" 2>&1 || rc=$?
  [ -s "$ordner/pid" ] && break
done
pruefen '[ "$rc" -eq 124 ]' "the budget ended the command (exit $rc)"
pruefen 'grep -q "^  test_haengt: Haengt.Pollt$" "$ordner/lauf3"' "the test it was in is named before the budget returns"
pruefen beendet "the program and its child are ended before the budget returns"
pruefen 'ohne_jobmeldung "$ordner/lauf3"' "no job notice"
[ "$fehler" -eq 0 ] || cat "$ordner/lauf3" >&2

# 4. CI's budget ended itself (Ctrl-C, a bound of CI's own sent to it) long before its time runs
# out ends the command as its time running out would: it returns only once the runner has named
# the test and ended the program.
rm -f "$ordner/pid" "$ordner/kind"
TALV_HAENGT_LAUFZEIT_S=100000 "$quelle/scripts/mit_frist.sh" 100000 "$ordner/wie_test" >"$ordner/lauf4" 2>&1 &
budget=$!
gestartet
# The budget and the group of the command it runs (led by its timeout), to end should it hang.
{ echo "$budget"; ps -o pid= --ppid "$budget"; } >"$ordner/budget"
kill -TERM "$budget"
rc=0
timeout 60 tail --pid="$budget" -f /dev/null || rc=$?
if [ "$rc" -eq 0 ]; then
  rc=0
  wait "$budget" 2>/dev/null || rc=$?
  pruefen '[ "$rc" -ne 0 ]' "the budget says the command did not succeed (exit $rc)"
else
  pruefen false "the budget ends when it is ended"
  # Ended as the budget should have ended it, the runner ends its programs and the budget returns.
  kill -TERM -- "-$(sed -n 2p "$ordner/budget" | tr -d ' ')" 2>/dev/null || true
  timeout 60 tail --pid="$budget" -f /dev/null || true
fi
pruefen 'grep -q "^  test_haengt: Haengt.Pollt$" "$ordner/lauf4"' "the test it was in is named before the budget returns"
pruefen beendet "the program and its child are ended before the budget returns"
pruefen 'ohne_jobmeldung "$ordner/lauf4"' "no job notice"
[ "$fehler" -eq 0 ] || cat "$ordner/lauf4" >&2
exit "$fehler"
