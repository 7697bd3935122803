/*
 * Builds a throwaway set of SQLite files in a temporary folder for the window builder, points the
 * program's global paths and connections at them, and lets a benchmark build one position at a
 * time. Each division is a list of column/value pairs. auftragsdatenAnlegen turns the union of
 * these lists into the columns of G_Feldaufteilungen and each list into one row, and position p
 * points at division row p and sash layout row p. Baustelle's constructor must finish before bauen
 * is called, and its destructor drops every connection before it deletes the folder.
 */
#pragma once
// The window builder's world for benchmarks, in temporary SQLite files: offer 1 with positions
// 1 (fixed light), 2 (two-leaf with top light and six accessory rows, a glazing-bar cross on
// field 2 among them) and 3 (3 × 3), their division rows, a substructure database with its sash
// kinds, an accessory colour table, a conservatory and a marked element 1.8 m by 1.4 m.
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fensterbench {

using platform::db::Value;
using Spalten = std::vector<std::pair<std::string, Value>>;

// Appends AnzTeilung<achse><ort> = n, then a null Proz and a null Abs entry for each field from 1
// to n. For example, teile(s, "Hoehe", "1", 2) gives AnzTeilungHoehe1, TeilungHoeheFeld11Proz/Abs
// and TeilungHoeheFeld12Proz/Abs.
inline void teile(Spalten& s, const std::string& achse, const std::string& ort, int n)
{
    s.emplace_back("AnzTeilung" + achse + ort, Value(n));
    for (int i = 1; i <= n; ++i) {
        s.emplace_back("Teilung" + achse + "Feld" + ort + std::to_string(i) + "Proz", Value());
        s.emplace_back("Teilung" + achse + "Feld" + ort + std::to_string(i) + "Abs", Value());
    }
}

// One width field; the height count of column 1 stays null.
inline Spalten festverglasung() { return {{"AnzTeilungBreite", Value(1)}, {"AnzTeilungHoehe1", Value()}}; }

inline Spalten zweiFluegelMitOberlicht()
{
    Spalten s;
    // Two width columns, and the first is split into two heights; of these, only field 11 gets a
    // share, 30.
    teile(s, "Breite", "", 2);
    teile(s, "Hoehe", "1", 2);
    s.emplace_back("TeilungHoeheFeld11Proz", Value(30.0)); // the later entry of a column wins
    return s;
}

inline Spalten dreiMalDrei()
{
    Spalten s;
    teile(s, "Breite", "", 3);
    // A split of three heights in each of the three width columns: 7 entries for the width and 3 ×
    // 7 for the heights, 28 in all.
    for (const char* ort : {"1", "2", "3"}) teile(s, "Hoehe", ort, 3);
    return s;
}

inline CFenster& neuesFenster()
{
    CFenster& f = NeuesAktuellesFenster();
    // A 1.8 by 1.4 outline in the x-y plane; the root field is given the window's Poly.
    f.Poly->Add(0, 0, 0);
    f.Poly->Add(0, 1.4, 0);
    f.Poly->Add(1.8, 1.4, 0);
    f.Poly->Add(1.8, 0, 0);
    auto wurzel = f.Felder.Add("", "");
    wurzel->Poly = f.Poly;
    wurzel->FluegelRahmenBreite = 0.07;
    return f;
}

// Six accessory rows of the window `fenster` in the offer's accessory table (glass colour, handle,
// shutter, sill, guide rail, a glazing-bar cross on field 2) and the cross's glazing-bar table.
inline void zubehoerAnlegen(platform::db::Connection& a, const std::string& fenster)
{
    a.execute("CREATE TABLE An1Zubehoer (ID INTEGER PRIMARY KEY AUTOINCREMENT, IDfenster TEXT(20), "
              "Visualisierungsschluessel INTEGER, Feld TEXT(20), FarbeAussen INTEGER, FarbeInnen INTEGER, "
              "FarbeAussenHerstellerkennung TEXT(20), FarbeInnenHerstellerkennung TEXT(20), M1 REAL, M2 REAL, "
              "M3 REAL, Lage TEXT(50), Einbaumass1 REAL, Einbaumass2 REAL, Einbaumass3 REAL, Objektname TEXT(100))");
    // aussen and innen are colour IDs from the G_Farben table that farbenAnlegen writes; 0 names
    // no row there.
    const struct {
        int schluessel;
        const char* feld;
        int aussen, innen;
        double m1, m2, m3;
        const char* lage;
    } zeilen[] = {{150, "", 10, 0, 0, 0, 0, ""},           {201, "1", 0, 30, 0, 0, 0, ""},
                  {202, "", 20, 21, 1200, 0, 200, ""},     {205, "", 4, 0, 1300, 180, 0, ""},
                  {206, "", 20, 0, 1300, 40, 60, "LINKS"}, {200, "2", 0, 0, 0, 0, 0, ""}};
    // The table is fresh, so AUTOINCREMENT gives these rows the IDs 1 to 6 in this order, and the
    // cross (key 200, field 2) becomes row 6.
    for (const auto& z : zeilen)
        a.execute("INSERT INTO An1Zubehoer (IDfenster, Visualisierungsschluessel, Feld, FarbeAussen, FarbeInnen, "
                  "FarbeAussenHerstellerkennung, FarbeInnenHerstellerkennung, M1, M2, M3, Lage, Einbaumass1, "
                  "Einbaumass2, Einbaumass3) VALUES (?, ?, ?, ?, ?, 'NORDHOLZ', 'NORDHOLZ', ?, ?, ?, ?, 0, 0, 0)",
                  {Value(fenster), Value(z.schluessel), Value(z.feld), Value(z.aussen), Value(z.innen), Value(z.m1),
                   Value(z.m2), Value(z.m3), Value(z.lage)});
    // The name ends in 6, the ID of the cross's accessory row.
    a.execute("CREATE TABLE Sprossenbild_An1_6 (ID INTEGER PRIMARY KEY AUTOINCREMENT, Status INTEGER, "
              "Verlaengern INTEGER, X1 REAL, Y1 REAL, X2 REAL, Y2 REAL, X1UebernehmenVon INTEGER, "
              "X2UebernehmenVon INTEGER, y1UebernehmenVon INTEGER, y2UebernehmenVon INTEGER, X1IstAbs INTEGER, "
              "y1IstAbs INTEGER, X2IstAbs INTEGER, y2IstAbs INTEGER)");
    // Two bars on a 0 to 100 scale, one at x 50 and one at y 50, each running the full span, so
    // they cross at 50, 50.
    a.execute("INSERT INTO Sprossenbild_An1_6 VALUES (1, 0, 1, 50, 0, 50, 100, 0, 0, 0, 0, 0, 0, 0, 0), "
              "(2, 0, 1, 0, 50, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0)");
}

// The accessory database's colour table the six rows name.
inline void farbenAnlegen(const std::string& zubehoer)
{
    // Deleting the file first means Create starts empty, so CREATE TABLE meets no table left by an
    // earlier run.
    std::filesystem::remove(zubehoer);
    platform::db::Connection z(zubehoer, platform::db::OpenMode::Create);
    z.execute("CREATE TABLE G_Farben (ID INTEGER, Herstellerkennung TEXT(20), Dateiname TEXT(100), TexScaleX REAL, "
              "TexScaleY REAL)");
    // IDs 4, 10, 20, 21 and 30, exactly the colours the six accessory rows name.
    z.execute("INSERT INTO G_Farben VALUES (4, 'NORDHOLZ', 'AluEloxiert.BMP', 1, 1), (10, '', 'GlasGrau.BMP', 1, 1), "
              "(20, 'NORDHOLZ', 'AluEloxiert.BMP', 1, 4), (21, 'NORDHOLZ', 'WeissLackiert.BMP', 1, 4), "
              "(30, 'NORDHOLZ', 'Griff r.aco', 1, 1)");
}

// The offer 1 with positions 1 (fixed light), 2 (two-leaf with top light and the six accessory
// rows above) and 3 (3 × 3) in a folder of its own, and a marked element 1.8 m by 1.4 m.
class Baustelle {
public:
    // ordner: the temporary folder's name, one for each benchmark program that runs at once.
    explicit Baustelle(const std::string& ordner = "fenster_bench_aufbauen")
        : ordner_(std::filesystem::temp_directory_path() / ordner)
    {
        namespace T = TALVDeklarationen;
        // What a run that ended early left behind goes first.
        std::filesystem::remove_all(ordner_);
        std::filesystem::create_directories(ordner_);
        // The paths must be set before the files are created: auftragsdatenAnlegen creates its
        // file at PfadAuftragsdaten, and farbenAnlegen receives PfadZubehoer.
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
        // Bar widths of the facade, read when a window is built into the marked element.
        wg.Fassaden_Rahmen_b = 0.07, wg.Fassaden_Pfosten_b = 0.08, wg.Fassaden_Riegel_b = 0.06;
        wg.Fassaden_Fluegelrahmen_b = 0.05, wg.Ueberschlag = 0.01;
        element_->Breite = 1.8;
        // Corner points in the x-z plane: x runs from 0 to 1.8 and z from 0.3 to 1.7, so the
        // element is 1.4 high.
        for (const auto& [x, z] : {std::pair{1.8, 0.3}, {0.0, 0.3}, {0.0, 1.7}, {1.8, 1.7}}) element_->Polypunkte.Add(x, 0, z);
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = element_;
    }
    ~Baustelle()
    {
        // The cached and shared connections are released before remove_all, so no open handle
        // remains on the files it deletes.
        FeDiFunktionen::VerbindungsCacheLeeren();
        TALVDeklarationen::ConAuftragsdaten.reset();
        TALVDeklarationen::ConZubehoer.reset();
        TALVDeklarationen::Wintergarten.reset();
        std::filesystem::remove_all(ordner_);
    }
    void bauen(std::int32_t position)
    {
        // The element takes the position ID before FensterAufbauen builds it; only positions 1 to
        // 3 have rows.
        element_->ID_Position = position;
        FeDiFunktionen::FensterAufbauen(position);
    }

private:
    void auftragsdatenAnlegen()
    {
        platform::db::Connection con(TALVDeklarationen::PfadAuftragsdaten, platform::db::OpenMode::Create);
        std::string spalten = "ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung TEXT(50)";
        // 200 extra REAL columns make the table wider than the division columns alone.
        for (int i = 0; i < 200; ++i) spalten += ", Frei" + std::to_string(i) + " REAL";
        Spalten alle = festverglasung();
        for (const Spalten& s : {zweiFluegelMitOberlicht(), dreiMalDrei()}) alle.insert(alle.end(), s.begin(), s.end());
        std::vector<std::string> namen;
        for (const auto& [name, wert] : alle) {
            // Each name becomes one column, in the order it is first seen. AnzTeilungBreite
            // appears in all three lists and TeilungHoeheFeld11Proz appears twice, yet each gets
            // one column; names that start with Anz are counts, stored as INTEGER.
            if (std::find(namen.begin(), namen.end(), name) != namen.end()) continue;
            namen.push_back(name);
            spalten += ", " + name + (name.starts_with("Anz") ? " INTEGER" : " REAL");
        }
        con.execute("CREATE TABLE G_Feldaufteilungen (" + spalten + ")");
        int nr = 0;
        for (const Spalten& s : {festverglasung(), zweiFluegelMitOberlicht(), dreiMalDrei()}) {
            // On the fresh table the IDs come out 1, 2, 3, equal to nr, so the UPDATE hits the row
            // just inserted. The entries are written in list order, so a column that is repeated
            // keeps its last value.
            con.execute("INSERT INTO G_Feldaufteilungen (Bezeichnung) VALUES (?)", {Value("Angebote1_" + std::to_string(++nr))});
            for (const auto& [name, wert] : s)
                con.execute("UPDATE G_Feldaufteilungen SET " + name + " = ? WHERE ID = ?", {wert, Value(nr)});
        }
        con.execute("CREATE TABLE An1Positionen (ID INTEGER PRIMARY KEY, Stammdatenbankname TEXT, Feldaufteilungid "
                    "INTEGER, Fluegelaufteilungid INTEGER, Sonderformen TEXT, BezeichnungZ1 TEXT, "
                    "Visualisierungsschluessel INTEGER, MinBreite REAL, MaxBreite REAL, MinHoehe REAL, MaxHoehe REAL, "
                    "AussenmassRahmenBreite REAL, AussenmassRahmenHoehe REAL)");
        // Position p uses division row p and sash layout row p from stamm.mdb, with limits of 300
        // to 3000 and no outer frame size.
        for (int p = 1; p <= 3; ++p)
            con.execute("INSERT INTO An1Positionen VALUES (?, 'stamm.mdb', ?, ?, 'G_Konturen', 'Fenster', 0, 300, "
                        "3000, 300, 3000, NULL, NULL)",
                        {Value(p), Value(p), Value(p)});
        // The accessory rows belong to position 2's window only.
        zubehoerAnlegen(con, "2");
    }
    void stammdatenAnlegen()
    {
        // The file name matches the Stammdatenbankname each position row carries, inside the data
        // folder.
        platform::db::Connection con(TALVDeklarationen::DatenPfad + "stamm.mdb", platform::db::OpenMode::Create);
        con.execute("CREATE TABLE G_Fluegelarten (ID INTEGER PRIMARY KEY, Oeffnungsrichtung TEXT, "
                    "Scharnierposition TEXT, Griffposition TEXT)");
        con.execute("INSERT INTO G_Fluegelarten VALUES (1, 'KEINE', '', ''), (2, 'INNEN', 'LINKS', 'RECHTS')");
        // Twelve sash columns: Fluegel1 to Fluegel3 for the width columns, and Fluegel11 to
        // Fluegel33 for their height fields.
        std::string spalten = "ID INTEGER PRIMARY KEY, Fluegel1 INTEGER, Fluegel2 INTEGER, Fluegel3 INTEGER";
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b) spalten += ", Fluegel" + std::to_string(a) + std::to_string(b) + " INTEGER";
        con.execute("CREATE TABLE G_Fluegelaufteilungen (" + spalten + ")");
        // Layout 1 has one field of kind 1. Layout 2 gives fields 11 and 12 the kinds 1 and 2, and
        // column 2 kind 2. Layout 3 alternates kinds 1 and 2 over the nine fields.
        con.execute("INSERT INTO G_Fluegelaufteilungen (ID, Fluegel1) VALUES (1, 1)");
        con.execute("INSERT INTO G_Fluegelaufteilungen (ID, Fluegel11, Fluegel12, Fluegel2) VALUES (2, 1, 2, 2)");
        con.execute("INSERT INTO G_Fluegelaufteilungen (ID, Fluegel11, Fluegel12, Fluegel13, Fluegel21, Fluegel22, "
                    "Fluegel23, Fluegel31, Fluegel32, Fluegel33) VALUES (3, 1, 2, 1, 2, 1, 2, 1, 2, 1)");
    }

    std::filesystem::path ordner_;
    // This same object is set as the model's marked facade element, so bauen's ID_Position reaches
    // the builder.
    std::shared_ptr<CFassadenelement> element_ = std::make_shared<CFassadenelement>();
};

} // namespace fensterbench
