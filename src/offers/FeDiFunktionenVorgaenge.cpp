#include "offers/FeDiFunktionenVorgaenge.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "offers/AbgeloesteAngebote.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/Tabellenmeldung.h"
#include "offers/Vorlagenkennungen.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>

namespace FeDiFunktionen {
namespace {

namespace T = TALVDeklarationen;
namespace A = Angebotstabellen;
using platform::db::Connection;
using platform::db::Value;
using platform::db::quoteName;

constexpr const char* kQuelle = "VorgangKopieren";

// The header columns a copy carries over; everything else keeps the new row's default. The
// offer's sales and purchase totals (GP, Einkaufspreis) go with its positions, which the copy
// holds unchanged, so a template's offer states the amounts its pricing stored.
constexpr const char* kKopfSpalten[] = {"Bearbeiter", "KundenID", "KundenName", "Kommission", "Bemerkungen",
                                        "MwStSatz", "vorgangsstatus", "Lieferdatum", "V_Hersteller",
                                        "V_Profilreihe", "Hintergrundbild", "Arr_X", "Arr_Y", "Arr_Z",
                                        "Arr_EyeX", "Arr_EyeY", "Arr_EyeZ", "Arr_Tan", "GP", "Einkaufspreis"};

std::shared_ptr<Connection> auftrag() { return Verbindung(T::PfadAuftragsdaten); }

std::string heute()
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm ortszeit{};
    localtime_r(&jetzt, &ortszeit);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &ortszeit);
    return text;
}

std::vector<std::string> tabellenDesAngebots(const Connection& con, std::int32_t id)
{
    std::vector<std::string> tabellen;
    for (const auto& t : con.tableNames())
        if (A::IstTabelleDesAngebots(t, id)) tabellen.push_back(t);
    return tabellen;
}

// Offer ids are drawn at random from some two thousand million. A template stores only the id of
// its offer, and ids that every order database counted alike from 1 let a template taken to
// another program folder meet an offer of that folder with its id, also where the two files were
// byte for byte the same. The range leaves room below the largest id a template holds for the
// ids an older release counts on from the largest one; the ids handed out so far stay as they are.
constexpr std::int32_t kKleinsteAngebotsId = 10'000'000, kGroessteAngebotsId = 2'000'000'000;

std::uint64_t zufallsSaat()
{
    try {
        std::random_device geraet;
        return (std::uint64_t(geraet()) << 32) ^ geraet();
    } catch (const std::exception&) {
        // No source of the system's own: the clock, which differs between two databases as well.
        const auto jetzt = std::chrono::system_clock::now().time_since_epoch().count();
        return std::uint64_t(jetzt) ^ (std::uint64_t(::getpid()) << 40);
    }
}

bool kopfVorhanden(Connection& con, std::int32_t id)
{
    const auto kopf = con.tableName(T::Vorgangsart);
    return kopf && con.queryValue("SELECT count(*) FROM " + quoteName(*kopf) + " WHERE ID = ?", {Value(id)}).toInt() > 0;
}

bool angebotsIdFrei(Connection& con, std::int32_t id)
{
    return !kopfVorhanden(con, id) && tabellenDesAngebots(con, id).empty();
}

// Appends the header row of a new offer under an id no offer of the database holds or held
// tables of; the caller runs it in its transaction.
std::int32_t neuerKopf(Connection& con)
{
    std::mt19937_64 zufall(zufallsSaat());
    std::uniform_int_distribution<std::int32_t> ids(kKleinsteAngebotsId, kGroessteAngebotsId);
    std::int32_t id = ids(zufall);
    while (!angebotsIdFrei(con, id)) id = ids(zufall);
    return NeuerDatensatz(T::PfadAuftragsdaten, T::Vorgangsart, id);
}

// The name of an offer table of idAlt under the offer idNeu.
std::string umbenannt(const std::string& tabelle, std::int32_t idAlt, std::int32_t idNeu)
{
    const std::string sprossen = A::SprossenbildPraefix(idAlt);
    if (A::GehoertZu(tabelle, sprossen)) return A::SprossenbildPraefix(idNeu) + tabelle.substr(sprossen.size());
    return A::Praefix(idNeu) + tabelle.substr(A::Praefix(idAlt).size());
}

// A copied table hands out no ID that its original ever handed out, even one whose row is gone:
// the division rows of a removed position may still carry it.
void folgenummerUebernehmen(Connection& con, const std::string& alt, const std::string& neu)
{
    const Value seq = con.queryValue("SELECT seq FROM sqlite_sequence WHERE name = ?", {Value(alt)});
    if (seq.isEmpty() || seq.isNull()) return;
    con.execute("DELETE FROM sqlite_sequence WHERE name = ?", {Value(neu)});
    con.execute("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)", {Value(neu), seq});
}

void tabelleKopieren(Connection& con, const std::string& alt, const std::string& neu)
{
    con.execute("SELECT * INTO " + quoteName(neu) + " FROM " + quoteName(alt));
    folgenummerUebernehmen(con, alt, neu);
}

void kopfKopieren(Connection& con, std::int32_t idAlt, std::int32_t idNeu)
{
    const std::string kopf = quoteName(*con.tableName(T::Vorgangsart));
    const auto setzen = [&](const std::string& spalte, const Value& wert) {
        if (!con.column(T::Vorgangsart, spalte)) return;
        con.execute("UPDATE " + kopf + " SET " + quoteName(spalte) + " = ? WHERE ID = ?", {wert, Value(idNeu)});
    };
    setzen("Angebotsdatum", Value(heute()));
    setzen("Angebotsnummer", Value("A1"));
    auto alt = con.query("SELECT * FROM " + kopf + " WHERE ID = ?", {Value(idAlt)});
    if (alt.eof()) return;
    for (const char* spalte : kKopfSpalten) {
        if (!alt.hasField(spalte)) continue;
        const Value wert = alt.value(spalte);
        if (wert.isEmpty() || wert.isNull() || (wert.isText() && wert.text().empty())) continue;
        setzen(spalte, wert);
    }
}

// Rows are matched by their exact name prefix ("Angebote1_" never takes "Angebote12_3").
std::string zeilenDesAngebots(std::size_t laenge) { return "substr(Bezeichnung, 1, " + std::to_string(laenge) + ") = ?"; }

void positionszeilenKopieren(Connection& con, std::int32_t idAlt, std::int32_t idNeu)
{
    const std::string alt = A::PositionsnamenPraefix(idAlt);
    for (const char* tabelle : A::Positionszeilentabellen) {
        const auto name = con.tableName(tabelle);
        if (!name) continue;
        std::string rest;
        const auto spalten = con.columnNames(*name);
        for (std::size_t i = 2; i < spalten.size(); ++i) rest += ", " + quoteName(spalten[i]);
        con.execute("INSERT INTO " + quoteName(*name) + " (Bezeichnung" + rest + ") SELECT ? || substr(Bezeichnung, " +
                        std::to_string(alt.size() + 1) + ")" + rest + " FROM " + quoteName(*name) + " WHERE " +
                        zeilenDesAngebots(alt.size()) + " ORDER BY ID",
                    {Value(A::PositionsnamenPraefix(idNeu)), Value(alt)});
    }
}

void positionszeilenLoeschen(Connection& con, std::int32_t id)
{
    const std::string praefix = A::PositionsnamenPraefix(id);
    for (const char* tabelle : A::Positionszeilentabellen)
        if (const auto name = con.tableName(tabelle))
            con.execute("DELETE FROM " + quoteName(*name) + " WHERE " + zeilenDesAngebots(praefix.size()), {Value(praefix)});
}

bool endetAufBmp(const std::string& name)
{
    if (name.size() < 4) return false;
    std::string ende = name.substr(name.size() - 4);
    std::transform(ende.begin(), ende.end(), ende.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ende == ".bmp";
}

// The pictures of the offers' positions: "Angebote12….bmp", a non-digit after the ID. The folder
// is read once for all of them.
void bilderLoeschen(const std::vector<std::int32_t>& ids)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (ids.empty() || T::PicPositionenPfad.empty() || !fs::is_directory(T::PicPositionenPfad, ec)) return;
    std::vector<std::string> praefixe;
    for (const std::int32_t id : ids) praefixe.push_back(A::BildPraefix(id));
    std::vector<fs::path> bilder;
    for (const auto& e : fs::directory_iterator(T::PicPositionenPfad, ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file(ec) || !endetAufBmp(name)) continue;
        if (std::any_of(praefixe.begin(), praefixe.end(), [&](const std::string& p) { return A::GehoertZu(name, p); }))
            bilder.push_back(e.path());
    }
    for (const auto& b : bilder) fs::remove(b);
}

// The offer's table with the columns of its template, where it is missing; none where the
// database lacks the template (the table's first read reports it missing).
void ausVorlageAnlegen(Connection& con, const std::string& tabelle, const std::string& vorlage)
{
    if (!con.hasTable(vorlage) || con.hasTable(tabelle)) return;
    con.execute("SELECT * INTO " + quoteName(tabelle) + " FROM " + quoteName(vorlage) + " WHERE 0 = 1");
}

// A new offer's header row and its positions and accessory tables, in one transaction: an offer
// without its positions table (a disk that fills up between the two) would be taken for the
// current one, and every window set into it refused. Where the database lacks the template of a
// table, the offer is made without that table, which its first read reports.
std::int32_t neuesAngebotAnlegen(Angebotsnummer nummer)
{
    auto con = auftrag();
    return con->writing([&] {
        const std::int32_t id =
            nummer == Angebotsnummer::Gezaehlt ? NeuerDatensatz(T::PfadAuftragsdaten, T::Vorgangsart) : neuerKopf(*con);
        ausVorlageAnlegen(*con, A::Praefix(id) + "Positionen", "vorlagepositionen");
        ausVorlageAnlegen(*con, A::Praefix(id) + "Zubehoer", "vorlagezubehoer");
        return id;
    });
}

void tabelleLoeschen(Connection& con, const std::string& tabelle)
{
    if (const auto name = con.tableName(tabelle)) con.execute("DROP TABLE " + quoteName(*name));
}

// A copy holds the whole offer: its header row (number, date, the totals its pricing stored) and
// its positions table, as a template's open asks for them. An offer another program took a part
// of is refused in the user's words, naming what is missing; a copy would stand for it with a new
// empty header, or without its windows.
std::string fehlendeTeile(Connection& con, std::int32_t id)
{
    const bool kopf = kopfVorhanden(con, id), positionen = con.hasTable(A::Praefix(id) + "Positionen");
    if (kopf && positionen) return {};
    const std::string kopfdaten = Funktionen::Uebersetze("die Kopfdaten (Angebotsnummer, Datum und Preise)"),
                      fenster = Funktionen::Uebersetze("die Fenster (seine Positionen)");
    const std::string was =
        !kopf && !positionen ? kopfdaten + " " + Funktionen::Uebersetze("und") + " " + fenster : !kopf ? kopfdaten : fenster;
    return Funktionen::Uebersetze("Dem Angebot fehlen in der Auftragsdatenbank") + " '" +
           T::ImProgrammordner(T::PfadAuftragsdaten) + "' " + was + "; " +
           Funktionen::Uebersetze("ein anderes Programm hat sie wohl gelöscht. So lässt sich das Angebot "
                                  "weder kopieren noch als Vorlage speichern. Öffnen Sie die Vorlage "
                                  "erneut, um mit ihrem gespeicherten Angebot weiterzuarbeiten.");
}

void ganzesAngebotPruefen(Connection& con, std::int32_t id)
{
    if (const std::string fehlt = fehlendeTeile(con, id); !fehlt.empty()) throw TalvError(TalvErrorNr::Datenbank, fehlt, kQuelle);
}

// Whether this database holds the template's offer for it: its header row, recorded for this
// template or for none (an older release's), and its positions table. Without an order database
// there are no offers; a database that cannot be read raises its error, for an offer that could
// not be read is no missing one.
bool vorlagenangebotDa(std::int32_t idVorlage, const std::string& kennung)
{
    if (idVorlage <= 0 || T::PfadAuftragsdaten.empty()) return false;
    return GehoertZurVorlage(idVorlage, kennung) && auftrag()->hasTable(A::Praefix(idVorlage) + "Positionen");
}

} // namespace

void NeuerVorgang(Angebotsnummer nummer)
{
    std::int32_t id = 0;
    if (!T::PfadAuftragsdaten.empty()) {
        try {
            id = neuesAngebotAnlegen(nummer);
        } catch (const TalvError& e) {
            T::OhneAngebotGrund = e.description;
            throw;
        }
    }
    T::OhneAngebotGrund.clear();
    // Marked as worked on, so that no template of another program folder that stores this id
    // takes it for its own; should the mark fail, the offer counts as an older release's, taken
    // by its id alone, as before.
    if (id != 0) TryStep::run([&] { Vorlagenkennungen::Setzen(*auftrag(), id, Vorlagenkennungen::Arbeitsangebot); });
    if (T::Wintergarten) T::Wintergarten->ID_Angebot = id;
    T::IDAngebot = id;
}

std::int32_t VorgangKopieren() { return VorgangKopieren(T::IDAngebot); }

std::string FehltDemAngebot()
{
    if (T::IDAngebot == 0 || T::PfadAuftragsdaten.empty()) return {};
    return fehlendeTeile(*auftrag(), T::IDAngebot);
}

std::int32_t VorgangKopieren(std::int32_t idAlt)
{
    if (idAlt == 0) return 0;
    auto con = auftrag();
    const std::int32_t idNeu = con->writing([&] {
        // Checked once the database is held for the copy, after any wait for another program: one
        // that deleted the header meanwhile would leave a copy with a new empty one.
        ganzesAngebotPruefen(*con, idAlt);
        const std::int32_t neu = neuerKopf(*con);
        kopfKopieren(*con, idAlt, neu);
        // A copy belongs to no template until a template written with it says so.
        Vorlagenkennungen::Setzen(*con, neu, Vorlagenkennungen::Arbeitsangebot);
        for (const auto& tabelle : tabellenDesAngebots(*con, idAlt)) tabelleKopieren(*con, tabelle, umbenannt(tabelle, idAlt, neu));
        const std::string zubehoer = A::Praefix(neu) + "Zubehoer";
        if (!con->hasTable(zubehoer)) con->execute("SELECT * INTO " + quoteName(zubehoer) + " FROM vorlagezubehoer WHERE 0 = 1");
        con->execute("UPDATE " + quoteName(zubehoer) + " SET VorgangsID = ?", {Value(neu)});
        positionszeilenKopieren(*con, idAlt, neu);
        return neu;
    });
    PositionstabellenAnlegen();
    return idNeu;
}

void VorlagenkennungSetzen(std::int32_t idAngebot, const std::string& kennung)
{
    Vorlagenkennungen::Setzen(*auftrag(), idAngebot, kennung);
}

void AngeboteVormerken(const std::vector<std::int32_t>& ids, const std::string& vorlage)
{
    if (!T::PfadAuftragsdaten.empty()) AbgeloesteAngebote::Vermerken(*auftrag(), ids, vorlage);
}

void VormerkungVergessen(std::int32_t idAngebot)
{
    if (!T::PfadAuftragsdaten.empty()) AbgeloesteAngebote::Vergessen(*auftrag(), idAngebot);
}

bool GehoertZurVorlage(std::int32_t idAngebot, const std::string& kennung)
{
    // An offer this database does not hold is no template's here: deleting the file takes nothing.
    auto con = auftrag();
    return kopfVorhanden(*con, idAngebot) && Vorlagenkennungen::GehoertZu(*con, idAngebot, kennung);
}

std::int32_t VorlagenangebotUebernehmen(std::int32_t idVorlage, const std::string& kennung)
{
    // Whether the template's offer is here is asked before anything changes. A database that
    // cannot answer (another program holds it) raises its error and the open changes nothing:
    // taken for missing, the template would open on a new empty offer, and its next save would
    // replace the stored offer by that one.
    const bool da = vorlagenangebotDa(idVorlage, kennung);
    const std::int32_t arbeitsangebot = T::IDAngebot;
    std::int32_t kopie = 0;
    if (da) {
        kopie = VorgangKopieren(idVorlage);
        if (T::Wintergarten) T::Wintergarten->ID_Angebot = kopie;
        T::IDAngebot = kopie;
        PositionstabellenAnlegen();
    } else {
        NeuerVorgang();
        // The windows the template names are positions of an offer that is not taken: in the new
        // offer their ids would name its own positions, the first windows set into other fields.
        if (T::Wintergarten) T::Wintergarten->FensterEntfernen();
        if (idVorlage > 0)
            Meldung::Zeigen(Funktionen::Uebersetze("Die Daten für die Unterbauten dieses Wintergartens sind in der Datenbank: '") +
                            T::ImProgrammordner(T::PfadAuftragsdaten) +
                            Funktionen::Uebersetze("' nicht vorhanden. Der Wintergarten wird ohne Unterbauten geladen."));
    }
    // The working offer goes once the next one is in place; one that cannot go now is this
    // program's still, which its end deletes.
    if (arbeitsangebot > 0) TryStep::run([&] { VorgangsdatenLoeschen(arbeitsangebot); });
    return kopie;
}

std::set<std::int32_t> PositionenDesAngebots(std::int32_t idAngebot)
{
    std::set<std::int32_t> ids;
    auto con = auftrag();
    const auto tabelle = con->tableName(A::Praefix(idAngebot) + "Positionen");
    if (!tabelle) return ids;
    for (auto rs = con->query("SELECT ID FROM " + quoteName(*tabelle)); !rs.eof(); rs.moveNext())
        ids.insert(static_cast<std::int32_t>(rs.value(0).toInt()));
    return ids;
}

void PositionenLoeschen(std::int32_t idAngebot, const std::set<std::int32_t>& positionen)
{
    if (idAngebot == 0 || T::PfadAuftragsdaten.empty()) return;
    auto con = auftrag();
    con->writing([&] {
        const auto tabelle = con->tableName(A::Praefix(idAngebot) + "Positionen");
        for (const std::int32_t id : positionen) {
            if (tabelle) con->execute("DELETE FROM " + quoteName(*tabelle) + " WHERE ID = ?", {Value(id)});
            FensterzeilenLoeschen(*con, idAngebot, id);
        }
    });
    if (idAngebot == T::IDAngebot) GesamtpreiseAktualisieren();
}

void InEinerLesung(const std::function<void()>& schritt)
{
    if (T::PfadAuftragsdaten.empty()) return schritt();
    auto con = auftrag();
    con->reading([&] {
        // A transaction takes its lock at its first read, which is made here.
        con->queryValue("SELECT count(*) FROM sqlite_master");
        schritt();
    });
}

void AuftragsdatenFrei()
{
    if (T::PfadAuftragsdaten.empty()) return;
    // The write lock taken and given back at once: nothing is written.
    auftrag()->writing([] {});
}

namespace {

// Removes the offers of ids in one change of the order database, where vorher (if given), asked
// once the database is held for it, says yes.
bool vorgaengeLoeschen(const std::vector<std::int32_t>& ids, const std::function<bool()>& vorher)
{
    if (ids.empty() || T::PfadAuftragsdaten.empty()) return !vorher || vorher();
    auto con = auftrag();
    bool weiter = true;
    con->writing([&] {
        if (vorher && !(weiter = vorher())) return;
        for (const std::int32_t id : ids) {
            if (id == 0) continue;
            positionszeilenLoeschen(*con, id);
            Vorlagenkennungen::Entfernen(*con, id);
            DatensatzLoeschen(T::PfadAuftragsdaten, T::Vorgangsart, id);
        }
        // The tables last, from one list of the schema: each table dropped makes the connection
        // read the schema anew at its next question, once per offer would be once per table.
        for (const auto& tabelle : con->tableNames())
            if (std::any_of(ids.begin(), ids.end(), [&](std::int32_t id) { return id != 0 && A::IstTabelleDesAngebots(tabelle, id); }))
                con->execute("DROP TABLE " + quoteName(tabelle));
    });
    // Only once the records are gone: a deletion that failed keeps the offers with their pictures.
    if (weiter) bilderLoeschen(ids);
    return weiter;
}

} // namespace

void VorgangsdatenLoeschen(std::int32_t id)
{
    if (id != 0) VorgaengeLoeschen({id});
}

void VorgaengeLoeschen(const std::vector<std::int32_t>& ids) { vorgaengeLoeschen(ids, {}); }

bool VorgangsdatenLoeschenWenn(std::int32_t id, const std::function<bool()>& nochLoeschen)
{
    if (id == 0) return nochLoeschen();
    return vorgaengeLoeschen({id}, nochLoeschen);
}

void PositionstabellenAnlegen()
{
    // Without a current offer (0, as while a template's offer is taken over) there are no tables
    // to make: "An0Positionen" would be an offer's that no record holds.
    if (T::IDAngebot == 0) return;
    std::shared_ptr<Connection> con;
    if (!TryStep::run([&] { con = auftrag(); })) return;
    TryStep::run([&] { ausVorlageAnlegen(*con, A::Positionen(), "vorlagepositionen"); });
    TryStep::run([&] { ausVorlageAnlegen(*con, A::Zubehoer(), "vorlagezubehoer"); });
}

std::string SprossenbildTabelleAnlegen(std::int32_t musterId, std::int32_t zubehoerId)
{
    const std::string t = A::Sprossenbild(zubehoerId);
    const std::string stamm = T::PfadStammdatenbank.empty() ? T::PfadUnterbau : T::PfadStammdatenbank;
    std::string muster;
    TryStep::run([&] { muster = GetDBWert(stamm, "G_Sprossenbilder", "ID", std::to_string(musterId), "Tabelle").toText(); });
    TryStep::run([&] {
        auto con = auftrag();
        std::shared_ptr<Connection> quelle;
        TryStep::run([&] { quelle = Verbindung(stamm); });
        const bool lesbar = quelle && !muster.empty() && quelle->hasTable(muster);
        if (!lesbar) Tabellenmeldung::TabelleFehlt(muster, stamm);
        con->writing([&] {
            tabelleLoeschen(*con, t);
            con->execute("SELECT * INTO " + quoteName(t) + " FROM vorlagesprossenbilder WHERE 0 = 1");
            if (!lesbar || !Tabellenmeldung::SpaltenPassen(*quelle, muster, *con, t)) return;
            auto zeilen = quelle->query("SELECT * FROM " + quoteName(*quelle->tableName(muster)));
            std::string fragen;
            for (int i = 0; i < zeilen.fieldCount(); ++i) fragen += i ? ", ?" : "?";
            for (; !zeilen.eof(); zeilen.moveNext()) {
                std::vector<Value> werte;
                for (int i = 0; i < zeilen.fieldCount(); ++i) werte.push_back(zeilen.value(i));
                con->execute("INSERT INTO " + quoteName(t) + " VALUES (" + fragen + ")", werte);
            }
        });
    });
    return t;
}

} // namespace FeDiFunktionen
