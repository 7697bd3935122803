// The ladder of the order database "Auftragsdaten.mdb" (version in SysInfo.DBVersion).
#include "core/DBautoAktualisierung.h"
#include "core/DBautoAktualisierungRahmen.h"

#include "core/FunktionenDatenbank.h"
#include "platform/db/Connection.h"

namespace DBautoAktualisierung {
namespace {

// Adds the two MEMO columns Vortext and Nachtext to each of the five document tables;
// SpaltenHinzufuegen issues one ALTER TABLE per column, so this runs ten statements in all, table
// by table in the listed order.
void texteDerVorgaenge(Connection& con)
{
    for (const char* tabelle : {"Angebote", "Auftraege", "Lieferscheine", "Rechnungen", "Bestellungen"})
        SpaltenHinzufuegen(con, tabelle, {{"Vortext", "MEMO"}, {"Nachtext", "MEMO"}});
}

void skonto(Connection& con)
{
    // The two new columns are then set to 0 on every existing customer row, so old customers carry
    // a discount of 0 rather than whatever a freshly added column starts with.
    con.execute("ALTER TABLE Kunden ADD COLUMN Skonto DOUBLE");
    con.execute("ALTER TABLE Kunden ADD COLUMN SkontoTage DOUBLE");
    con.execute("UPDATE Kunden SET Skonto =0");
    con.execute("UPDATE Kunden SET SkontoTage =0");
}

// Serves as the condition of step 3296: the table is created only where it is absent, so a
// database that already has it passes that step without CREATE TABLE failing.
bool ohneFluegelaufteilungen(Connection& con)
{
    return !Funktionen::TabelleExistiert("G_Fluegelaufteilungen", con);
}

void fluegelaufteilungenAnlegen(Connection& con)
{
    con.execute("CREATE TABLE G_Fluegelaufteilungen (ID COUNTER, Bezeichnung TEXT (50), Fluegel1 LONG, Fluegel2 LONG, "
                "Fluegel3 LONG, Fluegel11 LONG, Fluegel12 LONG, Fluegel13 LONG, Fluegel21 LONG, Fluegel22 LONG, "
                "Fluegel23 LONG, Fluegel111 LONG, Fluegel112 LONG, Fluegel113 LONG, Fluegel121 LONG, Fluegel122 LONG, "
                "Fluegel123 LONG, Status LONG)");
    // ID is made the primary index.
    con.execute("CREATE INDEX PK_ID ON G_Fluegelaufteilungen (ID) WITH PRIMARY");
}

// Fluegel22 moves to the end of the table with its values, so that rows copied by position
// between the databases line up.
void fluegel22AnsEnde(Connection& con)
{
    // Fluege22 is a temporary holder: the values are copied into it before Fluegel22 is dropped
    // and re-added as the last column, then copied back, and only then is the holder dropped;
    // dropping Fluegel22 before the first UPDATE would lose its values. WHERE 1=1 matches every
    // row.
    con.execute("ALTER TABLE G_Fluegelaufteilungen ADD COLUMN Fluege22 LONG");
    con.execute("UPDATE G_Fluegelaufteilungen SET Fluege22 = Fluegel22 WHERE 1=1");
    con.execute("ALTER TABLE G_Fluegelaufteilungen DROP COLUMN Fluegel22");
    con.execute("ALTER TABLE G_Fluegelaufteilungen ADD COLUMN Fluegel22 LONG");
    con.execute("UPDATE G_Fluegelaufteilungen SET Fluegel22 = Fluege22 WHERE 1=1");
    con.execute("ALTER TABLE G_Fluegelaufteilungen DROP COLUMN Fluege22");
}

const Datenbank& auftragsdatenbank()
{
    // Built once, on the first call, and handed out by reference; Lauf keeps a reference to its
    // Datenbank, so the object must outlive the run. The version is read from the last row of
    // SysInfo ordered by DBVersion. Steps are listed in ascending number; 3042 carries no changes.
    static const Datenbank db{
        "Auftragsdatenbank",
        {"SysInfo", "DBVersion", true},
        {
            {3042, {}},
            {3120, texteDerVorgaenge},
            {3130, skonto},
            {3263, [](Connection& con) { SpaltenHinzufuegen(con, "G_Feldaufteilungen", FeldaufteilungSpalten3263()); }},
            {3296, fluegelaufteilungenAnlegen, ohneFluegelaufteilungen},
            {3297, [](Connection& con) { con.execute("ALTER TABLE G_Fluegelaufteilungen ADD COLUMN IDVorgang LONG"); }},
            {3299,
             [](Connection& con) {
                 // Twelve LONG columns, added one statement each in this order.
                 LongSpaltenHinzufuegen(con, "G_Fluegelaufteilungen",
                                        {"Fluegel4", "Fluegel5", "Fluegel6", "Fluegel14", "Fluegel15", "Fluegel16",
                                         "Fluegel24", "Fluegel25", "Fluegel26", "Fluegel131", "Fluegel132",
                                         "Fluegel133"});
             }},
            {3300, AnzTeilungBreiteSpaltenHinzufuegen},
            {3301, fluegel22AnsEnde},
            {3302, [](Connection& con) { SpaltenHinzufuegen(con, "G_Feldaufteilungen", FeldaufteilungSpalten3302()); }},
        },
    };
    return db;
}

} // namespace

bool AuftragsdatenAktualisieren(std::shared_ptr<Connection>& con, const std::string& datenPfad,
                                const std::string& dateiname)
{
    // Runs the ladder with no preliminary action.
    return Lauf(con, datenPfad, dateiname, auftragsdatenbank()).ausfuehren();
}

} // namespace DBautoAktualisierung
