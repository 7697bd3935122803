// The field division of a window unit: a fixed light (root "1", no parts), a two-leaf window with
// a top light (2 width parts, the first in 2 height parts) and a 3 × 3 unit (3 width parts, each
// in 3 height parts). The division row is read once per build, so the row is taken from memory
// here as the builder hands it on; the read itself is measured once more from a SQLite file.
// Goal: a division within 0.1 ms.
//
// The dimension chains of the 3 × 3 unit with two glazing-bar patterns (a cross, three vertical
// bars) in both front views, from the row in memory and as a build draws them, reading the
// division and contour rows of the position from the order database. Goal: within 0.3 ms.
//
// The whole build (FensterAufbauen), headless, for the same three units on temporary SQLite
// files: position and accessory rows of offer 1, the division rows and a substructure database
// with its sash kinds. Goal: a build within 2 ms. Measured again with the 3D: the same builds
// with a headless player and mesh constructor, so the pass also makes the frame, mullions and
// transoms as placed objects (the builder removes the last build's objects first).
//
// The walk over the accessory rows of a two-leaf unit with six accessories (glass colour, handle,
// shutter, sill, guide rail, a glazing-bar cross) from SQLite files, the accessory rows opened as
// the builder opens them; part of a build, whose goal is 2 ms.
#include "FensterBaustelle.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "scene/SzenenZustand.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace fensterbench;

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

// The offer's accessory table with six rows of position 1, one glazing-bar table, and a colour
// table, each in its own temporary file.
void zubehoerDatenbanken(const std::string& auftrag, const std::string& zubehoer)
{
    std::filesystem::remove(auftrag);
    platform::db::Connection a(auftrag, platform::db::OpenMode::Create);
    zubehoerAnlegen(a, "1");
    farbenAnlegen(zubehoer);
}


void aufbauen(benchmark::State& state, std::int32_t position, bool mit3D = false)
{
    Baustelle baustelle;
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    if (mit3D) Szene().Preview1 = &player, Szene().O2cConst = &konstruktor;
    for (auto _ : state) {
        baustelle.bauen(position);
        benchmark::DoNotOptimize(TALVDeklarationen::FensterAufgebaut);
    }
    Szene().Preview1 = nullptr, Szene().O2cConst = nullptr;
    if (!TALVDeklarationen::FensterAufgebaut) state.SkipWithError("nicht aufgebaut");
    state.counters["Objekte"] = static_cast<double>(player.objects().size());
}

void BM_Aufbauen_Festverglasung(benchmark::State& s) { aufbauen(s, 1); }
void BM_Aufbauen_ZweiFluegelSechsZubehoere(benchmark::State& s) { aufbauen(s, 2); }
void BM_Aufbauen_DreiMalDrei(benchmark::State& s) { aufbauen(s, 3); }
void BM_Aufbauen3D_Festverglasung(benchmark::State& s) { aufbauen(s, 1, true); }
void BM_Aufbauen3D_ZweiFluegelSechsZubehoere(benchmark::State& s) { aufbauen(s, 2, true); }
void BM_Aufbauen3D_DreiMalDrei(benchmark::State& s) { aufbauen(s, 3, true); }

void BM_Zubehoer_ZweiFluegelSechsZubehoere(benchmark::State& state)
{
    namespace T = TALVDeklarationen;
    const auto ordner = std::filesystem::temp_directory_path();
    const std::string auftrag = (ordner / "fenster_bench_zub_Auftragsdaten.mdb").string();
    const std::string zubehoer = (ordner / "fenster_bench_zub_Zubehoer.mdb").string();
    zubehoerDatenbanken(auftrag, zubehoer);
    // The two databases as the start-up opens them.
    T::PfadAuftragsdaten = auftrag;
    T::PfadZubehoer = zubehoer;
    T::ConAuftragsdaten = platform::db::Connection::open(auftrag);
    T::ConZubehoer = platform::db::Connection::open(zubehoer);
    T::Vorgangsart = "Angebote";
    T::IDAngebot = 1;
    T::TexturPfadFeDi = T::TexturPfad = T::ObjektPfad = "/tmp/";
    T::Wintergarten = std::make_shared<CWintergarten>();
    const auto zeile = FeDiFunktionen::Feldaufteilungszeile::AusWerten("Angebote1_1", {{"AnzTeilungBreite", Value(2)},
        {"TeilungBreiteFeld1Proz", Value()}, {"TeilungBreiteFeld1Abs", Value()}, {"TeilungBreiteFeld2Proz", Value()},
        {"TeilungBreiteFeld2Abs", Value()}, {"AnzTeilungHoehe1", Value()}, {"AnzTeilungHoehe2", Value()}});
    auto con = FeDiFunktionen::Verbindung(auftrag);
    std::int64_t staebe = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CFenster& f = neuesFenster();
        FeDiFunktionen::FeldTeilen(f, FeDiFunktionen::Teilungsachse::Breite, "", zeile);
        state.ResumeTiming();
        auto rs = con->query("SELECT * FROM An1Zubehoer WHERE IDfenster = ?", {Value("1")});
        FeDiFunktionen::FensterZubehoerAufbauen(f, rs, 1);
        staebe = f.FeldByOrt("2")->Sprossen.Count();
    }
    state.counters["Sprossen"] = static_cast<double>(staebe);
    con.reset();
    T::ConAuftragsdaten.reset();
    T::ConZubehoer.reset();
    T::Wintergarten.reset();
    FeDiFunktionen::VerbindungsCacheLeeren();
    std::filesystem::remove(auftrag);
    std::filesystem::remove(zubehoer);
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
BENCHMARK(BM_Aufbauen_Festverglasung)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Aufbauen_ZweiFluegelSechsZubehoere)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Aufbauen_DreiMalDrei)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Aufbauen3D_Festverglasung)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Aufbauen3D_ZweiFluegelSechsZubehoere)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Aufbauen3D_DreiMalDrei)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Zubehoer_ZweiFluegelSechsZubehoere)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
