#!/usr/bin/env bash
# The offer print of this tree beside that of older commits, in one run:
#   bench/druckvergleich.sh [rounds (5)] [reference commit (16d6b23)]...
# 1. builds this tree's program folder, bench/angebotsdruck_bench, bench/druckwiederholung and
#    bench/vorschau_leerlauf (build/, benchmarks on) and writes the filled records of the real
#    offers (the demo offer, 500 and 700 segments) with the pictures they name into a temporary
#    folder;
# 2. builds the same replay and preview for each reference commit in a worktree of its own outside
#    the project tree (kept for the next run, ccache shared; TALV_ALTBAU names the place of a single
#    reference), only what they need, and its setting program where the reference has one, put
#    where the replay looks for it (beside it);
# 3. prints those records with every build by turns, round after round (the order turned each
#    round), four ways: each case's first print in a process of its own that starts the setting
#    program ahead and waits for it as the program does at its start (the helper's start and
#    warm-up reported beside, not counted in the print); each case's first print in a process of
#    its own that starts the helper for it (what a print pays after the helper ended: its start,
#    fonts, caches); prints 2 to 4 of each case in a process (what a running program pays for the
#    next print); and twelve prints of the demo offer in a process, after which the memory the
#    kept setting program holds is read. A build that sets its pages in its own process starts no
#    helper: its first print pays its fonts and caches either way. It shows
#    per case the median of the rounds: pages, processor time with the children's (the setting
#    program), the first print beside the later ones, the ratios to each reference, and the kept
#    helper's memory. The load (uptime) is noted with each round.
# 4. with each build in each round, after its prints, opens the demo offer's print preview under a
#    virtual X server of its own and measures the processor time it takes, with its children,
#    over 60 s with no input (bench/vorschau_leerlauf.cpp; TALV_LEERLAUF_SEKUNDEN sets the span, 0
#    leaves it out), reported per build beside the prints.
# Not part of ./test or CI. TALV_JOBS sets the parallel build steps (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."

runden=${1:-5}
shift || true
referenzen=("$@")
[ ${#referenzen[@]} -gt 0 ] || referenzen=(16d6b23)
jobs=${TALV_JOBS:-3}
leerlauf_sekunden=${TALV_LEERLAUF_SEKUNDEN:-60}
ablage=$(mktemp -d /tmp/druckvergleich.XXXXXX)
echo "Ablage: $ablage"

echo "== dieser Baum: $(git rev-parse --short HEAD)"
# The build folder keeps its own warning setting (a change of it would rebuild everything).
if [ -z "${TALV_WERROR:-}" ] && [ -f build/CMakeCache.txt ]; then
  TALV_WERROR=$(sed -n 's/^TALV_WERROR:BOOL=//p' build/CMakeCache.txt)
  export TALV_WERROR
fi
scripts/setup.sh --target programm_und_ordner --target angebotsdruck_bench --target druckwiederholung \
  --target vorschau_leerlauf build -DTALV_BENCH=ON
build/bench/angebotsdruck_bench --ablage="$ablage/faelle"

# The builds by name (a commit's short hash, "neu" for this tree), their replay and preview programs.
namen=()
declare -A programme vorschauen
for referenz in "${referenzen[@]}"; do
  kurz=$(git rev-parse --short "$referenz^{commit}")
  alt=/tmp/talvenor-druckvergleich-$kurz
  [ ${#referenzen[@]} -eq 1 ] && alt=${TALV_ALTBAU:-$alt}
  echo "== Referenz $kurz in $alt"
  if [ ! -e "$alt/.git" ]; then
    git worktree add --detach "$alt" "$kurz"
  fi
  [ "$(git -C "$alt" rev-parse --short HEAD)" = "$kurz" ] || { echo "$alt steht nicht auf $kurz" >&2; exit 1; }
  cp bench/Rechenzeit.h bench/Druckfall.h "$alt/bench/"
  cp bench/druckwiederholung.cpp "$alt/bench/druckwiederholung_bench.cpp"
  cp bench/vorschau_leerlauf.cpp "$alt/bench/vorschau_leerlauf_bench.cpp"
  (
    cd "$alt"
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALV_BENCH=ON >/dev/null
    ziele=(druckwiederholung_bench vorschau_leerlauf_bench)
    # A build that sets its pages in a setting program runs it from beside the replay.
    if grep -q 'add_executable(talvenor-satz' CMakeLists.txt; then ziele+=(talvenor-satz); fi
    cmake --build build --parallel "$jobs" $(printf -- '--target %s ' "${ziele[@]}")
    if [ -x build/runtime/talvenor-satz ]; then ln -sfn ../runtime/talvenor-satz build/bench/talvenor-satz; fi
  )
  namen+=("$kurz")
  programme[$kurz]="$alt/build/bench/druckwiederholung_bench"
  vorschauen[$kurz]="$alt/build/bench/vorschau_leerlauf_bench"
done
namen+=(neu)
programme[neu]=build/druckwiederholung
vorschauen[neu]=build/vorschau_leerlauf
mkdir "$ablage/leerlauf"

faelle=$(cd "$ablage/faelle" && ls)
# laufen <build>: each case's first print in a process of its own, prints 2 to 4 of each case in
# one process, and twelve prints of the demo offer with the memory the kept helper holds after;
# then the demo offer's preview left alone.
laufen() {
  local programm=${programme[$1]}
  for fall in $faelle; do
    "$programm" --ablage="$ablage/faelle" --benchmark_filter="^BM_Druck/$fall(/|\$)" --drucke=1 --vorstarten \
      --benchmark_format=json >"$ablage/$1-start-$runde-$fall.json" 2>>"$ablage/$1.err"
    "$programm" --ablage="$ablage/faelle" --benchmark_filter="^BM_Druck/$fall(/|\$)" --drucke=1 \
      --benchmark_format=json >"$ablage/$1-erst-$runde-$fall.json" 2>>"$ablage/$1.err"
    "$programm" --ablage="$ablage/faelle" --benchmark_filter="^BM_Druck/$fall(/|\$)" --vorab=1 --drucke=3 --vorstarten \
      --benchmark_format=json >"$ablage/$1-dauer-$runde-$fall.json" 2>>"$ablage/$1.err"
  done
  "$programm" --ablage="$ablage/faelle" --benchmark_filter="^BM_Druck/Musterangebot(/|\$)" --drucke=12 --vorstarten \
    --benchmark_format=json >"$ablage/$1-speicher-$runde.json" 2>>"$ablage/$1.err"
  if [ "$leerlauf_sekunden" -gt 0 ]; then
    scripts/eigener_xserver.sh 1920x1080x24 "${vorschauen[$1]}" --fall="$ablage/faelle/Musterangebot" \
      --sekunden="$leerlauf_sekunden" >"$ablage/leerlauf/$1-$runde.json" 2>>"$ablage/$1.err" || true
  fi
  if grep -qv XDG_RUNTIME_DIR "$ablage/$1.err"; then grep -v XDG_RUNTIME_DIR "$ablage/$1.err" | sort -u | sed "s/^/  $1: /"; fi
  return 0
}
for runde in $(seq "$runden"); do
  echo "== Runde $runde/$runden: $(uptime)"
  reihe=("${namen[@]}")
  # Each round begins with another build.
  for ((i = 0; i < (runde - 1) % ${#namen[@]}; ++i)); do reihe=("${reihe[@]:1}" "${reihe[0]}"); done
  for name in "${reihe[@]}"; do laufen "$name"; done
done
echo "== nach $runden Runden: $(uptime)"

python3 - "$ablage" "${namen[@]}" <<'EOF'
import glob, json, os, statistics, sys
ablage, namen = sys.argv[1], sys.argv[2:]
refs = namen[:-1]
werte = {}  # (kind, build, case) -> list of (pages, wall, cpu, children, warnings, refused, helper MB)
for datei in glob.glob(f"{ablage}/*-*-*.json"):
    build, art = os.path.basename(datei).split("-")[:2]
    for b in json.load(open(datei))["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or "error_occurred" in b:
            continue
        werte.setdefault((art, build, b["name"].split("/")[1]), []).append(
            (b["Seiten"], b["real_time"], b["CPU_ms"], b["Kinder_CPU_ms"], b["Warnungen"], b["Abgelehnt"], b.get("Helfer_MB", 0),
             b.get("Vorstart_CPU_ms", 0)))

def median(art, build, fall, i):
    v = werte.get((art, build, fall))
    return statistics.median(x[i] for x in v) if v else None

def zahl(x, f="{:.0f}"):
    return "–" if x is None else f.format(x)

def verhaeltnis(a, b):
    return "–" if a is None or not b else f"{a / b:.2f}"

faelle = sorted({f for (a, _, f) in werte if a != "speicher"}, key=lambda f: (f != "Musterangebot", f))
runden = max((len(v) for v in werte.values()), default=0)
print(f"\nProzessorzeit je Druck in ms (samt Setzprogramm), Median aus {runden} Runden; neu = dieser Baum, "
      f"nach Start = erster Druck eines Prozesses, der das Setzprogramm vorab startet, wie das Programm bei seinem Start "
      f"(dessen Start und Aufwärmen nicht mitgezählt, unten genannt), erster = erster Druck eines Prozesses, der das "
      f"Setzprogramm für ihn startet (Start mitgezählt), 2.–4. = die Drucke danach im selben Prozess")
for art, titel in (("start", "nach Start"), ("erst", "erster"), ("dauer", "2.–4.")):
    kopf = ["Fall", "Seiten"] + [f"{n} {titel}" for n in namen] + [f"davon Kinder {n}" for n in namen] + [f"neu/{r}" for r in refs]
    print(f"\n| " + " | ".join(kopf) + " |")
    print("|" + "---|" * len(kopf))
    for f in faelle:
        cpu = {n: median(art, n, f, 2) for n in namen}
        kinder = [zahl(median(art, n, f, 3)) for n in namen]
        seiten = "/".join(zahl(median(art, n, f, 0)) for n in namen)
        print("| " + " | ".join([f, seiten] + [zahl(cpu[n]) for n in namen] + kinder +
                                [verhaeltnis(cpu["neu"], cpu[r]) for r in refs]) + " |")
print("\nErster Druck neben den folgenden (CPU ms, nach Start / erster / 2.–4.):")
for f in faelle:
    print(f"  {f}: " + ", ".join(f"{n} {zahl(median('start', n, f, 2))} / {zahl(median('erst', n, f, 2))} / "
                                 f"{zahl(median('dauer', n, f, 2))}" for n in namen))
print("\nVorab gestartetes Setzprogramm: Start und Aufwärmen (CPU ms, bei Programmstart, vor dem ersten Druck; 0: keines):")
print("  " + ", ".join(f"{n} {zahl(median('start', n, 'Musterangebot', 7))}" for n in namen))
print("\nDas Musterangebot zwölfmal in einem Prozess: Speicher der laufenden Kinder danach (RSS, MB; 0: keine), "
      "CPU ms je Druck:")
for n in namen:
    print(f"  {n}: {zahl(median('speicher', n, 'Musterangebot', 6), '{:.1f}')} MB, "
          f"{zahl(median('speicher', n, 'Musterangebot', 2))} ms")
for (art, build, f), v in sorted(werte.items()):
    warnungen, abgelehnt = max(x[4] for x in v), sum(x[5] for x in v)
    if warnungen or abgelehnt:
        print(f"{art} {build} {f}: Warnungen {warnungen:.0f}, abgelehnt {abgelehnt:.0f}")

# The preview of the demo offer left alone: one line of JSON per build and round (none where it
# failed; the reason is among the build's messages above).
leerlauf, dateien = {}, sorted(glob.glob(f"{ablage}/leerlauf/*-*.json"))
for datei in dateien:
    build = os.path.basename(datei).rsplit("-", 1)[0]
    zeilen = [z for z in open(datei) if z.startswith("{")]
    if zeilen:
        leerlauf.setdefault(build, []).append(json.loads(zeilen[-1]))
if dateien:
    print("\nDie Vorschau des Musterangebots ohne Eingabe (Prozessorzeit samt Kindern, Median der Runden; "
          "je Runde: Prozent, Zeitgeber- und Malereignisse im Fenster-Thread, Sekunden bis zur Ruhe):")
for n in namen if dateien else []:
    v = leerlauf.get(n)
    if not v:
        print(f"  {n}: Vorschau im Leerlauf: – (nicht gemessen)")
        continue
    runden_text = "; ".join(f"{x['CPU_Prozent']:.2f} %, {x['Zeitgeber']} Zeitgeber, {x['Malereignisse']} Malen, "
                            f"{'' if x['Beruhigt'] else 'nicht ruhig nach '}{x['Beruhigt_nach_s']:.1f} s" for x in v)
    print(f"  {n}: Vorschau im Leerlauf: {statistics.median(x['CPU_Prozent'] for x in v):.2f} % eines Prozessors "
          f"über {statistics.median(x['Sekunden'] for x in v):.0f} s ({runden_text})")
EOF
