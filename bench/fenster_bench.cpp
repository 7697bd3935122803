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
// with its sash kinds. Goal: a build within 2 ms.
#include "core/FeDiFunktionen.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "scene/SzenenZustand.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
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

// The offer 1 with positions 1 (fixed light), 2 (two-leaf with top light and six accessory
// rows) and 3 (3 × 3) in a folder of its own, and a marked element 1.8 m by 1.4 m.
class Baustelle {
public:
    Baustelle()
    {
        namespace T = TALVDeklarationen;
        std::filesystem::create_directories(ordner_);
        T::DatenPfad = ordner_.string() + "/";
        T::PfadAuftragsdaten = T::DatenPfad + "Auftragsdaten.mdb";
        T::Vorgangsart = "Angebote";
        T::IDAngebot = 1;
        auftragsdatenAnlegen();
        stammdatenAnlegen();
        // The order database is open from start to end, as in the program.
        T::ConAuftragsdaten = platform::db::Connection::open(T::PfadAuftragsdaten);
        CWintergarten& wg = CWintergarten::NeuesModell();
        wg.Fassaden_Rahmen_b = 0.07, wg.Fassaden_Pfosten_b = 0.08, wg.Fassaden_Riegel_b = 0.06;
        wg.Fassaden_Fluegelrahmen_b = 0.05, wg.Ueberschlag = 0.01;
        element_->Breite = 1.8;
        for (const auto& [x, z] : {std::pair{1.8, 0.3}, {0.0, 0.3}, {0.0, 1.7}, {1.8, 1.7}}) element_->Polypunkte.Add(x, 0, z);
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = element_;
    }
    ~Baustelle()
    {
        FeDiFunktionen::VerbindungsCacheLeeren();
        TALVDeklarationen::ConAuftragsdaten.reset();
        TALVDeklarationen::Wintergarten.reset();
        std::filesystem::remove_all(ordner_);
    }
    void bauen(std::int32_t position)
    {
        element_->ID_Position = position;
        FeDiFunktionen::FensterAufbauen(position);
    }

private:
    void auftragsdatenAnlegen()
    {
        platform::db::Connection con(TALVDeklarationen::PfadAuftragsdaten, platform::db::OpenMode::Create);
        std::string spalten = "ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50)";
        for (int i = 0; i < 200; ++i) spalten += ", Frei" + std::to_string(i) + " REAL";
        Spalten alle = festverglasung();
        for (const Spalten& s : {zweiFluegelMitOberlicht(), dreiMalDrei()}) alle.insert(alle.end(), s.begin(), s.end());
        std::vector<std::string> namen;
        for (const auto& [name, wert] : alle) {
            if (std::find(namen.begin(), namen.end(), name) != namen.end()) continue;
            namen.push_back(name);
            spalten += ", " + name + (name.starts_with("Anz") ? " INTEGER" : " REAL");
        }
        con.execute("CREATE TABLE G_Feldaufteilungen (" + spalten + ")");
        int nr = 0;
        for (const Spalten& s : {festverglasung(), zweiFluegelMitOberlicht(), dreiMalDrei()}) {
            con.execute("INSERT INTO G_Feldaufteilungen (Bezeichnung) VALUES (?)", {Value("Angebote1_" + std::to_string(++nr))});
            for (const auto& [name, wert] : s)
                con.execute("UPDATE G_Feldaufteilungen SET " + name + " = ? WHERE ID = ?", {wert, Value(nr)});
        }
        con.execute("CREATE TABLE An1Positionen (ID INTEGER PRIMARY KEY, Stammdatenbankname TEXT, Feldaufteilungid "
                    "INTEGER, Fluegelaufteilungid INTEGER, Sonderformen TEXT, BezeichnungZ1 TEXT, "
                    "Visualisierungsschluessel INTEGER, MinBreite REAL, MaxBreite REAL, MinHoehe REAL, MaxHoehe REAL, "
                    "AussenmassRahmenBreite REAL, AussenmassRahmenHoehe REAL)");
        for (int p = 1; p <= 3; ++p)
            con.execute("INSERT INTO An1Positionen VALUES (?, 'stamm.mdb', ?, ?, 'G_Konturen', 'Fenster', 0, 300, "
                        "3000, 300, 3000, NULL, NULL)",
                        {Value(p), Value(p), Value(p)});
        con.execute("CREATE TABLE An1Zubehoer (ID INTEGER PRIMARY KEY, IDfenster TEXT, Visualisierungsschluessel "
                    "INTEGER, Feld TEXT, FarbeAussen INTEGER, M1 REAL, M2 REAL, M3 REAL, Lage TEXT)");
        for (int schluessel : {150, 202, 205, 206, 600, 701})
            con.execute("INSERT INTO An1Zubehoer (IDfenster, Visualisierungsschluessel, Feld) VALUES ('2', ?, '')",
                        {Value(schluessel)});
    }
    void stammdatenAnlegen()
    {
        platform::db::Connection con(TALVDeklarationen::DatenPfad + "stamm.mdb", platform::db::OpenMode::Create);
        con.execute("CREATE TABLE G_Fluegelarten (ID INTEGER PRIMARY KEY, Oeffnungsrichtung TEXT, "
                    "Scharnierposition TEXT, Griffposition TEXT)");
        con.execute("INSERT INTO G_Fluegelarten VALUES (1, 'KEINE', '', ''), (2, 'INNEN', 'LINKS', 'RECHTS')");
        std::string spalten = "ID INTEGER PRIMARY KEY, Fluegel1 INTEGER, Fluegel2 INTEGER, Fluegel3 INTEGER";
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b) spalten += ", Fluegel" + std::to_string(a) + std::to_string(b) + " INTEGER";
        con.execute("CREATE TABLE G_Fluegelaufteilungen (" + spalten + ")");
        con.execute("INSERT INTO G_Fluegelaufteilungen (ID, Fluegel1) VALUES (1, 1)");
        con.execute("INSERT INTO G_Fluegelaufteilungen (ID, Fluegel11, Fluegel12, Fluegel2) VALUES (2, 1, 2, 2)");
        con.execute("INSERT INTO G_Fluegelaufteilungen (ID, Fluegel11, Fluegel12, Fluegel13, Fluegel21, Fluegel22, "
                    "Fluegel23, Fluegel31, Fluegel32, Fluegel33) VALUES (3, 1, 2, 1, 2, 1, 2, 1, 2, 1)");
    }

    std::filesystem::path ordner_ = std::filesystem::temp_directory_path() / "fenster_bench_aufbauen";
    std::shared_ptr<CFassadenelement> element_ = std::make_shared<CFassadenelement>();
};

void aufbauen(benchmark::State& state, std::int32_t position)
{
    Baustelle baustelle;
    for (auto _ : state) {
        baustelle.bauen(position);
        benchmark::DoNotOptimize(TALVDeklarationen::FensterAufgebaut);
    }
    if (!TALVDeklarationen::FensterAufgebaut) state.SkipWithError("nicht aufgebaut");
}

void BM_Aufbauen_Festverglasung(benchmark::State& s) { aufbauen(s, 1); }
void BM_Aufbauen_ZweiFluegelSechsZubehoere(benchmark::State& s) { aufbauen(s, 2); }
void BM_Aufbauen_DreiMalDrei(benchmark::State& s) { aufbauen(s, 3); }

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
BENCHMARK_MAIN();
