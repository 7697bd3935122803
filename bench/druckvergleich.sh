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
#    swapped each round), and shows per case the median of the rounds: pages, wall time, processor
#    time with the children's (the setting program, or the old build's trial parse), and the ratio
#    new/old; the load (uptime) is noted with each round.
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

laufen() { # name program
  "$2" --ablage="$ablage/faelle" --benchmark_format=json >"$ablage/$1-$runde.json" 2>"$ablage/$1-$runde.err"
  if [ -s "$ablage/$1-$runde.err" ]; then sed "s/^/  $1: /" "$ablage/$1-$runde.err" | sort -u; fi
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
  uptime | sed 's/.*load average: /  Last danach: /' >>"$ablage/last.txt"
done
echo "== nach $runden Runden: $(uptime)"

python3 - "$ablage" "$runden" "$kurz" <<'EOF'
import json, statistics, sys
ablage, runden, kurz = sys.argv[1], int(sys.argv[2]), sys.argv[3]
werte = {}  # (build, case) -> list of (pages, wall, cpu, children, warnings, refused)
for build in ("alt", "neu"):
    for r in range(1, runden + 1):
        for b in json.load(open(f"{ablage}/{build}-{r}.json"))["benchmarks"]:
            if b.get("run_type", "iteration") != "iteration" or "error_occurred" in b:
                continue
            fall = b["name"].split("/")[1]
            werte.setdefault((build, fall), []).append(
                (b["Seiten"], b["real_time"], b["CPU_ms"], b["Kinder_CPU_ms"], b["Warnungen"], b["Abgelehnt"]))
def median(build, fall, i):
    return statistics.median(v[i] for v in werte[(build, fall)])
faelle = sorted({f for (_, f) in werte}, key=lambda f: (f != "Musterangebot", f))
print(f"\nMedian aus {runden} Runden; alt = {kurz}, neu = dieser Baum; ms je Druck")
kopf = ("Fall", "Seiten alt/neu", "Wand alt", "Wand neu", "CPU alt", "CPU neu", "davon Kinder alt/neu",
        "CPU neu/alt", "Wand neu/alt")
print("| " + " | ".join(kopf) + " |")
print("|" + "---|" * len(kopf))
for f in faelle:
    if ("alt", f) not in werte or ("neu", f) not in werte:
        print(f"| {f} | fehlt in einem Bau |")
        continue
    s = f"{median('alt', f, 0):.0f}/{median('neu', f, 0):.0f}"
    wa, wn, ca, cn = (median(b, f, i) for b, i in (("alt", 1), ("neu", 1), ("alt", 2), ("neu", 2)))
    ka, kn = median("alt", f, 3), median("neu", f, 3)
    print(f"| {f} | {s} | {wa:.0f} | {wn:.0f} | {ca:.0f} | {cn:.0f} | {ka:.0f}/{kn:.0f} | {cn / ca:.2f} | {wn / wa:.2f} |")
for (build, f), v in sorted(werte.items()):
    warn, abgelehnt = max(x[4] for x in v), sum(x[5] for x in v)
    if warn or abgelehnt:
        print(f"{build} {f}: Warnungen {warn:.0f}, abgelehnt {abgelehnt:.0f}")
EOF
echo "Last nach jeder Runde:"; cat "$ablage/last.txt"
