// Moving a glazing bar in its dialog, headless: the two-leaf window with a top light and six
// accessories (position 2 of the benchmark world), its glazing-bar cross on field 2 picked at the
// upright bar; one step is the write of the accessory's glazing-bar table, the rebuild of the
// whole unit with both front views, and the bars marked again. Goal: a move within 6 ms.
//
// A field size applied in the field division dialog, the same way: the write of the division
// row, the rebuild and the marking of the field (the width of field 1 between 40 and 41 %).
//
// Each step commits one write transaction, so on a disk the wall time holds the file's sync;
// TMPDIR=/dev/shm puts the files into memory and leaves the program's own work.
#include "FensterBaustelle.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "platform/db/Connection.h"
#include "offers/Feldaufteilungsbearbeitung.h"
#include "offers/Sprossenbildbearbeitung.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fensterbench;
namespace T = TALVDeklarationen;

struct Ansichten {
    BildflaecheAufzeichnung feldaufteilung{7000, 7000};
    BildflaecheAufzeichnung sprossenbild{10000, 10000};
    Ansichten() { FeDiFunktionen::Vorschaubilder() = {&feldaufteilung, &sprossenbild}; }
    ~Ansichten() { FeDiFunktionen::Vorschaubilder() = {}; }
};

// The world with the contour table the front views' dimension chains read (no contour rows),
// position 2 built as an open dialog's rebuilds build it.
struct Welt {
    Baustelle baustelle{"feldteilung_bench"};
    Ansichten ansichten;
    Welt()
    {
        FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)
            ->execute("CREATE TABLE G_Konturen (ID INTEGER PRIMARY KEY, Bezeichnung TEXT(50), anzpunkte INTEGER)");
        T::Wintergarten->Fassaden_Sprossen_b = 0.02; // bars a pointer can hit
        T::Vorschau2DZeichnen = true;
        baustelle.bauen(2);
    }
    ~Welt() { T::Vorschau2DZeichnen = false; }
};

void BM_SprosseVerschieben(benchmark::State& state)
{
    Welt welt;
    Sprossenbildbearbeitung arbeit;
    arbeit.Aktivieren(2, 6, "2");
    if (arbeit.Verschiebepunkte.Count() == 0) return state.SkipWithError("keine Sprossen");
    const auto p = arbeit.Verschiebepunkte.Item(1);
    if (!arbeit.Klick(static_cast<float>(p->X), static_cast<float>(p->Y + 0.05)) || !arbeit.Schieberegler)
        return state.SkipWithError("kein Stab gewählt");
    const std::int32_t mitte = arbeit.Schieberegler->wert;
    std::int32_t schritt = 0;
    for (auto _ : state) {
        arbeit.Verschieben(mitte + (++schritt % 2));
        benchmark::DoNotOptimize(arbeit.Verschiebepunkte.Count());
    }
    if (!T::FensterAufgebaut) state.SkipWithError("nicht aufgebaut");
}

void BM_FeldbreiteUebernehmen(benchmark::State& state)
{
    Welt welt;
    Feldaufteilungsbearbeitung arbeit;
    arbeit.Aktivieren(2);
    arbeit.Weiter(); // field "1"
    std::int32_t schritt = 0;
    for (auto _ : state) {
        arbeit.Breite.sichtbar = arbeit.Breite.aktiviert = true;
        arbeit.Breite.art = Feldaufteilungsbearbeitung::Art::Relativ;
        arbeit.Breite.prozent = ++schritt % 2 ? "40" : "41";
        benchmark::DoNotOptimize(arbeit.Uebernehmen(FeDiFunktionen::Teilungsachse::Breite));
    }
    if (!T::FensterAufgebaut) state.SkipWithError("nicht aufgebaut");
}

} // namespace

BENCHMARK(BM_SprosseVerschieben)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FeldbreiteUebernehmen)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
