#!/usr/bin/env bash
# The offer print of this tree beside that of an older commit, in one run:
#   bench/druckvergleich.sh [rounds (5)] [reference commit (16d6b23)]
# 1. builds this tree's program folder, bench/angebotsdruck_bench and bench/druckwiederholung
#    (build/, benchmarks on) and writes the filled records of the real offers (the demo offer, 500
#    and 700 segments) with the pictures they name into a temporary folder;
# 2. builds the same replay for the reference commit in a worktree of its own outside the project
#    tree (kept for the next run, ccache shared; TALV_ALTBAU names another place), only what the
#    replay needs;
# 3. prints those records with the old and the new build by turns, round after round (the order
#    swapped each round): all cases one after another in one process (the figures of a running
#    program), then each case's first print in a process of its own (what the first print after a
#    start pays); and shows per case the median of the rounds: pages, wall time, processor time
#    with the children's (the setting program), and the ratios new/old. The load (uptime) is
#    noted with each round.
# Not part of ./test or CI. TALV_JOBS sets the parallel build steps (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."

runden=${1:-5}
referenz=${2:-16d6b23}
jobs=${TALV_JOBS:-3}
kurz=$(git rev-parse --short "$referenz^{commit}")
alt=${TALV_ALTBAU:-/tmp/talvenor-druckvergleich-$kurz}
ablage=$(mktemp -d /tmp/druckvergleich.XXXXXX)
echo "Ablage: $ablage"

echo "== dieser Baum: $(git rev-parse --short HEAD)"
# The build folder keeps its own warning setting (a change of it would rebuild everything).
if [ -z "${TALV_WERROR:-}" ] && [ -f build/CMakeCache.txt ]; then
  TALV_WERROR=$(sed -n 's/^TALV_WERROR:BOOL=//p' build/CMakeCache.txt)
  export TALV_WERROR
fi
scripts/setup.sh --target programm_und_ordner --target angebotsdruck_bench --target druckwiederholung build -DTALV_BENCH=ON
build/bench/angebotsdruck_bench --ablage="$ablage/faelle"

echo "== Referenz $kurz in $alt"
if [ ! -e "$alt/.git" ]; then
  git worktree add --detach "$alt" "$kurz"
fi
[ "$(git -C "$alt" rev-parse --short HEAD)" = "$kurz" ] || { echo "$alt steht nicht auf $kurz" >&2; exit 1; }
cp bench/Rechenzeit.h "$alt/bench/"
cp bench/druckwiederholung.cpp "$alt/bench/druckwiederholung_bench.cpp"
(
  cd "$alt"
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALV_BENCH=ON >/dev/null
  cmake --build build --parallel "$jobs" --target druckwiederholung_bench
)

faelle=$(cd "$ablage/faelle" && ls)
# laufen <alt|neu> <program>: the prints in a row in one process (from the second on, what a
# running program pays), then each case's first print in a process of its own.
laufen() {
  "$2" --ablage="$ablage/faelle" --benchmark_format=json >"$ablage/$1-dauer-$runde.json" 2>"$ablage/$1.err"
  for fall in $faelle; do
    "$2" --ablage="$ablage/faelle" --benchmark_filter="^BM_Druck/$fall\$" --benchmark_min_time=0.000001 \
      --benchmark_format=json >"$ablage/$1-erst-$runde-$fall.json" 2>>"$ablage/$1.err"
  done
  if grep -qv XDG_RUNTIME_DIR "$ablage/$1.err"; then grep -v XDG_RUNTIME_DIR "$ablage/$1.err" | sort -u | sed "s/^/  $1: /"; fi
  return 0
}
for runde in $(seq "$runden"); do
  echo "== Runde $runde/$runden: $(uptime)"
  if [ $((runde % 2)) -eq 1 ]; then
    laufen alt "$alt/build/bench/druckwiederholung_bench"
    laufen neu build/druckwiederholung
  else
    laufen neu build/druckwiederholung
    laufen alt "$alt/build/bench/druckwiederholung_bench"
  fi
done
echo "== nach $runden Runden: $(uptime)"

python3 - "$ablage" "$kurz" <<'EOF'
import glob, json, os, statistics, sys
ablage, kurz = sys.argv[1], sys.argv[2]
werte = {}  # (kind, build, case) -> list of (pages, wall, cpu, children, warnings, refused)
for datei in glob.glob(f"{ablage}/*-*-*.json"):
    build, art = os.path.basename(datei).split("-")[:2]
    for b in json.load(open(datei))["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or "error_occurred" in b:
            continue
        werte.setdefault((art, build, b["name"].split("/")[1]), []).append(
            (b["Seiten"], b["real_time"], b["CPU_ms"], b["Kinder_CPU_ms"], b["Warnungen"], b["Abgelehnt"]))
faelle = sorted({f for (_, _, f) in werte}, key=lambda f: (f != "Musterangebot", f))
kopf = ("Fall", "Seiten alt/neu", "Wand alt", "Wand neu", "CPU alt", "CPU neu", "davon Kinder alt/neu", "CPU neu/alt",
        "Wand neu/alt")
for art, titel in (("dauer", "Drucke nacheinander in einem Prozess"), ("erst", "Erster Druck eines Prozesses")):
    runden = max((len(v) for (a, _, _), v in werte.items() if a == art), default=0)
    print(f"\n{titel}: Median aus {runden} Runden; alt = {kurz}, neu = dieser Baum; ms je Druck, CPU samt Kindern")
    print("| " + " | ".join(kopf) + " |")
    print("|" + "---|" * len(kopf))
    for f in faelle:
        if (art, "alt", f) not in werte or (art, "neu", f) not in werte:
            print(f"| {f} | fehlt in einem Bau |")
            continue
        m = {(b, i): statistics.median(v[i] for v in werte[(art, b, f)]) for b in ("alt", "neu") for i in range(4)}
        print(f"| {f} | {m['alt', 0]:.0f}/{m['neu', 0]:.0f} | {m['alt', 1]:.0f} | {m['neu', 1]:.0f} | {m['alt', 2]:.0f} | "
              f"{m['neu', 2]:.0f} | {m['alt', 3]:.0f}/{m['neu', 3]:.0f} | {m['neu', 2] / m['alt', 2]:.2f} | "
              f"{m['neu', 1] / m['alt', 1]:.2f} |")
for (art, build, f), v in sorted(werte.items()):
    warnungen, abgelehnt = max(x[4] for x in v), sum(x[5] for x in v)
    if warnungen or abgelehnt:
        print(f"{art} {build} {f}: Warnungen {warnungen:.0f}, abgelehnt {abgelehnt:.0f}")
EOF
