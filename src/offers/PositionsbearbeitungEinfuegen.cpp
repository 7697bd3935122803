// Inserting a window type of the catalogue into the marked facade element as a new position of
// the current offer. Everything that can refuse the insertion is checked before anything
// changes; the old window's removal, the new position's rows, its grid row and the type's
// standard package then run in one transaction of the order database, so a failure leaves the
// old window in place.
#include "offers/Positionsbearbeitung.h"

#include "core/Angebotstabellen.h"
#include "core/Datenbankzahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/Katalogwerte.h"
#include "offers/Tabellenmeldung.h"
#include "offers/FeDiFunktionenZubehoerpakete.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "windows/FeDiFunktionenFenster.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>
#include <functional>
#include <optional>
#include <memory>
#include <utility>
#include <vector>

namespace {

namespace T = TALVDeklarationen;
namespace A = Angebotstabellen;
using platform::db::Connection;
using platform::db::Recordset;
using platform::db::Value;
using platform::db::quoteName;

std::string tr(const char* text) { return Funktionen::Uebersetze(text); }

// The type's columns a position carries unchanged.
constexpr const char* kTypspalten[] = {
    "Artikelnummer", "BezeichnungZ1", "BezeichnungZ2", "BezeichnungZ3", "BezeichnungZ4", "BezeichnungZ5",
    "BezeichnungPrint", "KonturID", "FeldaufteilungID", "FluegelaufteilungID", "Preistabelle", "AufschlagProzent",
    "Bitmap", "ME", "Ueberschlag", "Falztiefe", "IDProfilPfosten", "IDProfilRiegel", "IDProfilAussenrahmen",
    "IDProfilFluegelrahmen", "MinBreite", "MinHoehe", "MaxBreite", "MaxHoehe", "BreiteTABELLEoFIXoVARIABEL",
    "HoeheTABELLEoFIXoVARIABEL", "sONDERFORMEN", "ZPalways", "Visualisierungsschluessel"};

// The type's rows a position gets a copy of under its own name: the table, the type column naming
// the row, and what the row is called in messages.
struct Positionszeilen {
    const char* tabelle;
    const char* spalte;
    const char* was;
};
constexpr Positionszeilen kPositionszeilen[] = {{"G_Feldaufteilungen", "FeldaufteilungID", "Feldaufteilung"},
                                                {"G_Konturen", "KonturID", "Kontur"}};

// The database of the chosen manufacturer; the substructure database before one is chosen.
std::string stammPfad() { return T::PfadStammdatenbank.empty() ? T::PfadUnterbau : T::PfadStammdatenbank; }

std::string typname(const Recordset& rsTyp)
{
    return rsTyp.hasField("BezeichnungZ1") ? rsTyp.value("BezeichnungZ1").toText() : std::string();
}

bool ohnePaket(const std::string& name) { return name.empty() || name == " "; }

// The camera of the 3D view is saved now and restored however the insertion ends.
class KameraBehalten {
public:
    explicit KameraBehalten(CWintergarten& w) : w_(w) { TryStep::run([this] { w_.BlickwinkelSpeichern(); }); }
    ~KameraBehalten() { TryStep::run([this] { w_.BlickwinkelLaden(); }); }
    KameraBehalten(const KameraBehalten&) = delete;
    KameraBehalten& operator=(const KameraBehalten&) = delete;

private:
    CWintergarten& w_;
};

// Checks what a complete insertion of the type needs; false (after a message) when something is
// missing, and then nothing has changed.
class Pruefung {
public:
    explicit Pruefung(PositionsOberflaeche& ui) : ui_(ui) {}

    bool Einfuegbar(const Recordset& rsTyp)
    {
        return angebotOffen() && auftragBeschreibbar() && positionstabelleDa() && stammOffen() &&
               zeilenDa(rsTyp) && spaltenPassen() && bauwerteDa(rsTyp) && preiswerteDa(rsTyp) && warengruppeDa(rsTyp);
    }

private:
    bool nein(const std::string& text)
    {
        ui_.Nachricht(text);
        return false;
    }
    bool angebotOffen()
    {
        if (T::IDAngebot != 0 && !T::PfadAuftragsdaten.empty()) return true;
        // No offer is open only where the order database could not make one (at the start, at
        // "Neu"): the user learns why, where it was told, and how to get one.
        if (!T::OhneAngebotGrund.empty())
            return nein(tr("Es ist kein Angebot geöffnet; das Fenster wird nicht eingefügt. Die Auftragsdatenbank "
                           "konnte keines anlegen:") +
                        " " + T::OhneAngebotGrund + " " +
                        tr("Wählen Sie danach „Datei“ → „Neu“ oder starten Sie Talvenor erneut."));
        return nein(tr("Es ist kein Angebot geöffnet; das Fenster wird nicht eingefügt. Die Auftragsdatenbank konnte "
                       "keines anlegen, etwa weil ein anderes Programm sie benutzte oder weil sie schreibgeschützt ist. "
                       "Schließen Sie das andere Programm oder machen Sie die Datei beschreibbar, und wählen Sie dann "
                       "„Datei“ → „Neu“ oder starten Sie Talvenor erneut."));
    }
    bool auftragBeschreibbar()
    {
        std::string grund;
        TryStep::run([&] { auftrag_ = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten); },
                     [&](const TalvError& e) { grund = e.description; });
        if (!auftrag_) return nein(grund);
        if (!auftrag_->isReadOnly()) return true;
        return nein(tr("Die Datenbank '") + T::PfadAuftragsdaten +
                    tr("' ist schreibgeschützt; das Fenster wird nicht eingefügt."));
    }
    bool positionstabelleDa()
    {
        if (auftrag_->hasTable(A::Positionen())) return true;
        Tabellenmeldung::TabelleFehlt(A::Positionen(), T::PfadAuftragsdaten);
        return false;
    }
    bool stammOffen()
    {
        TryStep::run([&] { stamm_ = FeDiFunktionen::Verbindung(stammPfad()); });
        if (stamm_) return true;
        Tabellenmeldung::TabelleFehlt(T::AktuelleTypentabelle, stammPfad());
        return false;
    }
    // The type names a division and a contour row, and the substructure database has them.
    bool zeilenDa(const Recordset& rsTyp)
    {
        for (const auto& [tabelle, spalte, was] : kPositionszeilen) {
            const Value id = rsTyp.hasField(spalte) ? rsTyp.value(spalte) : Value();
            if (FeDiFunktionen::OhneWert(id))
                return nein(tr("Der Fenstertyp '") + typname(rsTyp) + tr("' hat keine ") + tr(was) +
                            tr(" und kann nicht eingefügt werden."));
            bool da = false;
            TryStep::run([&] {
                da = stamm_->hasTable(tabelle) &&
                     stamm_->queryValue("SELECT COUNT(*) FROM " + quoteName(tabelle) + " WHERE ID = ?", {id}).toInt() > 0;
            });
            if (!da)
                return nein(tr("Die ") + tr(was) + " " + id.toText() + tr(" des Fenstertyps '") + typname(rsTyp) +
                            tr("' fehlt in der Datenbank '") + stammPfad() + tr("'; das Fenster wird nicht eingefügt."));
        }
        return true;
    }
    // The rows are copied by column position: both databases' tables must agree.
    bool spaltenPassen()
    {
        for (const auto& z : kPositionszeilen) {
            const std::string tabelle = z.tabelle;
            if (!auftrag_->hasTable(tabelle)) {
                Tabellenmeldung::TabelleFehlt(tabelle, T::PfadAuftragsdaten);
                return false;
            }
            if (!Tabellenmeldung::SpaltenPassen(*stamm_, tabelle, *auftrag_, tabelle)) return false;
        }
        return true;
    }

    // Every column the window builder will read: the offer's positions table has it, and the
    // type's row gives it a value the builder takes (the database name is the insertion's own).
    bool bauwerteDa(const Recordset& rsTyp)
    {
        const std::string positionen = *auftrag_->tableName(A::Positionen());
        for (const auto& [name, art] : FeDiFunktionen::PositionsspaltenDesFensterbaus()) {
            if (!auftrag_->column(positionen, name))
                return nein(tr("Die Spalte '") + name + tr("' fehlt in der Tabelle '") + positionen + tr("' der Datenbank '") +
                            T::PfadAuftragsdaten + tr("'; das Fenster wird nicht eingefügt."));
            if (art == FeDiFunktionen::Bauwert::Spalte || std::string_view(name) == "Stammdatenbankname") continue;
            const Value wert = rsTyp.hasField(name) ? rsTyp.value(name) : Value();
            if (const std::string mangel = FeDiFunktionen::BauwertMangel(art, wert); !mangel.empty())
                return nein(typwertText(rsTyp, feldname(rsTyp, name), wert.toText(), mangel));
        }
        return true;
    }
    // The type's numbers the pricing reads (its surcharge, its goods group) can be taken.
    bool preiswerteDa(const Recordset& rsTyp)
    {
        const auto m = Katalogwerte::ZeilePruefen(rsTyp);
        return !m || nein(typwertText(rsTyp, m->spalte, m->wert, m->grund));
    }
    // The type's goods group gives the purchase discount: one the table lacks is said (the purchase
    // price is then the sale price), one whose discount is no percentage refuses the insertion.
    bool warengruppeDa(const Recordset& rsTyp)
    {
        const Value gruppe = rsTyp.hasField("IDWarengruppe") ? rsTyp.value("IDWarengruppe") : Value();
        if (FeDiFunktionen::OhneWert(gruppe)) return true;
        Recordset rs;
        TryStep::run([&] {
            if (const auto t = stamm_->tableName("G_Warengruppen"))
                rs = stamm_->query("SELECT * FROM " + quoteName(*t) + " WHERE ID = ?", {gruppe});
        });
        if (!rs.isOpen() || rs.eof() || !rs.hasField("EinkaufsRabattProzent")) {
            ui_.Nachricht(tr("Die Warengruppe '") + gruppe.toText() + tr("' des Fenstertyps '") + typname(rsTyp) +
                          tr("' fehlt in der Tabelle 'G_Warengruppen'. Der Einkaufspreis ist gleich dem Verkaufspreis."));
            return true;
        }
        const Value rabatt = rs.value("EinkaufsRabattProzent");
        const auto b = Katalogwerte::Lesen(Katalogwerte::Art::Rabatt, rabatt);
        if (b.ok() || b.art == Datenbankzahl::Art::Leer) return true;
        return nein(Tabellenmeldung::UngueltigerWert("G_Warengruppen", gruppe.toText(), "EinkaufsRabattProzent", rabatt.toText(),
                                                     Datenbankzahl::Grund(b.art)) +
                    tr(" Das Fenster wird nicht eingefügt."));
    }
    // The type table's own spelling of a column, for the message.
    static std::string feldname(const Recordset& rsTyp, const std::string& name)
    {
        for (int i = 0; i < rsTyp.fieldCount(); ++i)
            if (platform::db::sameName(rsTyp.fieldName(i), name)) return rsTyp.fieldName(i);
        return name;
    }
    std::string typwertText(const Recordset& rsTyp, const std::string& spalte, const std::string& wert,
                            const std::string& mangel)
    {
        const std::string zeile = rsTyp.hasField("ID") ? rsTyp.value("ID").toText() : typname(rsTyp);
        return Tabellenmeldung::UngueltigerWert(T::AktuelleTypentabelle, zeile, spalte, wert, mangel) +
               tr(" Das Fenster wird nicht eingefügt.");
    }

    PositionsOberflaeche& ui_;
    std::shared_ptr<Connection> auftrag_;
    std::shared_ptr<Connection> stamm_;
};

// "01" for the first position, then the numeric maximum of the offer's numbers plus 1 with at
// least two digits ("10", "100").
std::string naechstePositionsnummer(Connection& con, const std::string& tabelle)
{
    const Value max = con.queryValue("SELECT MAX(CAST(Positionsnummer AS INTEGER)) FROM " + quoteName(tabelle));
    const std::string n = std::to_string((max.isNumber() ? max.toInt() : 0) + 1);
    return n.size() == 1 ? "0" + n : n;
}

class Positionszeile {
public:
    Positionszeile(Connection& con, std::string tabelle) : con_(con), tabelle_(std::move(tabelle))
    {
        for (const auto& s : con_.columnNames(tabelle_)) spalten_.insert(klein(s));
    }

    // Columns the offer's table lacks are left out.
    void Setzen(const std::string& spalte, Value wert)
    {
        if (spalten_.count(klein(spalte))) werte_.emplace_back(spalte, std::move(wert));
    }
    std::int32_t Anfuegen()
    {
        std::string spalten, fragen;
        std::vector<Value> werte;
        for (auto& [spalte, wert] : werte_) {
            spalten += (spalten.empty() ? "" : ", ") + quoteName(spalte);
            fragen += fragen.empty() ? "?" : ", ?";
            werte.push_back(wert);
        }
        con_.execute("INSERT INTO " + quoteName(tabelle_) + " (" + spalten + ") VALUES (" + fragen + ")", werte);
        return static_cast<std::int32_t>(con_.lastInsertId());
    }

private:
    static std::string klein(std::string s)
    {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    }

    Connection& con_;
    std::string tabelle_;
    std::unordered_set<std::string> spalten_; // in small letters: the database ignores the case
    std::vector<std::pair<std::string, Value>> werte_;
};

Value lesen(const std::function<Value()>& wie)
{
    Value wert;
    TryStep::run([&] { wert = wie(); });
    return wert;
}

// The position's row; the caller's transaction is open.
std::int32_t positionAnfuegen(Connection& auftrag, const Recordset& rsTyp, const CFassadenelement& element,
                              const PositionsOberflaeche& ui, const std::string& nummer)
{
    const std::string tabelle = *auftrag.tableName(A::Positionen());
    const std::string reihe = ui.ComboProfilreihenText();
    // The height as the single-precision larger of the two edge heights, times 1000; both sizes
    // stored to the tenth of a millimetre, as the window builder stores them.
    const float hoehe = std::max(static_cast<float>(element.hoehe_links), static_cast<float>(element.hoehe_rechts));
    Positionszeile z(auftrag, tabelle);
    z.Setzen("IDinTabelle", rsTyp.value("ID"));
    z.Setzen("Aussenmassrahmenbreite", Zahlen::Zehntelmillimeter(element.Breite * 1000.0));
    z.Setzen("Aussenmassrahmenhoehe", Zahlen::Zehntelmillimeter(static_cast<double>(hoehe * 1000.0f)));
    z.Setzen("Anzahl", 1);
    z.Setzen("Stammdatenbankname", Stringoperationen::DateinameAusPfad(stammPfad()));
    z.Setzen("Tabellenname", T::AktuelleTypentabelle);
    z.Setzen("ProfilsystemID", lesen([&] {
                 return FeDiFunktionen::GetDBWert(stammPfad(), "G_Profilsysteme", "Systembezeichnung", reihe, "ID");
             }));
    z.Setzen("Profilsystem", reihe);
    z.Setzen("Materialklassentabelle", T::AktuelleMaterialklassentabelle);
    z.Setzen("Hersteller", ui.ComboHerstellerText());
    z.Setzen("Positionsnummer", nummer);
    z.Setzen("Kundenpositionsnummer", nummer);
    for (const char* spalte : {"Arr_X", "Arr_Y", "Arr_Z", "Arr_WX", "Arr_WY", "Arr_WZ", "Arr_ID"}) z.Setzen(spalte, 0);
    z.Setzen("Bestellen", "ja");
    for (const char* spalte : kTypspalten)
        if (rsTyp.hasField(spalte)) z.Setzen(spalte, rsTyp.value(spalte));
    z.Setzen("Bestellstatus", 0);
    if (rsTyp.hasField("IDWarengruppe") && !FeDiFunktionen::OhneWert(rsTyp.value("IDWarengruppe")))
        z.Setzen("EinkaufsRabattProzent", lesen([&] {
                     return FeDiFunktionen::GetDBWert(stammPfad(), "G_Warengruppen", "ID",
                                                      rsTyp.value("IDWarengruppe").toText(), "EinkaufsRabattProzent");
                 }));
    z.Setzen("VorgangsID", T::IDAngebot);
    return z.Anfuegen();
}

// The type's division and contour rows under the position's name. Rows left with that name by a
// removed position of an offer copy go first, so the window reads the new type's rows.
void positionszeilenKopieren(Connection& auftrag, const Recordset& rsTyp, std::int32_t positionsId)
{
    auto stamm = FeDiFunktionen::Verbindung(stammPfad());
    const std::string name = A::Positionsname(positionsId);
    for (const auto& [tabelle, spalte, was] : kPositionszeilen) {
        (void)was;
        const std::string ziel = quoteName(*auftrag.tableName(tabelle));
        auftrag.execute("DELETE FROM " + ziel + " WHERE Bezeichnung = ?", {Value(name)});
        const std::int32_t neu = FeDiFunktionen::DatensatzUebertragen(
            *stamm, tabelle, static_cast<std::int32_t>(rsTyp.value(spalte).toInt()), auftrag, tabelle);
        auftrag.execute("UPDATE " + ziel + " SET Bezeichnung = ? WHERE ID = ?", {Value(name), Value(neu)});
    }
}

std::int32_t aktuellePosition(const Positionsbearbeitung& pb)
{
    return static_cast<std::int32_t>(pb.GridPositionen.Zahl(pb.GridPositionen.Row(), "ID").value_or(0));
}

void fensterBauen(Positionsbearbeitung& pb, std::int32_t id)
{
    TryStep::run([&] { FeDiFunktionen::FensterAufbauen(id); },
                 [&](const TalvError& e) { pb.Oberflaeche().Nachricht(e.description); });
}

// The new position's window as the current one, before any package equips it: an accessory's
// field ("1st" is the window's first leaf) and its measures are taken from the window it comes
// with, never from the one built before. What stops this build is told by the build after the
// packages.
void fensterVorDenPaketen(std::int32_t id) { TryStep::run([&] { FeDiFunktionen::FensterAufbauen(id); }); }

} // namespace

std::int32_t Positionsbearbeitung::PositionEintragen(Recordset& rsTyp)
{
    const auto element = ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock();
    if (!element) {
        Oberflaeche().Nachricht(tr("Bitte markieren Sie zuerst das Fassadenelement, in das das Fenster kommt."));
        return 0;
    }
    if (!rsTyp.isOpen() || rsTyp.eof() || rsTyp.bof()) {
        Oberflaeche().Nachricht(tr("Es ist kein Fenstertyp gewählt; das Fenster wird nicht eingefügt."));
        return 0;
    }
    if (!Pruefung(Oberflaeche()).Einfuegbar(rsTyp)) return 0;
    FeDiFunktionen::PreismeldungenFreigeben();

    auto auftrag = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    const std::int32_t alt = element->ID_Position;
    const std::string paket = rsTyp.hasField("ZPalways") ? rsTyp.value("ZPalways").toText() : std::string();
    std::int32_t id = 0;
    std::string grund;
    const bool eingetragen = TryStep::run(
        [&] {
            id = auftrag->writing([&] {
                // A replacing window takes the number after the old one's, as a new one would.
                const std::string nummer = naechstePositionsnummer(*auftrag, *auftrag->tableName(A::Positionen()));
                if (alt != 0) LoescheMarkiertesFassadenelement();
                const std::int32_t neu = positionAnfuegen(*auftrag, rsTyp, *element, Oberflaeche(), nummer);
                positionszeilenKopieren(*auftrag, rsTyp, neu);
                element->ID_Position = neu;
                ListeFuellenFenster(true);
                {
                    const platform::FlaggeSolange hinzufuegen(PositionWirdHinzugefuegt);
                    GridPositionenSelchange();
                }
                fensterVorDenPaketen(neu);
                if (!ohnePaket(paket)) {
                    FeDiFunktionen::ZubehoerpaketEinfuegen(paket);
                    FeDiFunktionen::PositionspreisBerechnen(aktuellePosition(*this));
                }
                return neu;
            });
        },
        [&](const TalvError& e) { grund = e.description; });
    if (!eingetragen) {
        // The transaction left the database as it was: the old window comes back as it stood.
        element->ID_Position = alt;
        TryStep::run([&] { ListeFuellenFenster(false); });
        if (alt != 0) fensterBauen(*this, alt);
        Oberflaeche().Nachricht(tr("Das Fenster konnte nicht eingefügt werden:") + " " + grund);
        return 0;
    }
    ModellUmgebung::Aktuell().Geaendert();
    return id;
}

void Positionsbearbeitung::ListViewTypenDblClick()
{
    if (Katalog.Typen.empty() || !T::Wintergarten || T::Wintergarten->Segmente.Count() == 0) return;
    if (!ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock()) {
        Oberflaeche().Nachricht(tr("Bitte markieren Sie zuerst das Fassadenelement, in das das Fenster kommt."));
        return;
    }
    const int platz = Oberflaeche().GewaehlterTyp();
    if (platz < 1 || platz > static_cast<int>(Katalog.Typen.size()) || platz >= static_cast<int>(T::TypenIDs.size())) {
        Oberflaeche().Nachricht(tr("Bitte wählen Sie zuerst einen Fenstertyp aus der Liste."));
        return;
    }

    Recordset rsTyp;
    std::shared_ptr<Connection> stamm;
    TryStep::run([&] { stamm = FeDiFunktionen::Verbindung(stammPfad()); });
    const auto tabelle = stamm ? stamm->tableName(T::AktuelleTypentabelle) : std::nullopt;
    if (!tabelle || !TryStep::run([&] {
            rsTyp = stamm->query("SELECT * FROM " + quoteName(*tabelle) + " WHERE ID = ? AND Status <> 1",
                                 {Value(T::TypenIDs[static_cast<std::size_t>(platz)])});
        })) {
        Tabellenmeldung::TabelleFehlt(T::AktuelleTypentabelle, stammPfad());
        return;
    }
    if (rsTyp.eof()) {
        Oberflaeche().Nachricht(tr("Der gewählte Fenstertyp ist nicht mehr im Katalog; bitte wählen Sie ihn neu."));
        return;
    }

    const KameraBehalten kamera(*T::Wintergarten);
    const std::int32_t id = PositionEintragen(rsTyp);
    if (id == 0) return;
    // An empty opening gets no package of the offer. The window, current since its insertion,
    // is built again with every accessory of both packages, which measures its glazing bars.
    if (typname(rsTyp) != Funktionen::Leerposition()) FeDiFunktionen::ZubehoerpaketEinfuegen("");
    fensterBauen(*this, id);
    FeDiFunktionen::PositionspreisBerechnen(aktuellePosition(*this));
}
