/*
 * Implements the upgrade frame shared by the database updates: helpers find the data folder,
 * rotate backups, add columns and read the stored version, and Lauf applies a ladder of numbered
 * steps. ausfuehren checks the connection, runs an optional callback, then runs each step above
 * the stored version, normally in its own transaction that also writes the step's number. A backup
 * is taken before the first step that changes data. Two flags record whether the file changed
 * before or after that backup, and fehlschlag uses them to restore the backup or to report the
 * file's state.
 */
#include "core/DBautoAktualisierung.h"
#include "core/DBautoAktualisierungRahmen.h"

#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "platform/common/ErrorText.h"
#include "platform/common/PathResolver.h"
#include "platform/db/Connection.h"

#include <filesystem>

namespace fs = std::filesystem;
using platform::db::Recordset;
using platform::db::Value;

namespace DBautoAktualisierung {
namespace {

constexpr const char* kQuelle = "DBautoAktualisierung";

// Every refusal here is a TalvError with source kQuelle, which ausfuehren catches and turns into
// the user's message.
[[noreturn]] void fehler(std::int64_t nummer, const std::string& text)
{
    throw TalvError(nummer, text, kQuelle);
}

} // namespace

std::string Datenordner(const std::string& datenPfad, const Connection* con)
{
    // Without a data folder the files go beside the database, never to the file-system root.
    std::string ordner = datenPfad;
    // A given datenPfad wins; otherwise a database at "C:/Daten/x.mdb" gives its folder with a "/"
    // appended, passed through PfadBereinigen.
    if (ordner.empty() && con && con->isOpen()) ordner = fs::path(con->path()).parent_path().string();
    return ordner.empty() ? std::string() : Stringoperationen::PfadBereinigen(ordner + "/");
}

std::string SicherungskopieAnlegen(const Connection& con, const std::string& ordner, const std::string& dateiname)
{
    const std::string o = Datenordner(ordner, &con);
    // For dateiname "x.mdb", the current copy is "~x.mdb" and the previous one "~~x.mdb", both in
    // the same folder.
    const std::string erste = platform::resolvePath(o + "~" + dateiname);
    std::error_code ec;
    if (fs::exists(erste, ec)) {
        // The copy of the previous run becomes "~~", replacing an older one; it is closed, so
        // moving it is safe.
        const std::string zweite = platform::resolvePath(o + "~~" + dateiname);
        // A failed move raises before backupTo runs, which leaves the earlier "~" copy in place.
        fs::rename(erste, zweite, ec);
        if (ec)
            fehler(TalvErrorNr::Datenbank, "Die ältere Sicherungskopie '" + erste + "' kann nicht nach '" + zweite +
                                               "' verschoben werden: " + platform::errorText(ec));
    }
    const std::string ziel = platform::resolvePath(o + "~" + dateiname);
    con.backupTo(ziel);
    return ziel;
}

std::string ImportdatenbankPruefen(const std::string& ordner)
{
    // ordner is joined without a separator, so it must end in one: "C:/Daten/" gives
    // "C:/Daten/DataUpdate.mdb".
    const std::string datei = platform::resolvePath(ordner + "DataUpdate.mdb");
    std::error_code ec;
    if (!fs::is_regular_file(datei, ec)) {
        Meldung::Zeigen(ordner + "DataUpdate.mdb missing.", "", Meldung::Art::Fehler);
        fehler(TalvErrorNr::DateiNichtGefunden, "Die Importdatenbank '" + ordner + "DataUpdate.mdb' fehlt.");
    }
    return datei;
}

void SpaltenHinzufuegen(Connection& con, const std::string& tabelle, const std::vector<Spalte>& spalten)
{
    // Each column gets its own ALTER TABLE, so a failure part way leaves the earlier columns added
    // unless a surrounding transaction is rolled back.
    for (const Spalte& s : spalten)
        con.execute("ALTER TABLE " + tabelle + " ADD COLUMN " + s.name + " " + s.typ);
}

void LongSpaltenHinzufuegen(Connection& con, const std::string& tabelle, std::initializer_list<const char*> namen)
{
    for (const char* name : namen) SpaltenHinzufuegen(con, tabelle, {{name, "LONG"}});
}

void WertSetzen(Connection& con, const std::string& tabelle, std::int64_t id, const std::string& spalte,
                std::int64_t wert)
{
    // Table and column names are quoted and both numbers are bound; the row is found by its ID
    // column.
    con.execute("UPDATE " + platform::db::quoteName(tabelle) + " SET " + platform::db::quoteName(spalte) +
                    " = ? WHERE ID = ?",
                {Value(wert), Value(id)});
}

const std::vector<Spalte>& FeldaufteilungSpalten3263()
{
    // Thirteen columns: IDVorgang, then Abs, Proz and variabel for Feld7, Feld8 and Feld9, then
    // AnzTeilungHoehe7 to 9.
    static const std::vector<Spalte> spalten = {
        {"IDVorgang", "LONG"},
        {"TeilungBreiteFeld7Abs", "DOUBLE"},    {"TeilungBreiteFeld8Abs", "DOUBLE"},
        {"TeilungBreiteFeld9Abs", "DOUBLE"},    {"TeilungBreiteFeld7Proz", "DOUBLE"},
        {"TeilungBreiteFeld8Proz", "DOUBLE"},   {"TeilungBreiteFeld9Proz", "DOUBLE"},
        {"TeilungBreiteFeld7variabel", "LONG"}, {"TeilungBreiteFeld8variabel", "LONG"},
        {"TeilungBreiteFeld9variabel", "LONG"}, {"AnzTeilungHoehe7", "LONG"},
        {"AnzTeilungHoehe8", "LONG"},           {"AnzTeilungHoehe9", "LONG"},
    };
    return spalten;
}

const std::vector<Spalte>& FeldaufteilungSpalten3302()
{
    // Absolute size, percentage and variable switch of the width parts of six field addresses.
    static const std::vector<Spalte> spalten = [] {
        std::vector<Spalte> s;
        // Three columns per address, eighteen in all; for "114" they are TeilungBreiteFeld114Abs,
        // …Proz (both DOUBLE) and …variabel (LONG).
        for (const char* feld : {"114", "115", "116", "124", "125", "126"}) {
            const std::string name = std::string("TeilungBreiteFeld") + feld;
            s.push_back({name + "Abs", "DOUBLE"});
            s.push_back({name + "Proz", "DOUBLE"});
            s.push_back({name + "variabel", "LONG"});
        }
        return s;
    }();
    return spalten;
}

void AnzTeilungBreiteSpaltenHinzufuegen(Connection& con)
{
    LongSpaltenHinzufuegen(con, "G_Feldaufteilungen",
                           {"AnzTeilungBreite14", "AnzTeilungBreite15", "AnzTeilungBreite16", "AnzTeilungBreite24",
                            "AnzTeilungBreite25", "AnzTeilungBreite26"});
}

Recordset VersionOeffnen(Connection& con, const Versionsstelle& v)
{
    // Sorting by the version column lets moveLast reach the highest number when hoechsteZeile is
    // set; otherwise the first row in that order is used.
    Recordset version = con.query("SELECT * FROM " + v.tabelle + " ORDER BY " + v.spalte);
    if (v.hoechsteZeile && !version.eof()) version.moveLast();
    if (version.eof())
        fehler(TalvErrorNr::Datenbank,
               "Die Tabelle '" + v.tabelle + "' der Datenbank '" + con.path() + "' enthält keine Versionsnummer.");
    // An empty version is no version 0: like a text, it is refused before anything changes.
    const Value nummer = version.value(v.spalte);
    if (nummer.isNull() || nummer.isEmpty())
        fehler(TalvErrorNr::Datenbank, "Die Versionsnummer in der Tabelle '" + v.tabelle + "' der Datenbank '" +
                                           con.path() + "' ist leer.");
    // The result is discarded; leiterAbarbeiten converts the same value again for each comparison.
    nummer.toDouble(); // a text that is no number raises here
    return version;
}

// ---------------------------------------------------------------------------------------------
// The frame

Lauf::Lauf(std::shared_ptr<Connection>& con, const std::string& datenPfad, std::string dateiname, const Datenbank& db)
    : con_(con), ordner_(Datenordner(datenPfad, con.get())), dateiname_(std::move(dateiname)), db_(db)
{
}

Connection& Lauf::verbindung()
{
    // Every access goes through here, so a connection that was never opened, or that zuruecksetzen
    // closed, is reported as a TalvError naming ordner_ + dateiname_.
    if (!con_ || !con_->isOpen())
        fehler(TalvErrorNr::Datenbank, "Die Datenbank '" + ordner_ + dateiname_ +
                                           "' ist nicht geöffnet: sie fehlt, ist keine SQLite-Datenbank oder ist gesperrt.");
    return *con_;
}

bool Lauf::ausfuehren(const std::function<void(Lauf&)>& vorab)
{
    try {
        verbindung();
        if (vorab) vorab(*this);
        leiterAbarbeiten();
        return true;
    } catch (const TalvError& e) {
        // Locked and read-only databases add a hint for the user; any other failure, including
        // non-TalvError exceptions, goes to fehlschlag with its cause alone.
        if (e.number == TalvErrorNr::DatenbankBelegt)
            return fehlschlag(e.description, "Starten Sie Talvenor erneut, sobald das andere Programm die Datenbank "
                                             "freigegeben hat.");
        if (e.number == TalvErrorNr::DatenbankSchreibgeschuetzt)
            return fehlschlag(e.description, "Machen Sie die Datei beschreibbar und starten Sie Talvenor dann erneut.");
        return fehlschlag(e.description);
    } catch (const std::exception& e) {
        return fehlschlag(platform::exceptionText(e));
    } catch (...) {
        return fehlschlag("Unbekannter Fehler.");
    }
}

// Takes no backup; geaendert then counts the change as before or after the backup, depending on
// whether one exists yet.
void Lauf::aenderungOhneSicherung(const std::function<void(Connection&)>& aenderung)
{
    schreibbarPruefen();
    aenderung(verbindung()); // one statement, which takes effect as a whole or not at all
    geaendert();
}

void Lauf::leiterAbarbeiten()
{
    Connection& con = verbindung();
    const Versionsstelle& v = db_.version;
    Recordset version = VersionOeffnen(con, v);
    // The last ladder entry counts as the highest known version, so the ladder must ascend; the
    // loop below depends on that order too.
    const std::int16_t bekannt = db_.leiter.back().nummer;
    // A database newer than the program is left untouched, and ausfuehren still returns true.
    if (version.value(v.spalte).toDouble() > bekannt) {
        Meldung::Zeigen("Die Datenbank '" + con.path() + "' hat die Version " + version.value(v.spalte).toText() +
                            "; dieses Programm kennt Versionen bis " + std::to_string(bekannt) +
                            ". Sie wird nicht verändert.",
                        "", Meldung::Art::Warnung);
        return;
    }
    // Each step writes its number into version, so with stored version 3260 and steps 3261, 3263
    // and 3302 all three run in turn, while a step at or below 3260 is skipped.
    for (const Schritt& s : db_.leiter)
        if (version.value(v.spalte).toDouble() < s.nummer) schrittAusfuehren(s, version);
}

void Lauf::schrittAusfuehren(const Schritt& s, Recordset& version)
{
    schreibbarPruefen();
    Connection& con = verbindung();
    // A step without a change function, or whose noetig says no, still advances the number but
    // triggers no backup.
    const bool aendert = s.aenderungen && (!s.noetig || s.noetig(con));
    // One backup per run, taken before the first changing step and kept for the steps after it.
    if (aendert && !sicherung_) sicherungAnlegen();
    const bool transaktion = !s.ohneTransaktion;
    if (transaktion) con.execute("BEGIN IMMEDIATE"); // waits for, or fails on, a lock before any change
    try {
        if (aendert) s.aenderungen(con);
        // The number is written in the same transaction as the change, so a failed step keeps the
        // old number along with the old schema.
        version.setValue(db_.version.spalte, Value(int(s.nummer)));
        version.update();
        if (transaktion) con.commit();
    } catch (...) {
        // A rollback that itself fails leaves the file's state unknown, so it counts as changed;
        // so does a changing step that ran without a transaction. The exception then goes on to
        // ausfuehren.
        if (transaktion && con.isOpen() && con.inTransaction()) {
            try {
                con.rollback();
            } catch (...) {
                geaendert(); // the state of the file is not known
            }
        } else if (!transaktion && aendert) {
            geaendert();
        }
        throw;
    }
    // The file is marked changed even for a step that only wrote its number.
    geaendert();
}

void Lauf::schreibbarPruefen()
{
    if (verbindung().isReadOnly())
        fehler(TalvErrorNr::DatenbankSchreibgeschuetzt,
               "Die Datenbank '" + con_->path() + "' ist schreibgeschützt und kann nicht aktualisiert werden.");
}

void Lauf::sicherungAnlegen()
{
    // A database another program is writing to could still be copied, but the step after the
    // copy would fail on the lock: the copies of earlier runs would have been moved for nothing
    // and the older one lost. So the write lock is tried first, before any copy moves.
    Connection& con = verbindung();
    // BEGIN IMMEDIATE takes the write lock or raises; the rollback releases it at once, since only
    // the test is wanted.
    con.execute("BEGIN IMMEDIATE");
    con.rollback();
    sicherung_ = SicherungskopieAnlegen(con, ordner_, dateiname_);
}

// fehlschlag chooses between restoring the backup and reporting the state from the two flags set
// here.
void Lauf::geaendert()
{
    (sicherung_ ? nachSicherungGeaendert_ : vorSicherungGeaendert_) = true;
}

std::string Lauf::zuruecksetzen()
{
    // The path is read before close, because the backup is moved to this same path.
    const std::string datei = con_->path();
    con_->close();
    std::error_code ec;
    // Journals of the discarded file must not be rolled into the restored one.
    for (const char* endung : {"-journal", "-wal", "-shm"}) fs::remove(datei + endung, ec);
    // The backup is moved over the database, not copied; con_ stays closed whether or not the move
    // succeeds.
    fs::rename(*sicherung_, datei, ec);
    if (ec)
        return "Die Sicherungskopie '" + *sicherung_ + "' konnte nicht zurückgespielt werden (" + platform::errorText(ec) +
               "); die Datenbank ist nur zum Teil aktualisiert. Das Programm wird beendet.";
    return "Diese wird durch die Sicherungskopie wiederhergestellt. Danach wird das Programm beendet.";
}

bool Lauf::fehlschlag(const std::string& ursache, const std::string& rat)
{
    std::string zustand;
    // Restores only when the file changed after a backup, says "unchanged" when neither flag is
    // set, and otherwise reports a change with no restore.
    if (sicherung_ && nachSicherungGeaendert_)
        zustand = zuruecksetzen();
    else if (!vorSicherungGeaendert_ && !nachSicherungGeaendert_)
        zustand = "Sie wurde nicht verändert. Das Programm wird beendet.";
    else
        zustand = "Es wurde nur ihre Versionsangabe geändert; eine Sicherungskopie wurde nicht zurückgespielt. "
                  "Das Programm wird beendet.";
    Meldung::Zeigen("Fehler bei der automatischen Aktualisierung der " + db_.wort + ": '" + dateiname_ + "'. " +
                        zustand + " " + rat + "\n\nUrsache: " + ursache,
                    "", Meldung::Art::Fehler);
    // Always false, so the catch blocks in ausfuehren can return its result directly.
    return false;
}

} // namespace DBautoAktualisierung
