#!/usr/bin/env bash
# Runs a command for at most SEKUNDEN seconds (what is left of CI's budget). When they run out,
# the command and every process of its process group are sent SIGTERM (GNU timeout), and this
# waits until all of them have ended before it returns: the test runner, so ended, names the tests
# that were still running and ends their programs, which takes a moment after the command above it
# (./test) has ended. What is still running a minute later is killed. Nothing the command started
# in its group runs on after this returns.
#
#   scripts/mit_frist.sh SEKUNDEN BEFEHL [ARG ...]
#
# Exit status: the command's; 124 when the time ran out.
set -uo pipefail
sekunden="$1"
shift
# In the background, timeout leads a process group of its own, which is the command's.
timeout "$sekunden" "$@" &
gruppe=$!
rc=0
wait "$gruppe" || rc=$?
[ "$rc" -eq 124 ] || exit "$rc"

# Whether a process of the group is still there (an ended one its parent has not reaped yet
# counts none).
laeuft() {
  { cat /proc/[0-9]*/stat 2>/dev/null || true; } |
    awk -v g="$gruppe" '{ sub(/^[^(]*\(.*\) /, ""); if ($3 == g && $1 != "Z") da = 1 } END { exit !da }'
}
for _ in $(seq 600); do
  laeuft || exit 124
  sleep 0.1
done
echo "mit_frist: nach einer Minute liefen noch Prozesse von „$*“; sie wurden beendet." >&2
kill -KILL -- "-$gruppe" 2>/dev/null || true
exit 124
