#!/usr/bin/env bash
# The test runner (scripts/ganze_testprogramme.sh) on a stand-in test program that hangs while it
# polls (a tick of processor time now and then, so only the wall clock's bound ends it): the
# runner ends it within its bound, names the program and the test it hung in, and leaves none of
# its processes behind; and a runner ended from outside ends the programs it started and names
# the test each was in. The bounds are made small through the runner's environment.
set -euo pipefail
quelle="$(cd "$(dirname "$0")/../.." && pwd)"
ordner="$(mktemp -d)"
# Whatever a runner left behind ends with the test (each stand-in leads a session of its own).
trap 'status=$?; for p in $(cat "$ordner/pids" 2>/dev/null); do kill -KILL -- "-$p" 2>/dev/null || true; done
      rm -rf "$ordner"; exit "$status"' EXIT
fehler=0
pruefen() { # Bedingung, Beschreibung
  if ! eval "$1"; then
    echo "FAILED: $2" >&2
    fehler=1
  fi
}

# A Google Test program in its output: it lists one test, starts it and polls for ever, its pid
# in a file.
mkdir -p "$ordner/build"
cat >"$ordner/build/test_haengt" <<EOS
#!/usr/bin/env bash
if [ "\${1:-}" = --gtest_list_tests ]; then printf 'Haengt.\n  Pollt\n'; exit 0; fi
echo \$\$ >"$ordner/pid"
echo \$\$ >>"$ordner/pids"
echo '[ RUN      ] Haengt.Pollt'
while :; do sleep 0.1; done
EOS
chmod +x "$ordner/build/test_haengt"

# Whether the stand-in's process has ended (ended, it may wait a moment to be reaped by the
# system's first process, its parent ended with the runner).
beendet() {
  [ -s "$ordner/pid" ] || return 1
  local stat
  stat=$(cat "/proc/$(cat "$ordner/pid")/stat" 2>/dev/null) || return 0
  [ "$(echo "$stat" | awk '{ sub(/^[^(]*\(.*\) /, ""); print $1 }')" = Z ]
}

# 1. Ended at the wall clock's bound, named with its test.
rc=0
TALV_HAENGT_STILL_S=100000 TALV_HAENGT_RECHENZEIT_S=100000 TALV_HAENGT_LAUFZEIT_S=2 \
  timeout 120 "$quelle/scripts/ganze_testprogramme.sh" "$ordner/build" 7 >"$ordner/lauf" 2>&1 || rc=$?
pruefen '[ "$rc" -eq 1 ]' "the runner fails a program that hangs (exit $rc, 124: not ended at all)"
pruefen 'grep -q "^FEHLER  test_haengt" "$ordner/lauf"' "the program is named failed"
pruefen 'grep -q "Das Testprogramm lief 2 s lang und wurde beendet (es hängt)." "$ordner/lauf"' "the reason is given"
pruefen 'grep -q "^  test_haengt: Haengt.Pollt$" "$ordner/lauf"' "the test it hung in is named"
pruefen beendet "the program's processes are ended"
[ "$fehler" -eq 0 ] || cat "$ordner/lauf" >&2

# 2. The runner ended from outside ends the program it started and names its test.
rm -f "$ordner/pid"
TALV_HAENGT_LAUFZEIT_S=100000 "$quelle/scripts/ganze_testprogramme.sh" "$ordner/build" 7 >"$ordner/lauf2" 2>&1 &
laeufer=$!
for _ in $(seq 600); do [ -s "$ordner/pid" ] && break; sleep 0.05; done
pruefen '[ -s "$ordner/pid" ]' "the program started"
sleep 0.5 # its first line written
kill -TERM "$laeufer"
rc=0
timeout 60 tail --pid="$laeufer" -f /dev/null || rc=$?
pruefen '[ "$rc" -eq 0 ]' "the runner ends when it is ended"
wait "$laeufer" 2>/dev/null || true
pruefen beendet "the program the runner started ends with it"
pruefen 'grep -q "^  test_haengt: Haengt.Pollt$" "$ordner/lauf2"' "the test it was in is named"
[ "$fehler" -eq 0 ] || cat "$ordner/lauf2" >&2
exit "$fehler"
