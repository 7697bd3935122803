// The field division of a window unit: a fixed light (root "1", no parts), a two-leaf window with
// a top light (2 width parts, the first in 2 height parts) and a 3 × 3 unit (3 width parts, each
// in 3 height parts). The division row is read once per build, so the row is taken from memory
// here as the builder hands it on; the read itself is measured once more from a SQLite file.
// Goal: a division within 0.1 ms.
//
// The dimension chains of the 3 × 3 unit with two glazing-bar patterns (a cross, three vertical
// bars) in both front views, from the row in memory and as a build draws them, reading the
// division and contour rows of the position from the order database. Goal: within 0.3 ms.
#include "core/FeDiFunktionen.h"
#include "core/TALVDeklarationen.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::db::Value;
using Spalten = std::vector<std::pair<std::string, Value>>;

void teile(Spalten& s, const std::string& achse, const std::string& ort, int n)
{
    s.emplace_back("AnzTeilung" + achse + ort, Value(n));
    for (int i = 1; i <= n; ++i) {
        s.emplace_back("Teilung" + achse + "Feld" + ort + std::to_string(i) + "Proz", Value());
        s.emplace_back("Teilung" + achse + "Feld" + ort + std::to_string(i) + "Abs", Value());
    }
}

Spalten festverglasung() { return {{"AnzTeilungBreite", Value(1)}, {"AnzTeilungHoehe1", Value()}}; }

Spalten zweiFluegelMitOberlicht()
{
    Spalten s;
    teile(s, "Breite", "", 2);
    teile(s, "Hoehe", "1", 2);
    s.emplace_back("TeilungHoeheFeld11Proz", Value(30.0)); // the later entry of a column wins
    return s;
}

Spalten dreiMalDrei()
{
    Spalten s;
    teile(s, "Breite", "", 3);
    for (const char* ort : {"1", "2", "3"}) teile(s, "Hoehe", ort, 3);
    return s;
}

CFenster& neuesFenster()
{
    CFenster& f = NeuesAktuellesFenster();
    f.Poly->Add(0, 0, 0);
    f.Poly->Add(0, 1.4, 0);
    f.Poly->Add(1.8, 1.4, 0);
    f.Poly->Add(1.8, 0, 0);
    auto wurzel = f.Felder.Add("", "");
    wurzel->Poly = f.Poly;
    wurzel->FluegelRahmenBreite = 0.07;
    return f;
}

void teilen(benchmark::State& state, const Spalten& spalten)
{
    const auto zeile = FeDiFunktionen::Feldaufteilungszeile::AusWerten("Angebote1_1", spalten);
    for (auto _ : state) {
        CFenster& f = neuesFenster();
        FeDiFunktionen::FeldTeilen(f, FeDiFunktionen::Teilungsachse::Breite, "", zeile);
        benchmark::DoNotOptimize(f.Felder.Count());
    }
}

// An order database whose division table is as wide as the shipped one (227 columns), holding the
// 3 × 3 row as "Angebote1_1", and a contour row of two points under the same name.
std::string auftragsdatenAnlegen()
{
    const std::string pfad = (std::filesystem::temp_directory_path() / "fenster_bench_Auftragsdaten.mdb").string();
    std::filesystem::remove(pfad);
    platform::db::Connection con(pfad, platform::db::OpenMode::Create);
    std::string spalten = "ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50)";
    for (int i = 0; i < 225; ++i) spalten += ", Frei" + std::to_string(i) + " REAL";
    std::string namen, werte;
    std::vector<Value> parameter;
    for (const auto& [name, wert] : dreiMalDrei()) {
        spalten += ", " + name + (name.starts_with("Anz") ? " INTEGER" : " REAL");
        namen += ", " + name;
        werte += ", ?";
        parameter.push_back(wert);
    }
    con.execute("CREATE TABLE G_Feldaufteilungen (" + spalten + ")");
    parameter.insert(parameter.begin(), Value("Angebote1_1"));
    con.execute("INSERT INTO G_Feldaufteilungen (Bezeichnung" + namen + ") VALUES (?" + werte + ")", parameter);
    con.execute("CREATE TABLE G_Konturen (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50), anzpunkte "
                "INTEGER, k1 INTEGER, x1 REAL, y1 REAL, k2 INTEGER, x2 REAL, y2 REAL)");
    con.execute("INSERT INTO G_Konturen (Bezeichnung, anzpunkte, k1, x1, y1, k2, x2, y2) "
                "VALUES ('Angebote1_1', 2, 1, 10, 0, 3, 90, 40)");
    return pfad;
}

// The 3 × 3 row read from a division table of 227 columns and divided, as one build does it.
void BM_Teilung_DreiMalDreiAusDatenbank(benchmark::State& state)
{
    const std::string pfad = auftragsdatenAnlegen();
    for (auto _ : state) {
        CFenster& f = neuesFenster();
        FeDiFunktionen::FeldInBreiteTeilen(f, "", pfad, "Angebote1_1");
        benchmark::DoNotOptimize(f.Felder.Count());
    }
    FeDiFunktionen::VerbindungsCacheLeeren();
    std::filesystem::remove(pfad);
}

// The divided 3 × 3 unit; its leaves' panes are their outlines, a cross of bars in field 11 and
// three vertical bars in field 33.
CFenster& dreiMalDreiMitSprossen()
{
    CFenster& f = neuesFenster();
    f.Lochbreite = 1.8;
    f.Lochhoehe = 1.4;
    FeDiFunktionen::FeldTeilen(f, FeDiFunktionen::Teilungsachse::Breite, "",
                               FeDiFunktionen::Feldaufteilungszeile::AusWerten("Angebote1_1", dreiMalDrei()));
    for (const auto& feld : f.Felder)
        if (!feld->HatChilds) feld->GlasPoly = feld->InnenPoly = feld->Poly;
    const auto sprosse = [](CFeld& feld, double x1, double y1, double x2, double y2) {
        auto s = feld.Sprossen.Add("");
        s->x1 = x1, s->y1 = y1, s->x2 = x2, s->y2 = y2;
    };
    sprosse(*f.FeldByOrt("11"), 50, 0, 50, 100);
    sprosse(*f.FeldByOrt("11"), 0, 50, 100, 50);
    for (double x : {25.0, 50.0, 75.0}) sprosse(*f.FeldByOrt("33"), x, 0, x, 100);
    return f;
}

struct Ansichten {
    BildflaecheAufzeichnung feldaufteilung{7000, 7000};
    BildflaecheAufzeichnung sprossenbild{10000, 10000};
    Ansichten()
    {
        FeDiFunktionen::Vorschaubilder() = {&feldaufteilung, &sprossenbild};
        FeDiFunktionen::VorschaubilderVorbereiten(1.8, 1.4, 0);
        FeDiFunktionen::Vorschaubilder() = {};
    }
    void leeren()
    {
        feldaufteilung.Cls();
        sprossenbild.Cls();
    }
};

void BM_Massketten_DreiMalDrei(benchmark::State& state)
{
    const CFenster& f = dreiMalDreiMitSprossen();
    const auto zeile = FeDiFunktionen::Feldaufteilungszeile::AusWerten("Angebote1_1", dreiMalDrei());
    Ansichten a;
    for (auto _ : state) {
        a.leeren();
        FeDiFunktionen::Masskette x, y;
        FeDiFunktionen::FeldteilungInMassketten(zeile, f.Lochbreite, f.Lochhoehe, x, y);
        FeDiFunktionen::MasskettenZeichnen(f, x, y, &a.feldaufteilung, &a.sprossenbild);
        benchmark::DoNotOptimize(a.sprossenbild.Texte.size());
    }
}

void BM_Massketten_DreiMalDreiAusDatenbank(benchmark::State& state)
{
    TALVDeklarationen::PfadAuftragsdaten = auftragsdatenAnlegen();
    TALVDeklarationen::IDAngebot = 1;
    dreiMalDreiMitSprossen();
    Ansichten a;
    FeDiFunktionen::Vorschaubilder() = {&a.feldaufteilung, &a.sprossenbild};
    // The build hands on the division row it read; only the contour row is read here.
    const auto zeile = FeDiFunktionen::Feldaufteilungszeile::Lesen(TALVDeklarationen::PfadAuftragsdaten, "Angebote1_1");
    const bool zeileGelesen = state.range(0) != 0;
    for (auto _ : state) {
        a.leeren();
        if (zeileGelesen) FeDiFunktionen::MasskettenZeichnen(1, zeile);
        else FeDiFunktionen::MasskettenZeichnen(1);
        benchmark::DoNotOptimize(a.feldaufteilung.Texte.size());
    }
    FeDiFunktionen::Vorschaubilder() = {};
    FeDiFunktionen::VerbindungsCacheLeeren();
    std::filesystem::remove(TALVDeklarationen::PfadAuftragsdaten);
    TALVDeklarationen::PfadAuftragsdaten.clear();
    TALVDeklarationen::IDAngebot = 0;
}

void BM_Teilung_Festverglasung(benchmark::State& s) { teilen(s, festverglasung()); }
void BM_Teilung_ZweiFluegelMitOberlicht(benchmark::State& s) { teilen(s, zweiFluegelMitOberlicht()); }
void BM_Teilung_DreiMalDrei(benchmark::State& s) { teilen(s, dreiMalDrei()); }

} // namespace

BENCHMARK(BM_Teilung_Festverglasung)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Teilung_ZweiFluegelMitOberlicht)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Teilung_DreiMalDrei)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Teilung_DreiMalDreiAusDatenbank)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Massketten_DreiMalDrei)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Massketten_DreiMalDreiAusDatenbank)->Arg(0)->Arg(1)->ArgName("ZeileGelesen")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
