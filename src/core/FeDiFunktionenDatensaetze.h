#pragma once
// The record helpers through which most of the program reads and writes single values and
// whole rows of its databases, and the choice of the connection for a database path.
//
// Connection choice: a path naming the file of one of the three databases the start-up opened
// (TALVDeklarationen::PfadAuftragsdaten, PfadZubehoer, PfadUnterbau) uses that connection;
// any other file gets one connection of its own, kept in the connection cache until the
// program ends. Paths are compared as the files they name (resolved without regard to letter
// case, "\" as "/", made absolute and canonical), so one file never has two connections, even
// when callers spell its path differently.
//
// Every value is bound to the statement, never joined into it; table and column names must
// exist in the database (compared without regard to case) and are quoted, so a name or value
// from the data cannot change what a statement does. An unknown table or column raises
// TalvError 3000.
//
// Key matching: a key text that is a number in the user's locale is matched as a number against
// a numeric key column and as text against a text key column (so "5" finds the row whose text
// key is "5"); a key that is no number is matched as text, and against a numeric key column it
// is a type mismatch (TalvError 13). Texts are compared without regard to letter case.
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::db { class Connection; }

namespace FeDiFunktionen {

// The connection for a database path: a fixed one, a cached one, or a new one that is then
// cached. A file that cannot be opened raises its error and is not cached.
std::shared_ptr<platform::db::Connection> Verbindung(const std::string& datenbankPfad);

// Number of connections in the cache, and its release (at the program's end and in tests).
std::size_t VerbindungsCacheAnzahl();
void VerbindungsCacheLeeren();

// Runs schritt in one transaction of the database at datenbankPfad that writes: every change the
// helpers here make in it, or, where schritt raises, none (the error passes on).
void InEinemSchreibvorgang(const std::string& datenbankPfad, const std::function<void()>& schritt);

// The value of `spalte` in the first row whose `schluesselSpalte` equals `schluessel` (and, when
// herstellerkennung is not empty, whose Herstellerkennung equals it), or Empty when there is no
// such row or the value is Null or the text "Null". `ohneWirkung` has no effect.
platform::db::Value GetDBWert(const std::string& datenbankPfad, const std::string& tabelle,
                              const std::string& schluesselSpalte, const std::string& schluessel,
                              const std::string& spalte, const std::string& herstellerkennung = "",
                              bool ohneWirkung = false);

// Writes wert into `spalte` of every row whose key matches. An empty text or Empty writes
// nothing. The value is stored as the column's declared type asks: in a numeric column a number,
// or a text that is a number in the user's locale (its "," read as the decimal point), is stored
// as that number, and any other text raises TalvError 13; in a text column a text stays exactly
// as it is ("01067"), a number is stored as its text, Null as ''; a column without a declared type
// stores texts and numbers as given.
void SetDBWert(const std::string& datenbankPfad, const std::string& tabelle, const std::string& schluesselSpalte,
               const std::string& schluessel, const std::string& spalte, const platform::db::Value& wert);

// Appends a row with the table's defaults and returns its ID. A path that is not one of the
// fixed or cached databases is opened for this call only.
std::int32_t NeuerDatensatz(const std::string& datenbankPfad, const std::string& tabelle);
// The same with the ID id, which the caller chose; a table that holds it already raises the
// database's error and takes no row.
std::int32_t NeuerDatensatz(const std::string& datenbankPfad, const std::string& tabelle, std::int32_t id);

// Appends a row to rs (opened by the caller as "SELECT * FROM " + tabelle) and fills every field
// from position 1 on with GetDBWert of the field's name from the row `id` of the table; stores it
// and returns the new ID. rs stays open on the new row. On failure nothing is added.
platform::db::Value DatensatzKopieren(platform::db::Recordset& rs, const std::string& datenbankPfad,
                                      const std::string& tabelle, std::int32_t id);

// Copies the row `id` of quellTabelle into a new row of zielTabelle (another database may be
// the target), column by POSITION from position 1 on: the two tables need their columns in the
// same order. Returns the new ID. On failure nothing is added.
std::int32_t DatensatzUebertragen(platform::db::Connection& quelle, const std::string& quellTabelle, std::int32_t id,
                                  platform::db::Connection& ziel, const std::string& zielTabelle);

// Deletes the first row whose ID is `id`; a missing ID deletes nothing and says nothing. A
// missing table is reported to the user ("Die Tabelle '…' ist in der Datenbank '…' nicht
// enthalten oder im falschen Format.") and nothing happens.
void DatensatzLoeschen(const std::string& datenbankPfad, const std::string& tabelle, std::int32_t id);

// The name of a table of the current offer: the first two characters of Vorgangsart, IDAngebot,
// then name ("An12Positionen").
std::string AngebotsTabelle(const std::string& name);
// Deletes the rows the window position positionsId of the offer idAngebot has besides its row in
// the positions table: its accessory rows, the glazing-bar table of each, and its division and
// contour rows. Every way a window leaves an offer goes through this: rows left behind are no
// window's, yet every copy of the offer (a template saved) takes them along. A table the database
// lacks holds nothing to delete. The caller runs it in a transaction of con.
void FensterzeilenLoeschen(platform::db::Connection& con, std::int32_t idAngebot, std::int32_t positionsId);
// The same for the current offer (order database), in one transaction. A missing accessory table
// is reported as in DatensatzLoeschen; the other rows go still.
void FensterzeilenLoeschen(std::int32_t positionsId);
// " WHERE IDfenster = ? COLLATE NOCASE": the rows of one window position in the offer's accessory
// table (as stored), the parameter the position's ID as text (the IDs are digits, so the
// comparison without case finds what an exact one finds).
std::string WhereIDfensterGleich();
// Makes the index on IDfenster without case of the offer's accessory table `tabelle` where the file
// lacks it (an older release's), through which the connection answers WhereIDfensterGleich: every
// window built and every accessory list reads its rows so, and without the index each read went
// through the rows of every window of the offer.
void IndexAufIDfensterAnlegen(platform::db::Connection& con, const std::string& tabelle);

} // namespace FeDiFunktionen
