// The ladder of the window-type database "talv-unterbau.mdb" (version: the lowest
// DBStrukturVersion), with the imports from "DataUpdate.mdb": the sash kinds and fourteen window
// templates.
#include "core/DBautoAktualisierung.h"
#include "core/DBautoAktualisierungRahmen.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "platform/db/Connection.h"

namespace DBautoAktualisierung {
namespace {

// One template to import: the template table in DataUpdate.mdb, the table it is copied into, and
// the import tables holding its field division and its sash division.
struct Vorlage {
    const char* quelle;
    const char* ziel;
    const char* feldaufteilung;
    const char* fluegelaufteilung;
};

// The height of fields 11 to 13 (as far as listed) of a standard field division becomes variable.
void hoeheVariabel(Connection& con, std::int64_t feldaufteilung, int felder)
{
    // felder counts from field 11: with 2 only fields 11 and 12 become variable, with 3 all three.
    // Each field is a separate update of the row whose ID is feldaufteilung.
    const char* spalten[] = {"TeilungHoeheFeld11variabel", "TeilungHoeheFeld12variabel", "TeilungHoeheFeld13variabel"};
    for (int i = 0; i < felder; ++i) WertSetzen(con, "G_Feldaufteilungen", feldaufteilung, spalten[i], 1);
}

void hoeheVariabelStandard(Connection& con)
{
    // Field divisions 154, 155, 157 and 158 get fields 11 and 12 variable; 156 gets fields 11 to
    // 13.
    for (std::int64_t id : {154, 155, 157, 158}) hoeheVariabel(con, id, 2);
    hoeheVariabel(con, 156, 3);
}

// The sash kinds are replaced as a whole by those of the import database.
void fluegelartenErsetzen(Connection& con, const std::string& ordner)
{
    // The import database is checked before the table is dropped, so a missing DataUpdate.mdb
    // stops the step while G_Fluegelarten is still intact. The step runs without a transaction
    // because of the SELECT … INTO … IN below.
    ImportdatenbankPruefen(ordner);
    con.execute("DROP TABLE G_Fluegelarten");
    // ordner ends in "/", so appending the file name gives the path of the import database inside
    // the data folder.
    con.execute("SELECT * INTO G_Fluegelarten FROM G_Fluegelarten3298 IN \"" + ordner + "DataUpdate.mdb\"");
}

// The window-type database had the column under a wrong name; it ends as the last column, as in
// the order database.
void fluegel22Umbenennen(Connection& con)
{
    // The new column is added at the end, the values are taken from the misnamed Fluege22, and
    // only then is Fluege22 dropped; reversing the last two statements would lose the values.
    con.execute("ALTER TABLE G_Fluegelaufteilungen ADD COLUMN Fluegel22 LONG");
    con.execute("UPDATE G_Fluegelaufteilungen SET Fluegel22 = Fluege22 WHERE 1=1");
    con.execute("ALTER TABLE G_Fluegelaufteilungen DROP COLUMN Fluege22");
}

// ordner and the template list are captured by value because the step outlives this call inside
// the Datenbank. The import database is checked once per step, before any template is copied, and
// the templates are then copied in the order given.
Schritt vorlagenSchritt(std::int16_t nummer, const std::string& ordner, std::vector<Vorlage> vorlagen)
{
    return {nummer, [ordner, vorlagen](Connection& con) {
                ImportdatenbankPruefen(ordner);
                for (const Vorlage& v : vorlagen)
                    VorlageAusDataUpdateUebernehmen(con, ordner, v.quelle, v.ziel, v.feldaufteilung,
                                                    v.fluegelaufteilung);
            }};
}

Datenbank unterbaudatenbank(const std::string& ordner)
{
    // Built anew on each call, unlike the static ladders of the other databases, because several
    // steps capture the data folder.
    return {
        "Herstellerdatenbank",
        kStrukturversion,
        {
            {3, [](Connection& con) { hoeheVariabel(con, 65, 3); }},
            {3260, [](Connection& con) { SpaltenHinzufuegen(con, "G_Feldaufteilungen", FeldaufteilungSpalten3263()); }},
            {3297, [](Connection& con) { con.execute("ALTER TABLE G_Fluegelaufteilungen ADD COLUMN IDVorgang LONG"); }},
            {3298, [ordner](Connection& con) { fluegelartenErsetzen(con, ordner); }, {}, true},
            {3299,
             [](Connection& con) {
                 // Six LONG columns here, where step 3299 of the order database adds twelve.
                 LongSpaltenHinzufuegen(con, "G_Fluegelaufteilungen",
                                        {"Fluegel24", "Fluegel25", "Fluegel26", "Fluegel131", "Fluegel132", "Fluegel133"});
             }},
            {3300, AnzTeilungBreiteSpaltenHinzufuegen},
            {3301, fluegel22Umbenennen},
            {3302, [](Connection& con) { SpaltenHinzufuegen(con, "G_Feldaufteilungen", FeldaufteilungSpalten3302()); }},
            {3303,
             [](Connection& con) {
                 LongSpaltenHinzufuegen(con, "G_Fluegelaufteilungen",
                                        {"Fluegel114", "Fluegel115", "Fluegel116", "Fluegel124", "Fluegel125", "Fluegel126"});
             }},
            vorlagenSchritt(3304, ordner, {{"T_Auto_37354_4OL", "T_Auto_37354", "G_Feldaufteilungen_4OL", "G_Fluegelaufteilungen_4OL"}}),
            vorlagenSchritt(3305, ordner, {{"T_Auto_37354_4UL", "T_Auto_37354", "G_Feldaufteilungen_4UL", "G_Fluegelaufteilungen_4UL"}}),
            vorlagenSchritt(3306, ordner, {{"T_Auto_37354_3OLUL", "T_Auto_37354", "G_Feldaufteilungen_3OLUL", "G_Fluegelaufteilungen_3OLUL"}}),
            vorlagenSchritt(3307, ordner, {{"T_Auto_37354_2F3OL", "T_Auto_37354", "G_Feldaufteilungen_2F3OL", "G_Fluegelaufteilungen_2F3OL"}}),
            vorlagenSchritt(3308, ordner, {{"T_Auto_37354_2F3UL", "T_Auto_37354", "G_Feldaufteilungen_2F3UL", "G_Fluegelaufteilungen_2F3UL"}}),
            vorlagenSchritt(3309, ordner,
                            {{"T_Auto_4V", "T_4teilig", "G_Feldaufteilungen_4V", "G_Fluegelaufteilungen_4V"},
                             {"T_Auto_2FOLUL", "T_4teilig", "G_Feldaufteilungen_2FOLUL", "G_Fluegelaufteilungen_2FOLUL"},
                             {"T_Auto_4FFrei", "T_4teilig", "G_Feldaufteilungen_4FFrei", "G_Fluegelaufteilungen_4FFrei"},
                             {"T_Auto_37354_5V", "T_Auto_37354", "G_Feldaufteilungen_5V", "G_Fluegelaufteilungen_5V"},
                             {"T_Auto_6V", "T_Auto_27187", "G_Feldaufteilungen_6V", "G_Fluegelaufteilungen_6V"}}),
            vorlagenSchritt(3310, ordner,
                            {{"T_Auto_4FOLUL", "T_Auto_27187", "G_Feldaufteilungen_4FOLUL", "G_Fluegelaufteilungen_4FOLUL"},
                             {"T_Auto_2F3OLUL", "T_Auto_27187", "G_Feldaufteilungen_2F3OLUL", "G_Fluegelaufteilungen_2F3OLUL"},
                             {"T_Auto_3F2OLUL", "T_Auto_27187", "G_Feldaufteilungen_3F2OLUL", "G_Fluegelaufteilungen_3F2OLUL"},
                             {"T_Auto_FestImFluegel", "T_Auto_27158", "G_Feldaufteilungen_FestImFluegel",
                              "G_Fluegelaufteilungen_FestImFluegel"}}),
            {3311, hoeheVariabelStandard},
        },
    };
}

} // namespace

// Opens DataUpdate.mdb read-only in the data folder, which Datenordner derives from datenPfad or,
// when that is empty, from the folder of the target database. The template is copied first because
// the number it returns is used as the ID of the row updated afterwards; the numbers returned for
// the copied sash and field divisions become that row's FluegelaufteilungID and FeldaufteilungID.
void VorlageAusDataUpdateUebernehmen(Connection& ziel, const std::string& datenPfad, const std::string& quellVorlage,
                                     const std::string& zielVorlage, const std::string& quellFeldaufteilung,
                                     const std::string& quellFluegelaufteilung)
{
    const std::string ordner = Datenordner(datenPfad, &ziel);
    auto import = Connection::open(ordner + "DataUpdate.mdb", platform::db::OpenMode::ReadOnly);
    const std::int32_t vorlage = FeDiFunktionen::DatensatzUebertragen(*import, quellVorlage, 212, ziel, zielVorlage);
    const std::int32_t fluegel =
        FeDiFunktionen::DatensatzUebertragen(*import, quellFluegelaufteilung, 245, ziel, "G_Fluegelaufteilungen");
    const std::int32_t feld =
        FeDiFunktionen::DatensatzUebertragen(*import, quellFeldaufteilung, 155, ziel, "G_Feldaufteilungen");
    WertSetzen(ziel, zielVorlage, vorlage, "FeldaufteilungID", feld);
    WertSetzen(ziel, zielVorlage, vorlage, "FluegelaufteilungID", fluegel);
}

bool HerstellerdatenAktualisieren(std::shared_ptr<Connection>& con, const std::string& datenPfad,
                                  const std::string& dateiname)
{
    // The data folder is resolved once, before the run, and captured by the steps. db stays alive
    // for the whole run because the Lauf holding a reference to it is a temporary of the return
    // statement.
    const Datenbank db = unterbaudatenbank(Datenordner(datenPfad, con.get()));
    return Lauf(con, datenPfad, dateiname, db).ausfuehren();
}

} // namespace DBautoAktualisierung
