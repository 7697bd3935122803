#!/usr/bin/env bash
# The offer print and the idle window of the real program, this tree beside other builds, in one run:
#   bench/programmdruck.sh [rounds (3)] [build ...]
# A build is a commit (built in a worktree of its own outside the project tree, kept for the next
# run, only the program and its folder) or a folder that holds a built program folder (runtime/,
# as build/ of another tree); default 16d6b23. This tree's program is "neu".
# Each build's program folder is copied once into a temporary folder; every run starts the program
# there under a virtual X server of its own, with a configuration and runtime folder of its own,
# on the demo offer (Vorlagen/Musterangebot.wiv), and with bench/druckpfad.cpp loaded into it,
# which drives it through its own window:
#   - the offer print from the menu, four times in one process: layout chosen, preview shown, PDF
#     written (processor time of the program with all its threads and of the setting program);
#   - the window left alone with the text cursor in "Gesamtbreite" for TALV_LEERLAUF_SEKUNDEN (30).
# It shows per build the median of the rounds: the first print, the prints after it, the part up to
# the preview, the longest time the window did not answer during a print, the idle share of a
# processor, and the ratios to each other build. The builds take turns, the order turned each round.
# Not part of ./test or CI. TALV_JOBS sets the parallel build steps (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."

runden=${1:-3}
shift || true
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(16d6b23)
jobs=${TALV_JOBS:-3}
sekunden=${TALV_LEERLAUF_SEKUNDEN:-30}
ablage=$(mktemp -d /tmp/programmdruck.XXXXXX)
echo "Ablage: $ablage"

if [ -z "${TALV_WERROR:-}" ] && [ -f build/CMakeCache.txt ]; then
  TALV_WERROR=$(sed -n 's/^TALV_WERROR:BOOL=//p' build/CMakeCache.txt)
  export TALV_WERROR
fi
scripts/setup.sh --target programm_und_ordner --target druckpfad build -DTALV_BENCH=ON
fahrer=$PWD/build/libdruckpfad.so

# The program folders by name.
namen=()
declare -A ordner
for b in "${builds[@]}"; do
  if [ -d "$b" ]; then
    quelle=$b
    [ -x "$quelle/talvenor" ] || quelle=$b/runtime
    name=$(basename "$(cd "$b" && git rev-parse --show-toplevel 2>/dev/null || echo "$b")")
  else
    kurz=$(git rev-parse --short "$b^{commit}")
    alt=/tmp/talvenor-programmdruck-$kurz
    echo "== $kurz in $alt"
    [ -e "$alt/.git" ] || git worktree add --detach "$alt" "$kurz"
    (
      cd "$alt"
      export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
      cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
      cmake --build build --parallel "$jobs" --target programm_und_ordner
    )
    quelle=$alt/build/runtime
    name=$kurz
  fi
  [ -x "$quelle/talvenor" ] || { echo "kein Programm in $quelle" >&2; exit 1; }
  namen+=("$name")
  ordner[$name]=$quelle
done
namen+=(neu)
ordner[neu]=$PWD/build/runtime
for n in "${namen[@]}"; do
  mkdir -p "$ablage/$n"
  cp -a "${ordner[$n]}" "$ablage/$n/runtime"
done

# starten <build> <art> <ausgabe>: one run of the program under the driver.
starten() {
  local umgebung
  umgebung=$(mktemp -d "$ablage/umgebung.XXXXXX")
  mkdir -m 700 "$umgebung/laufzeit" "$umgebung/konfiguration"
  (
    cd "$ablage/$1/runtime"
    env TALV_DRUCKPFAD="$2" TALV_DRUCKPFAD_DRUCKE=4 TALV_DRUCKPFAD_SEKUNDEN="$sekunden" LD_PRELOAD="$fahrer" \
      XDG_CONFIG_HOME="$umgebung/konfiguration" XDG_RUNTIME_DIR="$umgebung/laufzeit" TMPDIR="$umgebung" \
      timeout 600 "$OLDPWD/scripts/eigener_xserver.sh" 1920x1080x24 ./talvenor Vorlagen/Musterangebot.wiv
  ) >"$3" 2>>"$ablage/$1.err" || echo "  $1 $2: Ende mit $?" >&2
  rm -rf "$umgebung"
}

for runde in $(seq "$runden"); do
  echo "== Runde $runde/$runden: $(uptime)"
  reihe=("${namen[@]}")
  for ((i = 0; i < (runde - 1) % ${#namen[@]}; ++i)); do reihe=("${reihe[@]:1}" "${reihe[0]}"); done
  for n in "${reihe[@]}"; do
    starten "$n" druck "$ablage/$n/druck-$runde.json"
    [ "$sekunden" -gt 0 ] && starten "$n" leerlauf "$ablage/$n/leerlauf-$runde.json"
  done
done
echo "== nach $runden Runden: $(uptime)"
for n in "${namen[@]}"; do
  if grep -q "Meldung\|Ende mit\|kein" "$ablage/$n.err" 2>/dev/null; then grep "Meldung\|kein" "$ablage/$n.err" | sort | uniq -c | sed "s/^/  $n: /"; fi
done

python3 - "$ablage" "${namen[@]}" <<'EOF'
import glob, json, statistics, sys
ablage, namen = sys.argv[1], sys.argv[2:]
def zeilen(n, art):
    for datei in sorted(glob.glob(f"{ablage}/{n}/{art}-*.json")):
        yield [json.loads(z) for z in open(datei) if z.startswith("{")]
def med(v):
    return statistics.median(v) if v else None
werte = {}
for n in namen:
    erst, folge, vorschau, pause, leer = [], [], [], [], []
    for lauf in zeilen(n, "druck"):
        for d in lauf:
            (erst if d["Druck"] == 1 else folge).append(d["CPU_ms"])
            vorschau.append(d["Bis_Vorschau_CPU_ms"])
            pause.append(d["Laengste_Pause_ms"])
    for lauf in zeilen(n, "leerlauf"):
        leer += [d["CPU_Prozent"] for d in lauf]
    werte[n] = dict(erst=med(erst), folge=med(folge), vorschau=med(vorschau), pause=max(pause) if pause else None,
                    pause_med=med(pause), leer=med(leer), runden=len(erst))
def z(x, f="{:.0f}"):
    return "–" if x is None else f.format(x)
print("\nProzessorzeit je Druck in ms (Programm mit allen Threads und Setzprogramm), Layout gewählt bis PDF geschrieben, "
      "Median der Runden; erster = erster Druck eines Programmstarts, folgende = Drucke 2–4")
kopf = ["Build", "Runden", "erster", "folgende", "davon bis Vorschau", "längste Pause (Median / höchste) ms", "Leerlauf % eines Prozessors"]
print("| " + " | ".join(kopf) + " |\n|" + "---|" * len(kopf))
for n in namen:
    w = werte[n]
    print(f"| {n} | {w['runden']} | {z(w['erst'])} | {z(w['folge'])} | {z(w['vorschau'])} | {z(w['pause_med'])} / {z(w['pause'])} | {z(w['leer'], '{:.2f}')} |")
neu = werte["neu"]
for n in namen[:-1]:
    r = werte[n]
    q = lambda a, b: "–" if a is None or not b else f"{a / b:.2f}"
    print(f"neu/{n}: erster {q(neu['erst'], r['erst'])}, folgende {q(neu['folge'], r['folge'])}")
EOF
