#!/usr/bin/env bash
# Runs a command for at most SEKUNDEN seconds (what is left of CI's budget). When they run out,
# the command and every process of its process group are sent SIGTERM (GNU timeout), and this
# waits until all of them have ended before it returns: the test runner, so ended, names the tests
# that were still running and ends their programs, which takes a moment after the command above it
# (./test) has ended. What is still running a minute later is killed. Nothing the command started
# in its group runs on after this returns. Ended itself by a signal, it ends the command so too.
#
#   scripts/mit_frist.sh SEKUNDEN BEFEHL [ARG ...]
#
# Exit status: the command's; 124 when the time ran out.
set -uo pipefail
sekunden="$1"
shift
# Ended itself (Ctrl-C, a bound of CI's own), it ends the command as the time running out would.
von_aussen=0 gruppe=""
beenden() {
  von_aussen=1
  [ -z "$gruppe" ] || kill -TERM "$gruppe" 2>/dev/null || true
}
trap beenden TERM INT HUP
# In the background, timeout leads a process group of its own, which is the command's.
timeout "$sekunden" "$@" &
gruppe=$!
# A signal ends the wait at once; timeout is waited for until it has ended.
rc=0
wait "$gruppe" || rc=$?
while kill -0 "$gruppe" 2>/dev/null; do
  rc=0
  wait "$gruppe" || rc=$?
done
[ "$rc" -eq 124 ] || [ "$von_aussen" -eq 1 ] || exit "$rc"

# Whether a process of the group is still there (an ended one its parent has not reaped yet
# counts none).
laeuft() {
  { cat /proc/[0-9]*/stat 2>/dev/null || true; } |
    awk -v g="$gruppe" '{ sub(/^[^(]*\(.*\) /, ""); if ($3 == g && $1 != "Z") da = 1 } END { exit !da }'
}
for _ in $(seq 600); do
  laeuft || exit "$rc"
  sleep 0.1
done
echo "mit_frist: nach einer Minute liefen noch Prozesse von „$*“; sie wurden beendet." >&2
kill -KILL -- "-$gruppe" 2>/dev/null || true
exit "$rc"
