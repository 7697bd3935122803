// The field division of a window unit: a fixed light (root "1", no parts), a two-leaf window with
// a top light (2 width parts, the first in 2 height parts) and a 3 × 3 unit (3 width parts, each
// in 3 height parts). The division row is read once per build, so the row is taken from memory
// here as the builder hands it on; the read itself is measured once more from a SQLite file.
// Goal: a division within 0.1 ms.
// The walk over the accessory rows of a two-leaf unit with six accessories (glass colour, handle,
// shutter, sill, guide rail, a glazing-bar cross) from SQLite files, the accessory rows opened as
// the builder opens them; part of a build, whose goal is 2 ms.
#include "core/FeDiFunktionen.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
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

// The 3 × 3 row read from a division table of 227 columns and divided, as one build does it.
void BM_Teilung_DreiMalDreiAusDatenbank(benchmark::State& state)
{
    const std::string pfad = (std::filesystem::temp_directory_path() / "fenster_bench_Auftragsdaten.mdb").string();
    std::filesystem::remove(pfad);
    {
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
    }
    for (auto _ : state) {
        CFenster& f = neuesFenster();
        FeDiFunktionen::FeldInBreiteTeilen(f, "", pfad, "Angebote1_1");
        benchmark::DoNotOptimize(f.Felder.Count());
    }
    FeDiFunktionen::VerbindungsCacheLeeren();
    std::filesystem::remove(pfad);
}

// The offer's accessory table with six rows of position 1, one glazing-bar table, and a colour
// table, each in its own temporary file.
void zubehoerDatenbanken(const std::string& auftrag, const std::string& zubehoer)
{
    std::filesystem::remove(auftrag);
    std::filesystem::remove(zubehoer);
    platform::db::Connection a(auftrag, platform::db::OpenMode::Create);
    a.execute("CREATE TABLE An1Zubehoer (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDfenster TEXT(20), "
              "Visualisierungsschluessel INTEGER, Feld TEXT(20), FarbeAussen INTEGER, FarbeInnen INTEGER, "
              "FarbeAussenHerstellerkennung TEXT(20), FarbeInnenHerstellerkennung TEXT(20), M1 REAL, M2 REAL, "
              "M3 REAL, Lage TEXT(50), Einbaumass1 REAL, Einbaumass2 REAL, Einbaumass3 REAL, Objektname TEXT(100))");
    const struct {
        int schluessel;
        const char* feld;
        int aussen, innen;
        double m1, m2, m3;
        const char* lage;
    } zeilen[] = {{150, "", 10, 0, 0, 0, 0, ""},           {201, "1", 0, 30, 0, 0, 0, ""},
                  {202, "", 20, 21, 1200, 0, 200, ""},     {205, "", 4, 0, 1300, 180, 0, ""},
                  {206, "", 20, 0, 1300, 40, 60, "LINKS"}, {200, "2", 0, 0, 0, 0, 0, ""}};
    for (const auto& z : zeilen)
        a.execute("INSERT INTO An1Zubehoer (IDfenster, Visualisierungsschluessel, Feld, FarbeAussen, FarbeInnen, "
                  "FarbeAussenHerstellerkennung, FarbeInnenHerstellerkennung, M1, M2, M3, Lage, Einbaumass1, "
                  "Einbaumass2, Einbaumass3) VALUES ('1', ?, ?, ?, ?, 'NORDHOLZ', 'NORDHOLZ', ?, ?, ?, ?, 0, 0, 0)",
                  {Value(z.schluessel), Value(z.feld), Value(z.aussen), Value(z.innen), Value(z.m1), Value(z.m2),
                   Value(z.m3), Value(z.lage)});
    a.execute("CREATE TABLE Sprossenbild_An1_6 (ID INTEGER PRIMARY KEY AUTOINCREMENT, Status INTEGER, "
              "Verlaengern INTEGER, X1 REAL, Y1 REAL, X2 REAL, Y2 REAL, X1UebernehmenVon INTEGER, "
              "X2UebernehmenVon INTEGER, y1UebernehmenVon INTEGER, y2UebernehmenVon INTEGER, X1IstAbs INTEGER, "
              "y1IstAbs INTEGER, X2IstAbs INTEGER, y2IstAbs INTEGER)");
    a.execute("INSERT INTO Sprossenbild_An1_6 VALUES (1, 0, 1, 50, 0, 50, 100, 0, 0, 0, 0, 0, 0, 0, 0), "
              "(2, 0, 1, 0, 50, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0)");
    platform::db::Connection z(zubehoer, platform::db::OpenMode::Create);
    z.execute("CREATE TABLE G_Farben (ID INTEGER, Herstellerkennung TEXT(20), Dateiname TEXT(100), TexScaleX REAL, "
              "TexScaleY REAL)");
    z.execute("INSERT INTO G_Farben VALUES (4, 'NORDHOLZ', 'AluEloxiert.BMP', 1, 1), (10, '', 'GlasGrau.BMP', 1, 1), "
              "(20, 'NORDHOLZ', 'AluEloxiert.BMP', 1, 4), (21, 'NORDHOLZ', 'WeissLackiert.BMP', 1, 4), "
              "(30, 'NORDHOLZ', 'Griff r.aco', 1, 1)");
}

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
BENCHMARK(BM_Zubehoer_ZweiFluegelSechsZubehoere)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
