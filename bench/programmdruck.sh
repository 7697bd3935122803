#!/usr/bin/env bash
# The offer print and the idle window of the real program, this tree beside other builds, in one
# run, as a user meets it: a maximised window under a window manager (openbox; TALV_FENSTERMANAGER
# names another, "" none) on a screen of 1920×1200 (TALV_BILDSCHIRM):
#   bench/programmdruck.sh [rounds (3)] [build ...]
# A build is a commit (built in a worktree of its own outside the project tree, kept for the next
# run, only the program and its folder) or a folder that holds a built program folder (runtime/,
# as build/ of another tree); default 16d6b23. This tree's program is "neu".
# Each build's program folder is copied once into a temporary folder, with the large offer's
# template and the order database that holds its offer (written by bench/angebotsdruck_bench
# --vorlagen, or taken from the folder TALV_DRUCKPFAD_VORLAGEN); every run starts the program there
# under a virtual X server of its own, with a configuration and runtime folder of its own, on an
# offer (TALV_DRUCKPFAD_FAELLE: the demo offer "Musterangebot" and "Segmente500", 500 lean-tos with
# a window each), and with bench/druckpfad.cpp loaded into it, which drives it through its own
# window:
#   - the offer print from the menu, four times in one process: layout chosen, preview shown, PDF
#     written, preview closed (processor time of the program with all its threads and of the
#     setting program, from the menu to the PDF; the main view's frames);
#   - the window left alone with the text cursor in "Gesamtbreite" for TALV_LEERLAUF_SEKUNDEN (30;
#     0 leaves it out), on the demo offer.
# With TALV_DRUCKPFAD_GROESSE=1 the main window is made smaller and maximised again three times
# while each print runs (its pictures must not change).
# Meanwhile bench/fensterping.c sends the main window a _NET_WM_PING every 5 ms from outside: the
# longest time the window did not answer, from the menu to the PDF and over the close.
# Every print's PDF is kept (<build>/druck-<offer>-<round>-Angebot<n>.pdf) and its pictures are
# taken out (pdfimages, as decoded pixels) and compared: per offer, how many prints of each build
# hold the same pictures as the first build's first print, and how many differ in which picture.
# It shows per build and offer the median of the rounds: the first print, the prints after it, the
# part up to the preview, the longest time without an answer, the main view's frames, the idle
# share of a processor, and the ratios to each other build, with the load (1 min) at each run. The
# builds take turns, the order turned each round. Not part of ./test or CI. TALV_JOBS sets the
# parallel build steps (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."

runden=${1:-3}
shift || true
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(16d6b23)
jobs=${TALV_JOBS:-3}
sekunden=${TALV_LEERLAUF_SEKUNDEN:-30}
bildschirm=${TALV_BILDSCHIRM:-1920x1200x24}
read -r -a faelle <<<"${TALV_DRUCKPFAD_FAELLE:-Musterangebot Segmente500}"
ablage=$(mktemp -d /tmp/programmdruck.XXXXXX)
echo "Ablage: $ablage"

if [ -z "${TALV_WERROR:-}" ] && [ -f build/CMakeCache.txt ]; then
  TALV_WERROR=$(sed -n 's/^TALV_WERROR:BOOL=//p' build/CMakeCache.txt)
  export TALV_WERROR
fi
scripts/setup.sh --target programm_und_ordner --target druckpfad --target angebotsdruck_bench build -DTALV_BENCH=ON
fahrer=$PWD/build/libdruckpfad.so
cc -O2 -o build/fensterping bench/fensterping.c -lxcb
ping=$PWD/build/fensterping
# The large offers' templates, written once (TALV_DRUCKPFAD_VORLAGEN names a folder of an earlier
# run's to take them from).
vorlagen=${TALV_DRUCKPFAD_VORLAGEN:-$ablage/vorlagen}
[ -f "$vorlagen/Data/Auftragsdaten.mdb" ] || build/bench/angebotsdruck_bench --vorlagen="$vorlagen"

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
  cp -a "$vorlagen/." "$ablage/$n/runtime/"
done

# starten <build> <art> <fall> <ausgabe>: one run of the program under the driver, pinged from
# outside into <ausgabe>.ping.
starten() {
  local umgebung
  umgebung=$(mktemp -d "$ablage/umgebung.XXXXXX")
  mkdir -m 700 "$umgebung/laufzeit" "$umgebung/konfiguration"
  (
    cd "$ablage/$1/runtime"
    env TALV_DRUCKPFAD="$2" TALV_DRUCKPFAD_DRUCKE=4 TALV_DRUCKPFAD_SEKUNDEN="$sekunden" LD_PRELOAD="$fahrer" \
      XDG_CONFIG_HOME="$umgebung/konfiguration" XDG_RUNTIME_DIR="$umgebung/laufzeit" TMPDIR="$umgebung" \
      TALV_PINGDATEI="$4.ping" \
      timeout 900 "$OLDPWD/scripts/eigener_xserver.sh" "$bildschirm" "$OLDPWD/bench/mit_fenstermanager.sh" "$ping" \
      ./talvenor "Vorlagen/$3.wiv"
  ) >"$4" 2>>"$ablage/$1.err" || echo "  $1 $2 $3: Ende mit $?" >&2
  local pdf
  for pdf in "$umgebung"/druckpfad-*/Angebot*.pdf; do
    [ -f "$pdf" ] && mv "$pdf" "${4%.json}-$(basename "$pdf")"
  done
  rm -rf "$umgebung"
}

for runde in $(seq "$runden"); do
  echo "== Runde $runde/$runden: $(uptime)"
  reihe=("${namen[@]}")
  for ((i = 0; i < (runde - 1) % ${#namen[@]}; ++i)); do reihe=("${reihe[@]:1}" "${reihe[0]}"); done
  for fall in "${faelle[@]}"; do
    for n in "${reihe[@]}"; do
      echo "$runde $fall $n $(cut -d' ' -f1-3 /proc/loadavg)" >>"$ablage/last.txt"
      starten "$n" druck "$fall" "$ablage/$n/druck-$fall-$runde.json"
    done
  done
  if [ "$sekunden" -gt 0 ]; then
    for n in "${reihe[@]}"; do starten "$n" leerlauf Musterangebot "$ablage/$n/leerlauf-$runde.json"; done
  fi
done
echo "== nach $runden Runden: $(uptime)"
for n in "${namen[@]}"; do
  if grep -q "Meldung\|Ende mit\|kein" "$ablage/$n.err" 2>/dev/null; then grep "Meldung\|kein" "$ablage/$n.err" | sort | uniq -c | sed "s/^/  $n: /"; fi
done

python3 - "$ablage" "${faelle[*]}" "${namen[@]}" <<'EOF'
import glob, json, statistics, sys
ablage, faelle, namen = sys.argv[1], sys.argv[2].split(), sys.argv[3:]
def med(v):
    return statistics.median(v) if v else None
def pings(datei):
    try:
        return [tuple(map(float, z.split()[:2])) for z in open(datei) if z.strip()]
    except OSError:
        return []
def ohneAntwort(p, von, bis):
    # The longest stretch within [von, bis] from a ping sent to its answer.
    l = 0
    for s, a in p:
        if a > von and s < bis:
            l = max(l, min(a, bis) - max(s, von))
    return l
def z(x, f="{:.0f}"):
    return "–" if x is None else f.format(x)
last = {}
for zeile in open(f"{ablage}/last.txt"):
    r, fall, n, *l = zeile.split()
    last.setdefault((fall, n), []).append(float(l[0]))
print("\nJe Druck, Median der Runden: Prozessorzeit in ms (Programm mit allen Threads und Setzprogramm) vom Menü bis zum PDF; "
      "erster = erster Druck eines Programmstarts, folgende = Drucke 2–4; längste Zeit ohne Antwort auf _NET_WM_PING in ms "
      "(Median / höchste) vom Menü bis zum PDF und beim Schließen der Vorschau (bis 1 s danach); Bilder der 3D-Ansicht")
for fall in faelle:
    werte = {}
    for n in namen:
        erst, folge, vorschau, pause, schliessen, bilder, sbilder, innen = [], [], [], [], [], [], [], []
        lerst, lfolge = [], [] # from the layout chosen to the PDF: the print's own work
        for datei in sorted(glob.glob(f"{ablage}/{n}/druck-{fall}-*.json")):
            p = pings(datei + ".ping")
            for d in (json.loads(z) for z in open(datei) if z.startswith("{")):
                (erst if d["Druck"] == 1 else folge).append(d["CPU_ms"])
                if "Layout_bis_Vorschau_CPU_ms" in d:
                    (lerst if d["Druck"] == 1 else lfolge).append(
                        d["CPU_ms"] - (d["Bis_Vorschau_CPU_ms"] - d["Layout_bis_Vorschau_CPU_ms"]))
                vorschau.append(d["Bis_Vorschau_CPU_ms"])
                innen.append(d["Laengste_Pause_ms"])
                bilder.append(d["Ansicht_Bilder"])
                sbilder.append(d["Schliessen_Bilder"])
                if p:
                    pause.append(ohneAntwort(p, d["Beginn_mono_ms"], d["PDF_mono_ms"]))
                    schliessen.append(ohneAntwort(p, d["PDF_mono_ms"], d["Ende_mono_ms"]))
        werte[n] = dict(erst=med(erst), folge=med(folge), vorschau=med(vorschau), pause=med(pause), pmax=max(pause, default=None),
                        ueber100=sum(1 for x in pause if x > 100), lerst=med(lerst), lfolge=med(lfolge),
                        schliessen=med(schliessen), smax=max(schliessen, default=None), bilder=sum(bilder), sbilder=sum(sbilder),
                        drucke=len(bilder), runden=len(erst), innen=max(innen, default=None),
                        last=f"{min(last.get((fall, n), [0])):.1f}–{max(last.get((fall, n), [0])):.1f}")
    print(f"\n{fall}")
    kopf = ["Build", "Runden", "erster", "folgende", "Layout bis PDF erster / folgende", "davon bis Vorschau", "ohne Antwort bis PDF", "davon über 100 ms", "ohne Antwort beim Schließen",
            "Bilder der Ansicht bis PDF / beim Schließen", "Sonde innen höchste", "Last (1 min)"]
    print("| " + " | ".join(kopf) + " |\n|" + "---|" * len(kopf))
    for n in namen:
        w = werte[n]
        print(f"| {n} | {w['runden']} | {z(w['erst'])} | {z(w['folge'])} | {z(w['lerst'])} / {z(w['lfolge'])} | {z(w['vorschau'])} | {z(w['pause'])} / {z(w['pmax'])} | "
              f"{w['ueber100']} von {w['drucke']} | "
              f"{z(w['schliessen'])} / {z(w['smax'])} | {w['bilder']} / {w['sbilder']} in {w['drucke']} Drucken | {z(w['innen'])} | {w['last']} |")
    neu = werte["neu"]
    for n in namen[:-1]:
        r = werte[n]
        q = lambda a, b: "–" if a is None or not b else f"{a / b:.2f}"
        print(f"neu/{n}: erster {q(neu['erst'], r['erst'])}, folgende {q(neu['folge'], r['folge'])}; "
              f"Layout bis PDF: erster {q(neu['lerst'], r['lerst'])}, folgende {q(neu['lfolge'], r['lfolge'])}")
# The pictures of every PDF: the decoded pixels of each picture (pdfimages writes them as PPM or
# PBM), as checksums in the document's order.
import hashlib, os, re, subprocess, tempfile
def bilder(pdf):
    with tempfile.TemporaryDirectory() as t:
        subprocess.run(["pdfimages", pdf, os.path.join(t, "b")], check=True)
        return tuple(hashlib.md5(open(os.path.join(t, f), "rb").read()).hexdigest()[:12] for f in sorted(os.listdir(t)))
print("\nBilder der PDFs (pdfimages, Prüfsummen der Pixel je Bild), verglichen mit dem ersten Druck von " + namen[0])
for fall in faelle:
    drucke = {n: [] for n in namen}
    for n in namen:
        for pdf in glob.glob(f"{ablage}/{n}/druck-{fall}-*-Angebot*.pdf"):
            m = re.search(r"-(\d+)-Angebot(\d+)\.pdf$", pdf)
            drucke[n].append((int(m.group(1)), int(m.group(2)), bilder(pdf)))
        drucke[n].sort()
    if not drucke[namen[0]]:
        continue
    bezug = drucke[namen[0]][0][2]
    print(f"{fall}: Bezug {len(bezug)} Bilder {' '.join(bezug)}")
    for n in namen:
        gleich = sum(1 for _, _, b in drucke[n] if b == bezug)
        anders = [(r, d, [i + 1 for i, (x, y) in enumerate(zip(b, bezug)) if x != y] or "Anzahl")
                  for r, d, b in drucke[n] if b != bezug]
        starts = len({r for r, _, _ in drucke[n]})
        print(f"  {n}: {gleich} von {len(drucke[n])} Drucken ({starts} Starts) gleich" +
              ("" if not anders else "; anders (Runde, Druck, Bild): " + ", ".join(f"{r}/{d}/{x}" for r, d, x in anders)))
leer = {n: med([d["CPU_Prozent"] for datei in glob.glob(f"{ablage}/{n}/leerlauf-*.json")
                for d in (json.loads(z) for z in open(datei) if z.startswith("{"))]) for n in namen}
if any(v is not None for v in leer.values()):
    print("\nLeerlauf, % eines Prozessors: " + ", ".join(f"{n} {z(v, '{:.2f}')}" for n, v in leer.items()))
EOF
