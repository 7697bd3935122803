#!/usr/bin/env bash
# Runs every test program of a build folder whole, each in one process, with its tests in shuffled
# order: a test that depends on what an earlier one left behind fails here, although CTest (one
# process per test) passes it. Display test programs (guitest_*) run under their own virtual X
# server (scripts/eigener_xserver.sh). The programs run side by side; the output of a failing one is shown.
#
#   scripts/ganze_testprogramme.sh [build folder] [seed ...]
#
# Without a seed one is drawn and printed, so that a failing order can be run again. Several seeds
# run every program once per seed. TALV_JOBS sets how many programs run at once (default: one per
# processor).
set -euo pipefail
quelle="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$quelle/build}" && pwd)"
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=($((RANDOM % 99999 + 1)))

protokolle="$(mktemp -d)"
trap 'rm -rf "$protokolle"' EXIT

# One program with one seed; its output goes to a file of its own, its result to a .fehler file.
einmal() {
  local programm="$1" seed="$2" quelle="$3" protokolle="$4"
  local name protokoll
  name="$(basename "$programm")"
  protokoll="$protokolle/$name.$seed"
  local aufruf=("$programm" --gtest_shuffle --gtest_random_seed="$seed")
  if [[ "$name" == guitest_* ]]; then
    aufruf=(env LIBGL_ALWAYS_SOFTWARE=1 "$quelle/scripts/eigener_xserver.sh" 1920x1080x24 "${aufruf[@]}")
  else
    aufruf=(env QT_QPA_PLATFORM=offscreen "${aufruf[@]}")
  fi
  if TALV_SOURCE_DIR="$quelle" timeout 1200 "${aufruf[@]}" >"$protokoll" 2>&1; then
    echo "ok      $name (seed $seed)"
  else
    touch "$protokoll.fehler"
    echo "FEHLER  $name (seed $seed)"
  fi
}
export -f einmal

cd "$build"
mapfile -t programme < <(find . -name CMakeFiles -prune -o -type f -executable \( -name 'test_*' -o -name 'guitest_*' \) -print | sort)
[ ${#programme[@]} -gt 0 ] || { echo "keine Testprogramme in $build" >&2; exit 1; }
echo "${#programme[@]} Testprogramme, seeds: ${seeds[*]}"

for seed in "${seeds[@]}"; do
  for p in "${programme[@]}"; do printf '%s\0%s\0' "$build/${p#./}" "$seed"; done
done | xargs -0 -n 2 -P "${TALV_JOBS:-$(nproc)}" bash -c 'einmal "$0" "$1" "'"$quelle"'" "'"$protokolle"'"'

status=0
for fehler in "$protokolle"/*.fehler; do
  [ -e "$fehler" ] || continue
  status=1
  echo "===== ${fehler%.fehler} ====="
  grep -E 'Randomizing|^\[  FAILED  \]' "${fehler%.fehler}" || true
  echo "----- the end of its output:"
  tail -n 40 "${fehler%.fehler}"
done
exit $status
