#pragma once
// The frame the three database upgrades share: a ladder of numbered steps, each run when the
// stored version is below its number; one backup per run, taken before the first step that
// changes a table; on failure the backup of this run (never an older one) is put back when the
// run changed the database after taking it, and one message says what became of the file.
//
// Each step runs in a transaction of its own, so a failing step leaves the database at the
// previous step even before the backup is put back.
#include "platform/common/TalvError.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::db {
class Connection;
class Recordset;
} // namespace platform::db

namespace DBautoAktualisierung {

using platform::db::Connection;

// Where a database keeps its schema version.
struct Versionsstelle {
    std::string tabelle;
    std::string spalte;
    bool hoechsteZeile; // the last row of "ORDER BY spalte" (order database), else the first
};

// The window-type and accessory databases: the lowest DBStrukturVersion.
inline const Versionsstelle kStrukturversion{"DBStrukturVersion", "DBStrukturVersion", false};

// The version recordset, on its version row; raises when the table is missing or empty, or when
// the version there is empty (Null) or a text that is no number.
platform::db::Recordset VersionOeffnen(Connection& con, const Versionsstelle& v);

struct Schritt {
    Schritt(std::int16_t nummer, std::function<void(Connection&)> aenderungen = {},
            std::function<bool(Connection&)> noetig = {}, bool ohneTransaktion = false)
        : nummer(nummer), aenderungen(std::move(aenderungen)), noetig(std::move(noetig)), ohneTransaktion(ohneTransaktion)
    {
    }

    std::int16_t nummer;
    // The step's changes; empty for a step that writes only its number.
    std::function<void(Connection&)> aenderungen;
    // When set, the changes (and the backup they need) happen only where it answers true.
    std::function<bool(Connection&)> noetig;
    // SELECT … INTO … IN another file attaches that file, which SQLite cannot undo inside a
    // transaction: such a step runs statement by statement, and the backup is its undo.
    bool ohneTransaktion = false;
};

struct Datenbank {
    std::string wort; // "Auftragsdatenbank", as the failure message names it
    Versionsstelle version;
    std::vector<Schritt> leiter;
};

// One upgrade call.
class Lauf {
public:
    Lauf(std::shared_ptr<Connection>& con, const std::string& datenPfad, std::string dateiname, const Datenbank& db);

    // Runs `vorab` (may be empty), then the ladder. Any error takes the failure path: restore,
    // message, false.
    bool ausfuehren(const std::function<void(Lauf&)>& vorab = {});

    Connection& verbindung();
    // The data folder, ending in exactly one "/" (the database's folder when none was given).
    const std::string& ordner() const { return ordner_; }
    // Runs a change of one statement outside the ladder (no backup is taken for it).
    void aenderungOhneSicherung(const std::function<void(Connection&)>& aenderung);

private:
    void leiterAbarbeiten();
    void schrittAusfuehren(const Schritt& s, platform::db::Recordset& version);
    void schreibbarPruefen();
    void sicherungAnlegen();
    // rat says what the user can do: a database another program holds or that may not be written
    // is the user's to free, any other failure the maker's.
    bool fehlschlag(const std::string& ursache, const std::string& rat = "Bitte wenden Sie sich an den Hersteller.");
    std::string zuruecksetzen();
    void geaendert();

    std::shared_ptr<Connection>& con_;
    std::string ordner_;
    std::string dateiname_;
    const Datenbank& db_;
    std::optional<std::string> sicherung_; // the "~" copy of this run
    bool vorSicherungGeaendert_ = false;
    bool nachSicherungGeaendert_ = false;
    std::optional<double> erreicht_; // the version reached by the last completed step
};

// The folder of the databases, ending in exactly one "/": datenPfad cleaned, or the folder of
// the database open on `con` when datenPfad is empty.
std::string Datenordner(const std::string& datenPfad, const Connection* con);

// The check of the import database "DataUpdate.mdb" in `ordner`: when it is missing, the message
// ordner + "DataUpdate.mdb missing." is shown and an error raised.
std::string ImportdatenbankPruefen(const std::string& ordner);

struct Spalte {
    std::string name;
    std::string typ; // as the program writes it: LONG, DOUBLE, MEMO
};
// "ALTER TABLE tabelle ADD COLUMN name typ", one statement per column, in the given order.
void SpaltenHinzufuegen(Connection& con, const std::string& tabelle, const std::vector<Spalte>& spalten);
void LongSpaltenHinzufuegen(Connection& con, const std::string& tabelle, std::initializer_list<const char*> namen);

// Sets `spalte` to `wert` in the row of `tabelle` whose ID is `id`, on this connection (the
// database being upgraded, whatever the program-wide paths say).
void WertSetzen(Connection& con, const std::string& tabelle, std::int64_t id, const std::string& spalte,
                std::int64_t wert);

// Column lists the order and window-type databases share.
const std::vector<Spalte>& FeldaufteilungSpalten3263();
const std::vector<Spalte>& FeldaufteilungSpalten3302();
void AnzTeilungBreiteSpaltenHinzufuegen(Connection& con); // step 3300 of both

} // namespace DBautoAktualisierung
