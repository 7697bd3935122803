// The maintenance of the window type catalogue from the positions tab: editing a type on a
// sample window, copying and deleting types and whole series. The series and types live in the
// chosen manufacturer's database (PfadStammdatenbank), the one the lists show, so every change
// goes there. A database that cannot be written is named before anything is asked, and every
// change runs as one transaction: a failure is reported and leaves the catalogue as it was.
#include "offers/Positionsbearbeitung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Nummernzaehler.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "offers/Tabellenmeldung.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"
#include "platform/common/ErrorText.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

namespace T = TALVDeklarationen;
using platform::db::Connection;
using platform::db::Value;
using platform::db::quoteName;

constexpr const char* kReihen = "G_Profilsysteme";

std::string tr(const char* text) { return Funktionen::Uebersetze(text); }

const std::string& katalogPfad() { return T::PfadStammdatenbank; }

// A failure the user has been told about already; it only undoes the change.
struct Gemeldet {};

// The templates' own series: the name begins with exactly these eight letters.
bool geschuetzt(const std::string& reihe) { return reihe.rfind("Vorlagen", 0) == 0; }

bool gleicherName(const std::string& a, const std::string& b)
{
    return Stringoperationen::GrossBuchstaben(a) == Stringoperationen::GrossBuchstaben(b);
}

// The chosen type: its place (from 1) in the list and its key; place 0 when the list is empty or
// nothing is chosen.
struct Gewaehlt {
    std::size_t platz = 0;
    std::int32_t id = 0;
};

Gewaehlt gewaehlterTyp(const Positionsbearbeitung& p)
{
    const int i = p.Oberflaeche().GewaehlterTyp();
    if (i < 1 || i > int(p.Katalog.Typen.size()) || std::size_t(i) >= T::TypenIDs.size()) return {};
    return {std::size_t(i), T::TypenIDs[std::size_t(i)]};
}

// The catalogue's database when it can be changed; otherwise the user is told why not.
std::shared_ptr<Connection> beschreibbar(PositionsOberflaeche& o)
{
    try {
        auto con = FeDiFunktionen::Verbindung(katalogPfad());
        if (!con->isReadOnly()) return con;
        o.Nachricht(tr("Die Datenbank '") + katalogPfad() +
                    tr("' ist schreibgeschützt. Der Fenstertypenkatalog wurde nicht verändert."));
    } catch (const std::exception& e) {
        o.Nachricht(platform::exceptionText(e));
    }
    return nullptr;
}

// Runs the change as one transaction of the catalogue's database; a database that cannot be
// written and a failure are reported, and the catalogue stays as it was. True when it went through.
bool katalogAendern(PositionsOberflaeche& o, const std::function<void(Connection&)>& arbeit)
{
    const auto con = beschreibbar(o);
    if (!con) return false;
    try {
        con->writing([&] { arbeit(*con); });
        return true;
    } catch (const Gemeldet&) {
    } catch (const std::exception& e) {
        o.Nachricht(platform::exceptionText(e, platform::FileOperation::Write) + tr(" Der Fenstertypenkatalog wurde nicht verändert."));
    }
    return false;
}

// The stored name of a table the data names; a table that is not there is reported and undoes
// the change. Only names found this way reach a statement.
std::string vorhandeneTabelle(Connection& con, const std::string& name)
{
    if (const auto t = con.tableName(name)) return *t;
    Tabellenmeldung::TabelleFehlt(name, con.path());
    throw Gemeldet{};
}

// A type's package table: empty, " " and Null (or no such column) mean none.
std::string paketVon(Connection& con, const std::string& typtabelle, std::int64_t id)
{
    if (!con.column(typtabelle, "ZPalways")) return {};
    const Value wert = con.queryValue("SELECT ZPalways FROM " + quoteName(typtabelle) + " WHERE ID = ?", {Value(id)});
    const std::string text = wert.isText() ? wert.text() : std::string();
    return text == " " ? std::string() : text;
}

// The package table that belongs to one type alone: its own copy, named after its table and ID.
std::string eigenesPaket(const std::string& typtabelle, std::int64_t id)
{
    return "ZP_AUTO_" + typtabelle + "_" + std::to_string(id);
}

// The type `id` of typtabelle, just made as a copy, gets its own copy of its package table.
void paketKopieren(Connection& con, const std::string& typtabelle, std::int64_t id)
{
    const std::string alt = paketVon(con, typtabelle, id);
    if (alt.empty()) return;
    const std::string neu = eigenesPaket(typtabelle, id);
    con.execute("SELECT * INTO " + quoteName(neu) + " FROM " + quoteName(vorhandeneTabelle(con, alt)) + " WHERE 1 = 1");
    con.execute("UPDATE " + quoteName(typtabelle) + " SET ZPalways = ? WHERE ID = ?", {Value(neu), Value(id)});
}

// A type's own package copy goes with the type; a package table that other types name stays.
void paketLoeschen(Connection& con, const std::string& typtabelle, std::int64_t id)
{
    const std::string paket = paketVon(con, typtabelle, id);
    if (paket.empty() || !gleicherName(paket, eigenesPaket(typtabelle, id))) return;
    if (const auto t = con.tableName(paket)) con.execute("DROP TABLE " + quoteName(*t));
}

std::vector<std::int64_t> typIds(Connection& con, const std::string& typtabelle)
{
    std::vector<std::int64_t> ids;
    for (auto rs = con.query("SELECT ID FROM " + quoteName(typtabelle) + " ORDER BY ID"); !rs.eof(); rs.moveNext())
        ids.push_back(rs.value(0).toInt());
    return ids;
}

std::int64_t reihenMitTabelle(Connection& con, const std::string& typtabelle)
{
    return con.queryValue("SELECT count(*) FROM " + quoteName(kReihen) + " WHERE Fenstertypentabelle = ? COLLATE NOCASE",
                          {Value(typtabelle)})
        .toInt();
}

// Whether a copied series may take number n: no table, no package copy and no series carries
// the name of its type table (the counter may lag behind an older database).
bool reihennummerFrei(Connection& con, const std::vector<std::string>& tabellen, std::int32_t n)
{
    const std::string tabelle = "T_AUTO_" + std::to_string(n);
    const std::string pakete = "ZP_AUTO_" + tabelle + "_";
    const bool belegt = std::any_of(tabellen.begin(), tabellen.end(), [&](const std::string& t) {
        return Angebotstabellen::GehoertZu(t, tabelle) || Angebotstabellen::GehoertZu(t, pakete);
    });
    return !belegt && reihenMitTabelle(con, tabelle) == 0;
}

// The series name as asked for, or with " (2)", " (3)" … when a series has that name already.
std::string eindeutigerReihenname(Connection& con, const std::string& name)
{
    const auto vergeben = [&](const std::string& n) {
        return con.queryValue("SELECT count(*) FROM " + quoteName(kReihen) + " WHERE Systembezeichnung = ? COLLATE NOCASE",
                              {Value(n)})
                   .toInt() > 0;
    };
    std::string kandidat = name;
    for (int i = 2; vergeben(kandidat); ++i) kandidat = name + " (" + std::to_string(i) + ")";
    return kandidat;
}

std::string ohneRand(const std::string& text)
{
    const auto a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(" \t") - a + 1);
}

void reiheKopieren(Connection& con, const std::string& name, std::int32_t n)
{
    const std::string quelle = vorhandeneTabelle(con, T::AktuelleTypentabelle);
    const std::string tabelle = "T_AUTO_" + std::to_string(n);
    con.execute("INSERT INTO " + quoteName(kReihen) +
                    " (Systembezeichnung, MaterialKlassenTabelle, Fenstertypentabelle, Status) VALUES (?, ?, ?, 0)",
                {Value(eindeutigerReihenname(con, name)), Value("MK_MaterialklassenFREI"), Value(tabelle)});
    // Every type, withdrawn ones too, keeps its ID; each gets its own copy of its package table.
    con.execute("SELECT * INTO " + quoteName(tabelle) + " FROM " + quoteName(quelle));
    for (const auto id : typIds(con, tabelle)) paketKopieren(con, tabelle, id);
}

// The series row goes; its type table and the types' own package copies go with it unless
// another series names the same type table.
void reiheLoeschen(Connection& con, const std::string& name)
{
    const std::string tabelle = vorhandeneTabelle(con, T::AktuelleTypentabelle);
    const Value id = con.queryValue("SELECT ID FROM " + quoteName(kReihen) +
                                        " WHERE Systembezeichnung = ? AND Fenstertypentabelle = ? COLLATE NOCASE ORDER BY ID",
                                    {Value(name), Value(T::AktuelleTypentabelle)});
    if (id.isEmpty() || id.isNull())
        throw TalvError(TalvErrorNr::Datenbank, tr("Die Profilreihe '") + name + tr("' ist nicht mehr vorhanden."),
                        "Command46Click");
    con.execute("DELETE FROM " + quoteName(kReihen) + " WHERE ID = ?", {id});
    if (reihenMitTabelle(con, tabelle) > 0) return;
    for (const auto typ : typIds(con, tabelle)) paketLoeschen(con, tabelle, typ);
    con.execute("DROP TABLE " + quoteName(tabelle));
}

// After a series was copied or deleted: the lists anew, the first series chosen.
void reihenNeuWaehlen(Positionsbearbeitung& p)
{
    auto& k = p.Katalog;
    k.ProfilreihenFuellen(katalogPfad());
    if (k.Profilreihen.empty())
        k.Typen.clear();
    else
        k.ProfilreiheWaehlen(k.Profilreihen.front());
    p.Oberflaeche().KatalogAnzeigen();
    if (!k.Profilreihen.empty()) p.Oberflaeche().ProfilreiheAnzeigen(k.Profilreihen.front());
}

void typenNeu(Positionsbearbeitung& p)
{
    p.Katalog.TypenFuellen();
    p.Oberflaeche().KatalogAnzeigen();
}

// --- the edit sample --------------------------------------------------------------------------


struct Typwerte {
    std::string Preistabelle, Aufschlagprozent, BezeichnungZ1;
    std::int64_t InitBreite = 0, InitHoehe = 0;
};

Typwerte typLesen(std::int32_t id)
{
    Typwerte t;
    const auto lesen = [&](const char* spalte) {
        Value v;
        TryStep::run([&] { v = FeDiFunktionen::GetDBWert(katalogPfad(), T::AktuelleTypentabelle, "ID", std::to_string(id), spalte); });
        return v;
    };
    t.Preistabelle = lesen("Preistabelle").toText();
    t.Aufschlagprozent = lesen("Aufschlagprozent").toText();
    t.BezeichnungZ1 = lesen("BezeichnungZ1").toText();
    t.InitBreite = lesen("InitBreite").toInt();
    t.InitHoehe = lesen("InitHoehe").toInt();
    return t;
}

std::string preistabellenName(const std::string& tabname)
{
    std::string name;
    TryStep::run([&] {
        auto con = FeDiFunktionen::Verbindung(katalogPfad());
        if (!con->hasTable("G_Preistabellen")) return;
        name = con->queryValue("SELECT Name FROM G_Preistabellen WHERE tabName = ? COLLATE NOCASE ORDER BY ID", {Value(tabname)})
                   .toText();
    });
    return name;
}

bool liegtIn(const std::shared_ptr<CFassadenelement>& element, const CSegment& segment)
{
    return element && element->Fassade && SegmentHandle::Ist(element->Fassade->Segment, &segment);
}

// The temporary segment that carries the sample window: "Abschluss rechts" on the right end,
// 2 m deep and high, larger where the type starts larger. Only this segment is ever removed
// again: when the chain's right end is closed nothing is added, and nothing is removed.
class Probesegment {
public:
    Probesegment(Positionsbearbeitung& p, CWintergarten& wg, const Typwerte& typ) : p_(p), wg_(wg)
    {
        const std::int32_t vorher = wg.Segmente.Count();
        wg.SegmentHinzufuegen("rechts", "Abschluss rechts", 0, 0, "", 0);
        if (wg.Segmente.Count() != vorher + 1) return;
        const auto s = wg.Segmente.Item(wg.Segmente.Count());
        if (!SegmentHandle::Ist(wg.RechtsAussen, s.get())) return;
        segment_ = s;
        s->Wandhoehe = s->Fronthoehe = s->Tiefe = 2;
        if (typ.InitBreite > 2000) s->Tiefe = double(typ.InitBreite) / 1000;
        if (typ.InitHoehe > 2000) s->Wandhoehe = s->Fronthoehe = double(typ.InitHoehe) / 1000;
        s->Aktualisieren();
    }
    ~Probesegment() { TryStep::run([this] { entfernen(); }); }
    Probesegment(const Probesegment&) = delete;
    Probesegment& operator=(const Probesegment&) = delete;

    bool steht() const { return !segment_.expired(); }

    // Marks the sample's first element; false when the marking cannot reach it.
    bool markieren()
    {
        const auto s = segment_.lock();
        if (!s) return false;
        p_.MarkiereFassadenelement(30, wg_.Segmente.Count());
        return liegtIn(ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock(), *s);
    }

private:
    void entfernen()
    {
        const auto s = segment_.lock();
        if (!s) return;
        auto& u = ModellUmgebung::Aktuell();
        if (liegtIn(u.MarkiertesFassadenelement.lock(), *s)) {
            p_.Command6Click(); // the sample window's position and its rows
            p_.Command1Click(); // the marking rests on the element before the sample
        }
        const auto markiert = u.MarkiertesFassadenelement;
        const std::int32_t idMarkiert = u.ID_MarkiertesFassadenelement;
        if (SegmentHandle::Ist(wg_.RechtsAussen, s.get())) wg_.SegmentLoeschen("rechts");
        wg_.LoescheMarkierung();
        u.MarkiertesFassadenelement = markiert;
        u.ID_MarkiertesFassadenelement = idMarkiert;
    }

    Positionsbearbeitung& p_;
    CWintergarten& wg_;
    SegmentRef segment_;
};

class AnsichtVersteckt {
public:
    explicit AnsichtVersteckt(PositionsOberflaeche& o) : o_(o) { o_.Ansicht3DZeigen(false); }
    ~AnsichtVersteckt() { o_.Ansicht3DZeigen(true); }
    AnsichtVersteckt(const AnsichtVersteckt&) = delete;
    AnsichtVersteckt& operator=(const AnsichtVersteckt&) = delete;

private:
    PositionsOberflaeche& o_;
};

// Inserts the chosen type into the marked sample element with its front view drawn.
bool probefensterEinsetzen(Positionsbearbeitung& p)
{
    const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen, true);
    const platform::FlaggeSolange typbild(T::TypbildZeichnen, false);
    T::FensterAufgebaut = false;
    p.ListViewTypenDblClick();
    return T::FensterAufgebaut;
}

// The type's row in the catalogue; a row gone meanwhile is reported and undoes the change.
void typMussDaSein(PositionsOberflaeche& o, Connection& con, const std::string& tabelle, std::int32_t id)
{
    if (con.queryValue("SELECT count(*) FROM " + quoteName(tabelle) + " WHERE ID = ?", {Value(id)}).toInt() > 0) return;
    o.Nachricht(tr("Der Fenstertyp ist nicht mehr vorhanden."));
    throw Gemeldet{};
}

// Draws the sample as a type picture (1500 twips, no field labels) into box.
void typbildZeichnen(Positionsbearbeitung& p, Bildflaeche& box)
{
    const FeDiFunktionen::FensterVorschaubilder alt = FeDiFunktionen::Vorschaubilder();
    FeDiFunktionen::Vorschaubilder() = {&box, nullptr};
    const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen, false);
    const platform::FlaggeSolange typbild(T::TypbildZeichnen, true);
    TryStep::run([&] { p.ListViewTypenDblClick(); });
    FeDiFunktionen::Vorschaubilder() = alt;
}

// The type picture as the next free "AutoPic<n>.bmp" of the picture folder; the counter is saved
// the moment a number is used, so a crash afterwards cannot hand the number out again and a later
// picture never overwrites another type's. The file name, without the folder.
std::string typbildSpeichern(const Fenstertypeingabe& e)
{
    const auto datei = [](std::int32_t n) { return "AutoPic" + std::to_string(n) + ".bmp"; };
    const std::int32_t n = Nummernzaehler::ErsteFreieNummer(
        Nummernzaehler::DynHolzCounter(), [&](std::int32_t k) { return !std::filesystem::exists(T::PicPfad + datei(k)); },
        [&](std::int32_t k) {
            if (!e.TypbildSpeichern(T::PicPfad + datei(k)))
                throw TalvError(TalvErrorNr::Allgemein, tr("Das Bild '") + T::PicPfad + datei(k) + tr("' kann nicht geschrieben werden."),
                                "typbildSpeichern");
        });
    return datei(n);
}

// The editor's "OK": a surcharge from -100 to 1000 %, a name that is not empty, the price table
// chosen by its shown name, the name for the list and the print, and a new type picture.
bool typSchreiben(Positionsbearbeitung& p, std::int32_t id, const Fenstertypeingabe& e)
{
    auto& o = p.Oberflaeche();
    std::string aufschlag = Stringoperationen::EingabePruefen(e.Aufschlag, -100, 1000);
    if (aufschlag.empty()) aufschlag = "0"; // an empty box is no surcharge
    if (aufschlag == "x") {
        o.Nachricht(tr("Ungültiger Wert"));
        return false;
    }
    if (e.Bezeichnung.find_first_not_of(" \t") == std::string::npos) {
        o.Nachricht(tr("Bitte geben Sie eine Bezeichnung ein."));
        return false;
    }
    const bool mitBild = e.Typbild && e.TypbildSpeichern;
    if (mitBild) typbildZeichnen(p, *e.Typbild);
    return katalogAendern(o, [&](Connection& con) {
        const std::string tabelle = vorhandeneTabelle(con, T::AktuelleTypentabelle);
        typMussDaSein(o, con, tabelle, id);
        const std::string schluessel = std::to_string(id);
        const auto setzen = [&](const char* spalte, const std::string& wert) {
            FeDiFunktionen::SetDBWert(katalogPfad(), tabelle, "ID", schluessel, spalte, Value(wert));
        };
        setzen("Aufschlagprozent", aufschlag);
        if (con.hasTable("G_Preistabellen")) {
            const Value tabname =
                con.queryValue("SELECT tabName FROM G_Preistabellen WHERE Name = ? ORDER BY ID", {Value(e.Preistabelle)});
            if (tabname.isText()) setzen("Preistabelle", tabname.text());
        }
        setzen("BezeichnungZ1", e.Bezeichnung);
        setzen("BezeichnungPrint", e.Bezeichnung);
        if (mitBild) setzen("Bitmap", typbildSpeichern(e));
    });
}

// --- sash assignment ---------------------------------------------------------------------------

// Where the sash kinds and divisions live: the catalogue's database, from which the window
// builder reads them too.
Connection& unterbau() { return *FeDiFunktionen::Verbindung(katalogPfad()); }

std::vector<std::string> fluegelarten()
{
    std::vector<std::string> namen;
    TryStep::run([&] {
        auto& con = unterbau();
        if (!con.hasTable("G_Fluegelarten")) return;
        for (auto rs = con.query("SELECT Bezeichnung FROM G_Fluegelarten ORDER BY ID"); !rs.eof(); rs.moveNext())
            namen.push_back(rs.value(0).toText());
    });
    return namen;
}

// The addresses of the sample's undivided fields, in the window's order.
std::vector<std::string> ungeteilteFelder()
{
    std::vector<std::string> orte;
    for (const auto& feld : AktuellesFenster().Felder)
        if (!feld->HatChilds) orte.push_back(feld->Ort);
    return orte;
}

std::string fluegelartVon(const std::string& ort)
{
    std::string name;
    for (const auto& feld : AktuellesFenster().Felder)
        if (feld->Ort == ort)
            TryStep::run([&] {
                name = unterbau()
                           .queryValue("SELECT Bezeichnung FROM G_Fluegelarten WHERE ID = ?", {Value(feld->Fluegelart)})
                           .toText();
            });
    return name;
}

// One "Zuweisen": the type's division copied, the copy pointed to and changed in the one field.
// alteId keeps the division the type had before the first assignment of the opening.
bool fluegelZuweisen(Positionsbearbeitung& p, std::int32_t id, const std::string& ort, const std::string& art,
                     std::int32_t& alteId)
{
    auto& o = p.Oberflaeche();
    std::int32_t vorher = 0;
    const bool gut = katalogAendern(o, [&](Connection& con) {
        const std::string tabelle = vorhandeneTabelle(con, T::AktuelleTypentabelle);
        typMussDaSein(o, con, tabelle, id);
        auto& u = unterbau();
        const std::string teilungen = vorhandeneTabelle(u, "G_Fluegelaufteilungen");
        const auto spalte = u.column(teilungen, "Fluegel" + ort);
        if (ort.empty() || !spalte) {
            o.Nachricht(tr("Das Feld '") + ort + tr("' kann keinen Flügel erhalten."));
            throw Gemeldet{};
        }
        const Value artId = u.queryValue("SELECT ID FROM G_Fluegelarten WHERE Bezeichnung = ? ORDER BY ID", {Value(art)});
        vorher = std::int32_t(
            con.queryValue("SELECT FluegelaufteilungID FROM " + quoteName(tabelle) + " WHERE ID = ?", {Value(id)}).toInt());
        u.writing([&] {
            std::string spalten;
            for (const auto& c : u.columnNames(teilungen))
                if (!gleicherName(c, "ID")) spalten += (spalten.empty() ? "" : ", ") + quoteName(c);
            u.execute("INSERT INTO " + quoteName(teilungen) + " (" + spalten + ") SELECT " + spalten + " FROM " +
                          quoteName(teilungen) + " WHERE ID = ?",
                      {Value(vorher)});
            const std::int64_t neu = u.lastInsertId();
            u.execute("UPDATE " + quoteName(teilungen) + " SET " + quoteName(spalte->name) + " = ? WHERE ID = ?",
                      {Value(artId.isNumber() ? artId.toInt() : 0), Value(neu)});
            con.execute("UPDATE " + quoteName(tabelle) + " SET FluegelaufteilungID = ? WHERE ID = ?", {Value(neu), Value(id)});
        });
    });
    if (!gut) return false;
    if (alteId == 0) alteId = vorher;
    probefensterEinsetzen(p);
    return true;
}

// "Abbrechen" and the close box: the type points to the division it had when the editor opened;
// the copies made meanwhile stay.
void fluegelZuruecknehmen(PositionsOberflaeche& o, std::int32_t id, std::int32_t alteId)
{
    if (alteId == 0) return;
    katalogAendern(o, [&](Connection& con) {
        const std::string tabelle = vorhandeneTabelle(con, T::AktuelleTypentabelle);
        con.execute("UPDATE " + quoteName(tabelle) + " SET FluegelaufteilungID = ? WHERE ID = ?", {Value(alteId), Value(id)});
    });
}

void typBearbeiten(Positionsbearbeitung& p, std::int32_t id, const Typwerte& typ)
{
    auto& o = p.Oberflaeche();
    std::int32_t alteId = 0;
    Fenstertypeingabe e;
    e.Preistabelle = preistabellenName(typ.Preistabelle);
    e.PreistabelleTabname = typ.Preistabelle;
    e.Aufschlag = typ.Aufschlagprozent;
    e.Bezeichnung = typ.BezeichnungZ1;
    e.Felder = ungeteilteFelder();
    e.Fluegelarten = fluegelarten();
    e.FluegelartVon = fluegelartVon;
    e.Zuweisen = [&](const std::string& ort, const std::string& art) { return fluegelZuweisen(p, id, ort, art, alteId); };
    e.Neuaufbau = [&] { probefensterEinsetzen(p); };
    while (o.FensterBearbeiten(e))
        if (typSchreiben(p, id, e)) {
            typenNeu(p);
            return;
        }
    fluegelZuruecknehmen(o, id, alteId);
}

} // namespace

// "Bearbeiten...": the type's editor on a sample window in a temporary segment. Afterwards the
// segments and window positions are as before.
void Positionsbearbeitung::Command41Click()
{
    auto& o = Oberflaeche();
    const auto [platz, id] = gewaehlterTyp(*this);
    if (platz == 0 || !T::Wintergarten) return o.TypenlisteFokus();
    const Typwerte typ = typLesen(id);
    try {
        const AnsichtVersteckt versteckt(o);
        Probesegment probe(*this, *T::Wintergarten, typ);
        if (probe.steht() && probe.markieren() && probefensterEinsetzen(*this)) typBearbeiten(*this, id, typ);
    } catch (const std::exception& e) {
        // The sample is gone again by now; the model stands as before.
        o.Nachricht(platform::exceptionText(e));
    }
    o.TypenlisteFokus();
}

// "Kopieren...": the chosen type under a new name in its own series.
void Positionsbearbeitung::Command42Click()
{
    auto& o = Oberflaeche();
    const auto [platz, id] = gewaehlterTyp(*this);
    if (platz == 0) return o.TypenlisteFokus();
    const std::string name = o.Eingabe(tr("Name für neuen Fenstertyp"), tr("Geben Sie eine Bezeichnung ein"),
                                       Katalog.Typen[platz - 1].BezeichnungZ1);
    if (name.empty()) return;
    katalogAendern(o, [&](Connection& con) {
        const std::string tabelle = vorhandeneTabelle(con, T::AktuelleTypentabelle);
        auto rs = con.query("SELECT * FROM " + quoteName(tabelle) + " WHERE 0 = 1");
        const std::int64_t neu = FeDiFunktionen::DatensatzKopieren(rs, katalogPfad(), tabelle, id).toInt();
        rs.close();
        con.execute("UPDATE " + quoteName(tabelle) + " SET BezeichnungZ1 = ?, BezeichnungPrint = ? WHERE ID = ?",
                    {Value(name), Value(name), Value(neu)});
        paketKopieren(con, tabelle, neu);
    });
    typenNeu(*this);
    o.TypenlisteFokus();
}

// "Löschen...": the chosen type, after a question; not in the templates' series.
void Positionsbearbeitung::Command43Click()
{
    auto& o = Oberflaeche();
    if (geschuetzt(o.ComboProfilreihenText())) {
        o.Nachricht(tr("Die Vorlagen dürfen nicht gelöscht werden."));
        return o.TypenlisteFokus();
    }
    const auto [platz, id] = gewaehlterTyp(*this);
    if (platz == 0) return o.TypenlisteFokus();
    if (beschreibbar(o) && o.Frage(tr("Wollen Sie den Fenstertyp wirklich löschen?"))) {
        katalogAendern(o, [&](Connection& con) {
            const std::string tabelle = vorhandeneTabelle(con, T::AktuelleTypentabelle);
            paketLoeschen(con, tabelle, id);
            con.execute("DELETE FROM " + quoteName(tabelle) + " WHERE ID = ?", {Value(id)});
        });
        typenNeu(*this);
    }
    o.TypenlisteFokus();
}

// "Kopieren in...": the chosen type, under its name, into the type table of another series.
void Positionsbearbeitung::Command44Click()
{
    auto& o = Oberflaeche();
    const auto [platz, id] = gewaehlterTyp(*this);
    if (platz == 0) return o.TypenlisteFokus();
    const std::string reihe = o.ProfilreiheFragen(Katalog.Profilreihen, o.ComboProfilreihenText());
    if (reihe.empty()) return;
    katalogAendern(o, [&](Connection& con) {
        const std::string ziel =
            FeDiFunktionen::GetDBWert(katalogPfad(), kReihen, "Systembezeichnung", reihe, "Fenstertypentabelle").toText();
        const std::string quelle = vorhandeneTabelle(con, T::AktuelleTypentabelle);
        const std::string zielTabelle = vorhandeneTabelle(con, ziel);
        if (!Tabellenmeldung::SpaltenPassen(con, quelle, con, zielTabelle)) throw Gemeldet{};
        paketKopieren(con, zielTabelle, FeDiFunktionen::DatensatzUebertragen(con, quelle, id, con, zielTabelle));
    });
    typenNeu(*this);
    o.TypenlisteFokus();
}

// "Kopieren" beside the series list: the chosen series with all its types, as a new series.
void Positionsbearbeitung::Command45Click()
{
    auto& o = Oberflaeche();
    const std::string reihe = o.ComboProfilreihenText();
    if (reihe.empty()) return o.TypenlisteFokus();
    const std::string name = ohneRand(o.Eingabe(tr("Profilreihe kopieren"), tr("Name der neuen Profilreihe?"), reihe));
    if (name.empty()) return o.TypenlisteFokus();
    if (katalogAendern(o, [&](Connection& con) {
            const auto tabellen = con.tableNames();
            Nummernzaehler::ErsteFreieNummer(
                Nummernzaehler::DynHolzCounter(), [&](std::int32_t n) { return reihennummerFrei(con, tabellen, n); },
                [&](std::int32_t n) { reiheKopieren(con, name, n); });
        }))
        reihenNeuWaehlen(*this);
    o.TypenlisteFokus();
}

// "Löschen" beside the series list: the chosen series with its types; never the last one, nor
// the templates' series.
void Positionsbearbeitung::Command46Click()
{
    auto& o = Oberflaeche();
    const std::string reihe = o.ComboProfilreihenText();
    if (reihe.empty()) return o.TypenlisteFokus();
    if (Katalog.Profilreihen.size() == 1) {
        o.Nachricht(tr("Die letzte Profilreihe darf nicht gelöscht werden."));
    } else if (geschuetzt(reihe)) {
        o.Nachricht(tr("Die Vorlagen dürfen nicht gelöscht werden."));
    } else if (beschreibbar(o) && o.Frage(tr("Wollen Sie die Profilreihe wirklich löschen?"))) {
        if (katalogAendern(o, [&](Connection& con) { reiheLoeschen(con, reihe); })) reihenNeuWaehlen(*this);
    }
    o.TypenlisteFokus();
}
