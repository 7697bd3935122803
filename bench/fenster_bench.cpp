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

// Six accessory rows of the window `fenster` in the offer's accessory table (glass colour, handle,
// shutter, sill, guide rail, a glazing-bar cross on field 2) and the cross's glazing-bar table.
void zubehoerAnlegen(platform::db::Connection& a, const std::string& fenster)
{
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
                  "Einbaumass2, Einbaumass3) VALUES (?, ?, ?, ?, ?, 'NORDHOLZ', 'NORDHOLZ', ?, ?, ?, ?, 0, 0, 0)",
                  {Value(fenster), Value(z.schluessel), Value(z.feld), Value(z.aussen), Value(z.innen), Value(z.m1),
                   Value(z.m2), Value(z.m3), Value(z.lage)});
    a.execute("CREATE TABLE Sprossenbild_An1_6 (ID INTEGER PRIMARY KEY AUTOINCREMENT, Status INTEGER, "
              "Verlaengern INTEGER, X1 REAL, Y1 REAL, X2 REAL, Y2 REAL, X1UebernehmenVon INTEGER, "
              "X2UebernehmenVon INTEGER, y1UebernehmenVon INTEGER, y2UebernehmenVon INTEGER, X1IstAbs INTEGER, "
              "y1IstAbs INTEGER, X2IstAbs INTEGER, y2IstAbs INTEGER)");
    a.execute("INSERT INTO Sprossenbild_An1_6 VALUES (1, 0, 1, 50, 0, 50, 100, 0, 0, 0, 0, 0, 0, 0, 0), "
              "(2, 0, 1, 0, 50, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0)");
}

// The accessory database's colour table the six rows name.
void farbenAnlegen(const std::string& zubehoer)
{
    std::filesystem::remove(zubehoer);
    platform::db::Connection z(zubehoer, platform::db::OpenMode::Create);
    z.execute("CREATE TABLE G_Farben (ID INTEGER, Herstellerkennung TEXT(20), Dateiname TEXT(100), TexScaleX REAL, "
              "TexScaleY REAL)");
    z.execute("INSERT INTO G_Farben VALUES (4, 'NORDHOLZ', 'AluEloxiert.BMP', 1, 1), (10, '', 'GlasGrau.BMP', 1, 1), "
              "(20, 'NORDHOLZ', 'AluEloxiert.BMP', 1, 4), (21, 'NORDHOLZ', 'WeissLackiert.BMP', 1, 4), "
              "(30, 'NORDHOLZ', 'Griff r.aco', 1, 1)");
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

// The offer 1 with positions 1 (fixed light), 2 (two-leaf with top light and the six accessory
// rows above) and 3 (3 × 3) in a folder of its own, and a marked element 1.8 m by 1.4 m.
class Baustelle {
public:
    Baustelle()
    {
        namespace T = TALVDeklarationen;
        // What a run that ended early left behind goes first.
        std::filesystem::remove_all(ordner_);
        std::filesystem::create_directories(ordner_);
        T::DatenPfad = ordner_.string() + "/";
        T::PfadAuftragsdaten = T::DatenPfad + "Auftragsdaten.mdb";
        T::Vorgangsart = "Angebote";
        T::IDAngebot = 1;
        auftragsdatenAnlegen();
        stammdatenAnlegen();
        T::PfadZubehoer = T::DatenPfad + "Zubehoer.mdb";
        farbenAnlegen(T::PfadZubehoer);
        T::TexturPfadFeDi = T::TexturPfad = T::ObjektPfad = T::DatenPfad;
        // The order and accessory databases are open from start to end, as in the program.
        T::ConAuftragsdaten = platform::db::Connection::open(T::PfadAuftragsdaten);
        T::ConZubehoer = platform::db::Connection::open(T::PfadZubehoer);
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
        TALVDeklarationen::ConZubehoer.reset();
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
        zubehoerAnlegen(con, "2");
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
