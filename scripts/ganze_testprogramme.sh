#!/usr/bin/env bash
# Runs every test program of a build folder, each whole in one process with its tests in shuffled
# order: a test that depends on what an earlier one left behind fails here, although a run of one
# process per test passes it. Display test programs (guitest_*) run under their own virtual X
# server (scripts/eigener_xserver.sh). The programs run side by side, the longest first (their
# durations of the last run are kept in the build folder; without them, the programs with the
# most tests first). At the end every failed test is named, with the end of its program's output.
#
#   scripts/ganze_testprogramme.sh [--teile N] [--nur MUSTER] [build folder] [seed ...]
#
# --nur MUSTER runs only the programs whose names match the shell pattern (CI runs the display
# test programs, 'guitest_*', once more under the German locale).
# --teile N splits each program into N processes (Google Test's shards, each shuffled): for a build
# whose start-up costs most of a short test's time (the sanitized one), where the whole run is not
# what is being checked. Without a seed one is drawn and printed, so that a failing order can be
# run again. Several seeds run every program once per seed. TALV_JOBS sets how many processes run
# at once (default: one per processor).
set -euo pipefail
teile=1
muster='*'
while [ $# -ge 2 ]; do
  case "$1" in
    --teile) teile="$2" ;;
    --nur) muster="$2" ;;
    *) break ;;
  esac
  shift 2
done
quelle="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$quelle/build}" && pwd)"
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=($((RANDOM % 99999 + 1)))

protokolle="$(mktemp -d)"
# Every process this run starts carries this mark in its environment, so that the sessions the
# test programs run in are found and ended with the run, however it ends (killed from outside, a
# CI's bound, Ctrl-C): none is left to run on.
export TALV_TESTLAUF="$$.$RANDOM$RANDOM"
eigene_sitzung=$(awk '{ sub(/^[^(]*\(.*\) /, ""); print $4 }' /proc/$$/stat)
# The sessions of the run's processes besides the runner's own (the worker's, the test programs').
sitzungen() {
  grep -lszxF "TALV_TESTLAUF=$TALV_TESTLAUF" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 |
    while read -r p; do awk '{ sub(/^[^(]*\(.*\) /, ""); print $4 }' "/proc/$p/stat" 2>/dev/null; done |
    sort -u | grep -vx "$eigene_sitzung" || true
}
# Ends them: all are stopped first, so that no worker sees its program end and goes on (to write
# its result, to start the next); a session started meanwhile carries the mark as well and is
# found by the next round.
sitzungen_beenden() {
  local s sitzung runde
  for runde in 1 2 3 4 5; do
    s=$(sitzungen)
    [ -n "$s" ] || return 0
    for sitzung in $s; do kill -STOP -- "-$sitzung" 2>/dev/null || true; done
    for sitzung in $s; do kill -KILL -- "-$sitzung" 2>/dev/null || true; done
    sleep 0.1
  done
}
aufraeumen() {
  sitzungen_beenden
  rm -rf "$protokolle"
}
trap aufraeumen EXIT
dauern="$build/Testing/programmdauern.txt"

# Runs the command in a session of its own and ends the whole session when it hangs: when its
# processes have used no processor time for ten minutes (a test that waits for what never comes),
# more than 1200 s of it together (one that computes for ever; the slowest program takes a few
# minutes), or, whatever they used, after 40 minutes (a test that waits and polls meanwhile uses a
# tick now and then, so the first bound never comes: the longest program ran 2 minutes quiet and 13
# beside 24 busy loops a core). A machine busy with other work slows a program down but stops
# none, so the bounds of processor time come first and the wall clock's is far off. The reason
# goes to standard error. TALV_HAENGT_STILL_S, TALV_HAENGT_RECHENZEIT_S and TALV_HAENGT_LAUFZEIT_S
# set the three bounds in seconds (the runner's own test makes them small).
bewacht() {
  local still_grenze="${TALV_HAENGT_STILL_S:-600}" rechen_grenze="${TALV_HAENGT_RECHENZEIT_S:-1200}"
  local lauf_grenze="${TALV_HAENGT_LAUFZEIT_S:-2400}"
  setsid "$@" &
  local pid=$! vorher=-1 jetzt rc=0 start=$SECONDS zuletzt=$SECONDS grund=""
  local hz
  hz=$(getconf CLK_TCK)
  while kill -0 "$pid" 2>/dev/null; do
    # Five seconds, but a program that ends is not kept waiting for them.
    for _ in $(seq 25); do
      kill -0 "$pid" 2>/dev/null || break 2
      sleep 0.2
    done
    # Processor time of the session's processes and of the children they reaped, in ticks.
    jetzt=$(cat /proc/[0-9]*/stat 2>/dev/null |
      awk -v s="$pid" '{ sub(/^[^(]*\(.*\) /, ""); if ($4 == s) t += $12 + $13 + $14 + $15 } END { print t + 0 }')
    [ "$jetzt" = "$vorher" ] || zuletzt=$SECONDS
    vorher=$jetzt
    if [ $((SECONDS - zuletzt)) -ge "$still_grenze" ]; then
      grund="hat $still_grenze s lang keine Rechenzeit gebraucht"
    elif [ "$jetzt" -ge $((rechen_grenze * hz)) ]; then
      grund="hat mehr als $rechen_grenze s Rechenzeit gebraucht"
    elif [ $((SECONDS - start)) -ge "$lauf_grenze" ]; then
      grund="lief $lauf_grenze s lang"
    fi
    if [ -n "$grund" ]; then
      # The whole session ends: the children of a hung program are as hung as it is (one that
      # cleared its environment carries no mark of the run, and the run's end would not find it).
      # Reaped at once with its notice silenced: bash names a job a signal ended on its standard
      # error, which is the program's output.
      { kill -KILL -- "-$pid"; wait "$pid"; } 2>/dev/null || true
      echo "Das Testprogramm $grund und wurde beendet (es hängt)." >&2
      break
    fi
  done
  wait "$pid" 2>/dev/null || rc=$?
  return "$rc"
}
export -f bewacht

# One process: a program (or one part of it) with one seed. Its output goes to a file of its own,
# its duration to a .dauer file and its result to a .fehler file.
einmal() {
  local programm="$1" seed="$2" teil="$3" teile="$4" quelle="$5" protokolle="$6"
  local name protokoll start
  name="$(basename "$programm")"
  protokoll="$protokolle/$name.$seed.$teil"
  local aufruf=("$programm" --gtest_shuffle --gtest_random_seed="$seed")
  if [[ "$name" == guitest_* ]]; then
    aufruf=(env LIBGL_ALWAYS_SOFTWARE=1 "$quelle/scripts/eigener_xserver.sh" 1920x1080x24 "${aufruf[@]}")
  else
    aufruf=(env QT_QPA_PLATFORM=offscreen "${aufruf[@]}")
  fi
  local stueck=""
  if [ "$teile" -gt 1 ]; then stueck=", Teil $((teil + 1))/$teile"; fi
  start=$SECONDS
  # The guard only ends a program that hangs (bewacht).
  if GTEST_TOTAL_SHARDS="$teile" GTEST_SHARD_INDEX="$teil" TALV_SOURCE_DIR="$quelle" \
     bewacht "${aufruf[@]}" >"$protokoll" 2>&1; then
    echo "ok      $name (seed $seed$stueck, $((SECONDS - start)) s)"
  else
    touch "$protokoll.fehler"
    echo "FEHLER  $name (seed $seed$stueck, $((SECONDS - start)) s)"
  fi
  echo "$((SECONDS - start)) $name" >"$protokoll.dauer"
}
export -f einmal

cd "$build"
mapfile -t gefunden < <(find . -name CMakeFiles -prune -o -type f -executable \( -name 'test_*' -o -name 'guitest_*' \) -name "$muster" -print)
[ ${#gefunden[@]} -gt 0 ] || { echo "keine Testprogramme ($muster) in $build" >&2; exit 1; }

# The programs that ran longest when this was written (the report's tests set documents of a
# thousand pages), in seconds of a quiet run: a fresh build folder, as CI's, starts them first.
declare -A bekannt=([test_platform_report]=150 [test_templates]=40 [test_offers]=40 [guitest_ui_main]=40 [test_core]=35)

# The expected length of each program in ms: its time in this build folder's last run, else the
# figure above, else a tenth of a second for each of its tests.
erwartet() {
  local p="$1" name
  name="$(basename "$p")"
  if [ -f "$dauern" ] && grep -q " $name\$" "$dauern"; then
    awk -v n="$name" '$2 == n { print $1 * 1000; exit }' "$dauern"
  elif [ -n "${bekannt[$name]:-}" ]; then
    echo $((bekannt[$name] * 1000))
  else
    echo $(($("$p" --gtest_list_tests 2>/dev/null | grep -c '^  ' || true) * 100))
  fi
}
mapfile -t programme < <(for p in "${gefunden[@]}"; do echo "$(erwartet "$p") ${p#./}"; done | sort -rn | cut -d' ' -f2)
echo "${#programme[@]} Testprogramme, seeds: ${seeds[*]}"

# The workers' standard error is the run's (fd 3); the subshell's own is silenced, where bash would
# name the workers' session as killed when the run is ended from outside.
(for seed in "${seeds[@]}"; do
  for p in "${programme[@]}"; do
    for ((t = 0; t < teile; t++)); do printf '%s\0%s\0%s\0' "$build/$p" "$seed" "$t"; done
  done
done | setsid xargs -0 -n 3 -P "${TALV_JOBS:-$(nproc)}" bash -c 'einmal "$0" "$1" "$2" '"$teile"' "'"$quelle"'" "'"$protokolle"'"' 2>&3 3>&- || true) 3>&2 2>/dev/null &
arbeiter=$!
# Ended from outside, the run ends the programs that were still running and names them with the
# test each was in. The workers run in a session of their own, in the background, so that the run
# waits for them with "wait", which a signal ends at once (a command in the foreground would hold
# the trap until it ends).
abgebrochen() {
  trap - TERM INT HUP
  sitzungen_beenden
  wait "$arbeiter" || true
  echo "Der Testlauf wurde beendet ($1); da liefen noch:" >&2
  for protokoll in "$protokolle"/*; do
    case "$protokoll" in *.dauer | *.fehler) continue ;; esac
    [ -e "$protokoll.dauer" ] || echo "  $(basename "$protokoll" | cut -d. -f1): $(laufender_test "$protokoll")" >&2
  done
  exit 1
}
# The test a program's output shows started and not ended; empty when there is none.
laufender_test() {
  awk '/^\[ RUN      \] / { t = $4 } /^\[ *(OK|FAILED|SKIPPED) *\] / && $4 == t { t = "" } END { print t }' "$1"
}
trap 'abgebrochen SIGTERM' TERM
trap 'abgebrochen SIGINT' INT
trap 'abgebrochen SIGHUP' HUP
wait "$arbeiter" || true
trap - TERM INT HUP

# The durations of this run order the next one (a program's parts added up); those of programs
# this run left out stay.
mkdir -p "$(dirname "$dauern")"
cat "$protokolle"/*.dauer | awk '{ s[$2] += $1 } END { for (n in s) print s[n], n }' >"$dauern.neu"
[ -f "$dauern" ] && awk 'NR == FNR { neu[$2] = 1; next } !($2 in neu)' "$dauern.neu" "$dauern" >>"$dauern.neu"
mv "$dauern.neu" "$dauern"

fehlgeschlagen=()
for fehler in "$protokolle"/*.fehler; do
  [ -e "$fehler" ] || continue
  protokoll="${fehler%.fehler}"
  echo "===== $(basename "$protokoll") ====="
  grep -E 'Randomizing' "$protokoll" || true
  mapfile -t tests < <(grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+' "$protokoll" | grep -v ' tests\?, listed below' | awk '{print $4}' | sed 's/,$//' | sort -u)
  name="$(basename "$protokoll" | cut -d. -f1)"
  for t in "${tests[@]}"; do
    # The failed test's own output, from its start to its verdict.
    awk -v t="$t" 'index($0, "[ RUN      ] " t) == 1 { p = 1 } p { print } p && index($0, "[  FAILED  ] " t) == 1 { p = 0 }' "$protokoll" | tail -n 60
    fehlgeschlagen+=("$name: $t")
  done
  if ! grep -qE '^\[==========\] [0-9]+ tests? from .* ran\.' "$protokoll"; then
    # The program ended before its tests did (a crash, the time bound): how it ended, once in the
    # list, with the test it was in.
    echo "----- the end of its output:"
    tail -n 40 "$protokoll"
    laufend=$(laufender_test "$protokoll")
    fehlgeschlagen+=("$name: ${laufend:+$laufend }(the program ended before its tests did: see the end of its output above)")
  elif [ ${#tests[@]} -eq 0 ]; then
    # Every test passed, yet the program failed (a sanitizer's report at its end, its exit).
    echo "----- the end of its output:"
    tail -n 40 "$protokoll"
    fehlgeschlagen+=("$name: (the program failed after its tests: see the end of its output above)")
  fi
done
if [ ${#fehlgeschlagen[@]} -gt 0 ]; then
  echo
  echo "${#fehlgeschlagen[@]} failed:"
  printf '  %s\n' "${fehlgeschlagen[@]}"
  exit 1
fi
echo "Alle Testprogramme bestanden."
