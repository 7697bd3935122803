// The window builder: one road from a window position to the current window unit. Everything
// the build reads from outside (marked element, position row, substructure database, outline)
// is read and checked before the first change, so that bad input leaves the element, its 3D
// objects and the position row as they were.
#include "core/Angebotstabellen.h"
#include "core/Datenbankzahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "geometry/MathModule.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "scene/ColEinzelteil.h"
#include "scene/FunktionenKameraEinpassen.h"
#include "scene/SzenenZustand.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"
#include "windows/FensterUmgebung.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace FeDiFunktionen {

namespace {

namespace T = TALVDeklarationen;
using platform::db::Connection;
using platform::db::Recordset;
using platform::db::Value;

constexpr const char* Quelle = "FeDiFunktionen.FensterAufbauen";
// A window narrower or lower than this (metres) is not built.
constexpr double MinLochbreite = 0.4;
constexpr double MinLochhoehe = 0.5;
// The unit's display key that exchanges the inner and outer textures of frames and bars.
constexpr std::int32_t TexturenGetauscht = 20000;

[[noreturn]] void ablehnen(const std::string& text) { throw TalvError(TalvErrorNr::Allgemein, text, Quelle); }

std::string zitiert(const std::string& name) { return platform::db::quoteName(name); }

// The position row as the build uses it: the window type's record the position carries.
struct Positionszeile {
    std::string Stammdatenbankname;
    std::int32_t Feldaufteilungid = 0;
    std::int32_t Fluegelaufteilungid = 0;
    std::string Sonderformen;
    std::string BezeichnungZ1;
    std::int32_t Visualisierungsschluessel = 0;
    double MinBreite = 0, MaxBreite = 0, MinHoehe = 0, MaxHoehe = 0;
};

class Zeilenleser {
public:
    Zeilenleser(const Recordset& rs, std::string tabelle, std::int32_t id)
        : rs_(rs), tabelle_(std::move(tabelle)), id_(id) {}

    // A column the build reads or writes.
    void verlangt(const std::string& spalte) const
    {
        if (!rs_.hasField(spalte))
            ablehnen("In der Tabelle „" + tabelle_ + "“ fehlt die Spalte „" + spalte + "“.");
    }
    // A value the build cannot go on without.
    Value pflicht(const std::string& spalte) const
    {
        verlangt(spalte);
        Value v = rs_.value(spalte);
        if (OhneWert(v)) ablehnen("Die Position " + std::to_string(id_) + " hat keinen Wert in „" + spalte + "“.");
        return v;
    }
    // A column of the builder's list, with its value as the list says.
    void pruefen(const Bauspalte& s) const
    {
        verlangt(s.name);
        if (s.art == Bauwert::Spalte) return;
        const Value v = pflicht(s.name);
        if (const std::string mangel = BauwertMangel(s.art, v); !mangel.empty())
            ablehnen("Der Wert „" + v.toText() + "“ in „" + s.name + "“ der Position " + std::to_string(id_) + " " + mangel + ".");
    }
    double zahl(const std::string& spalte) const { return gelesen(spalte, Datenbankzahl::Lesen(pflicht(spalte))); }
    std::int32_t ganzzahl(const std::string& spalte) const
    {
        return static_cast<std::int32_t>(gelesen(spalte, Datenbankzahl::GanzLesen(pflicht(spalte))));
    }
    // A read that leaves the member at its initial value when the column or its value is missing.
    template <class Ziel, class Umwandlung>
    void geschuetzt(const std::string& spalte, Ziel& ziel, Umwandlung umwandeln) const
    {
        TryStep::run([&] {
            const Value v = rs_.value(spalte);
            if (!OhneWert(v)) ziel = umwandeln(v);
        });
    }

private:
    double gelesen(const std::string& spalte, const Datenbankzahl::Befund& b) const
    {
        if (!b.ok())
            ablehnen("Der Wert „" + rs_.value(spalte).toText() + "“ in „" + spalte + "“ der Position " +
                     std::to_string(id_) + " " + Datenbankzahl::Grund(b.art) + ".");
        return b.zahl;
    }

    const Recordset& rs_;
    std::string tabelle_;
    std::int32_t id_;
};

} // namespace

const std::vector<Bauspalte>& PositionsspaltenDesFensterbaus()
{
    static const std::vector<Bauspalte> spalten = {
        {"Stammdatenbankname", Bauwert::Text},  {"Feldaufteilungid", Bauwert::Ganzzahl},
        {"Fluegelaufteilungid", Bauwert::Ganzzahl}, {"MinBreite", Bauwert::Zahl},
        {"MaxBreite", Bauwert::Zahl},           {"MinHoehe", Bauwert::Zahl},
        {"MaxHoehe", Bauwert::Zahl},            {"AussenmassRahmenBreite", Bauwert::Spalte},
        {"AussenmassRahmenHoehe", Bauwert::Spalte}};
    return spalten;
}

std::string BauwertMangel(Bauwert art, const Value& wert)
{
    if (art == Bauwert::Spalte) return {};
    if (OhneWert(wert)) return Datenbankzahl::Grund(Datenbankzahl::Art::Leer);
    if (art == Bauwert::Text) return {};
    return Datenbankzahl::Grund((art == Bauwert::Ganzzahl ? Datenbankzahl::GanzLesen(wert) : Datenbankzahl::Lesen(wert)).art);
}

namespace {

Positionszeile positionLesen(const Recordset& rs, const std::string& tabelle, std::int32_t id)
{
    const Zeilenleser z(rs, tabelle, id);
    for (const auto& s : PositionsspaltenDesFensterbaus()) z.pruefen(s);
    Positionszeile p;
    p.Stammdatenbankname = z.pflicht("Stammdatenbankname").toText();
    p.Feldaufteilungid = z.ganzzahl("Feldaufteilungid");
    p.Fluegelaufteilungid = z.ganzzahl("Fluegelaufteilungid");
    const auto text = [](const Value& v) { return v.toText(); };
    z.geschuetzt("Sonderformen", p.Sonderformen, text);
    z.geschuetzt("BezeichnungZ1", p.BezeichnungZ1, text);
    z.geschuetzt("Visualisierungsschluessel", p.Visualisierungsschluessel,
                 [](const Value& v) { return Datenbankzahl::Ganzzahl(v).value_or(0); });
    p.MinBreite = z.zahl("MinBreite");
    p.MaxBreite = z.zahl("MaxBreite");
    p.MinHoehe = z.zahl("MinHoehe");
    p.MaxHoehe = z.zahl("MaxHoehe");
    return p;
}

// The substructure database lies in the data folder: its name names a file there and nothing else.
std::string stammdatenbankPfad(const std::string& name, std::int32_t id)
{
    if (name.find("..") != std::string::npos || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find(':') != std::string::npos)
        ablehnen("Der Name der Stammdatenbank „" + name + "“ der Position " + std::to_string(id) +
                 " ist ungültig: er darf nur eine Datei im Datenordner nennen.");
    return T::DatenPfad + name;
}

std::shared_ptr<Connection> stammdatenbankOeffnen(const std::string& pfad, std::int32_t id)
{
    try {
        return Verbindung(pfad);
    } catch (const TalvError& e) {
        ablehnen("Die Stammdatenbank „" + pfad + "“ der Position " + std::to_string(id) +
                 " kann nicht geöffnet werden (" + e.description + ").");
    }
}

// The unit's outline in the window plane, from the element's outline, and the height of its
// first point.
struct Umriss {
    std::shared_ptr<ColPunkt> Poly = std::make_shared<ColPunkt>();
    double y1 = 0;
    double Lochhoehe = 0;
};

Umriss umrissBilden(const CFassadenelement& e)
{
    const ColPunkt& punkte = e.Polypunkte;
    if (punkte.Count() < 3) ablehnen("Der Umriss des Fassadenelements hat weniger als drei Punkte.");
    bool bodenpunkt = false;
    for (const auto& p : punkte) {
        if (!std::isfinite(p->X) || !std::isfinite(p->Y) || !std::isfinite(p->Z))
            ablehnen("Der Umriss des Fassadenelements enthält ungültige Koordinaten.");
        bodenpunkt |= p->Z == 0;
    }
    if (!std::isfinite(e.Breite) || !std::isfinite(e.Niveau))
        ablehnen("Breite oder Niveau des Fassadenelements ist keine gültige Zahl.");
    if (bodenpunkt && e.Niveau > MathModule::GetMaxZ(punkte))
        ablehnen("Das Niveau des Fassadenelements liegt über seiner Oberkante.");

    ColPunkt arbeit;
    for (const auto& p : punkte) arbeit.Add(p->X, p->Y, p->Z);
    // Same start point, travelled the other way round.
    MathModule::PunkteVerschieben(arbeit, -1);
    MathModule::PunkteUmkehren(arbeit);
    // Points on the ground stand on the element's floor level.
    for (const auto& p : arbeit)
        if (p->Z == 0) p->Z = e.Niveau;
    const double x0 = arbeit.Item(1)->X, y0 = arbeit.Item(1)->Y;
    Umriss u;
    for (const auto& p : arbeit) u.Poly->Add(std::hypot(p->X - x0, p->Y - y0), p->Z, 0);
    u.y1 = u.Poly->Item(1)->Y;
    if (MathModule::PolygonFlaecheXY(*u.Poly) > 0) MathModule::PunkteUmkehren(*u.Poly);
    MathModule::DoppeltePunkteEntfernen(*u.Poly);
    PolygonNormieren(*u.Poly, "Norm");
    // The opening's height is that of the outline as built, floor level included.
    double minX, maxX, minY, maxY;
    MathModule::GetMinMaxXY(*u.Poly, minX, maxX, minY, maxY);
    u.Lochhoehe = maxY - minY;
    return u;
}

void teilBuchen(ColEinzelteil& teile, const std::string& art, double laenge)
{
    auto teil = teile.Add();
    teil->Art = art;
    teil->z2 = laenge;
}

// Inner and outer texture of the outer frame, the bars and the sash frames: the facade's, or
// exchanged for a unit whose sashes open outwards.
struct Rahmentexturen {
    std::string Innen, Aussen;
};
Rahmentexturen rahmentexturen(const CWintergarten& wg, std::int32_t visualisierungsschluessel)
{
    Rahmentexturen t{T::TexturPfad + wg.TexturDateinameFassade, T::TexturPfad + wg.TexturDateinameFassadeAussen};
    if (visualisierungsschluessel == TexturenGetauscht) std::swap(t.Innen, t.Aussen);
    return t;
}

void typdatenUebernehmen(CFenster& f, const Positionszeile& p, const CWintergarten& wg, const std::string& stammdb)
{
    f.MoeglicheKonturenTabelle = p.Sonderformen;
    f.BezeichnungZ1 = p.BezeichnungZ1;
    f.Visualisierungsschluessel = p.Visualisierungsschluessel;
    f.MinBreite = p.MinBreite;
    f.maxbreite = p.MaxBreite;
    f.MinHoehe = p.MinHoehe;
    f.maxhoehe = p.MaxHoehe;
    f.IDFeldaufteilung = p.Feldaufteilungid;
    f.Aussenprofil.Breite = wg.Fassaden_Rahmen_b;
    f.Aussenprofil.Tiefe = wg.Fassaden_Rahmen_d;
    f.Pfostenbreite = wg.Fassaden_Pfosten_b;
    f.Pfostentiefe = wg.Fassaden_Pfosten_h;
    f.Riegelbreite = wg.Fassaden_Riegel_b;
    f.Riegeltiefe = wg.Fassaden_Riegel_h;
    f.Falztiefe = wg.Falztiefe;
    f.Ueberschlag = wg.Ueberschlag;
    f.Stammdatenbankname = stammdb;
    const auto texturen = rahmentexturen(wg, f.Visualisierungsschluessel);
    f.Aussenprofil.TexturAussen.Datei = texturen.Aussen;
    f.Aussenprofil.TexturInnen.Datei = texturen.Innen;
}

// ---- leaves, sashes and glass -------------------------------------------------------------------

template <class Stab>
void stabAusstatten(Stab& stab, const Rahmentexturen& texturen, double breite, double tiefe)
{
    stab.TexturInnen.Datei = texturen.Innen;
    stab.TexturAussen.Datei = texturen.Aussen;
    stab.MasseSetzen(breite, tiefe);
}

// The sash catalogue of the substructure database. The leaves read it value by value, as a
// single-value read would, but on one connection and within one read of the file.
class Fluegelkatalog {
public:
    explicit Fluegelkatalog(std::shared_ptr<Connection> con) : pfad_(con->path()), con_(std::move(con)) {}

    Connection& Datenbank() { return *con_; }
    // The column of the row with that ID; Empty when there is no row or the value is Null.
    Value wert(const std::string& tabelle, std::int32_t id, const std::string& spalte)
    {
        const auto t = con_->tableName(tabelle);
        if (!t) ablehnen("Die Tabelle „" + tabelle + "“ fehlt in der Stammdatenbank „" + pfad_ + "“.");
        const auto c = con_->column(*t, spalte);
        if (!c) ablehnen("Die Spalte „" + spalte + "“ fehlt in der Tabelle „" + *t + "“ der Stammdatenbank „" + pfad_ + "“.");
        const Value v = con_->queryValue("SELECT " + zitiert(c->name) + " FROM " + zitiert(*t) + " WHERE ID = ?", {Value(id)});
        return v.isNull() || (v.isText() && v.text() == "Null") ? Value() : v;
    }
    std::string text(std::int32_t fluegelart, const std::string& spalte)
    {
        return Stringoperationen::GrossBuchstaben(wert("G_Fluegelarten", fluegelart, spalte).toText());
    }

private:
    std::string pfad_;
    std::shared_ptr<Connection> con_;
};

void fluegelDatenSetzen(CFeld& feld, const CFenster& f, const CWintergarten& wg, Fluegelkatalog& katalog,
                        std::int32_t fluegelaufteilungId)
{
    const Value art = katalog.wert("G_Fluegelaufteilungen", fluegelaufteilungId, "Fluegel" + feld.Ort);
    const auto b = Datenbankzahl::GanzLesen(art);
    if (!b.ok() && b.art != Datenbankzahl::Art::Leer)
        ablehnen("Die Flügelart „" + art.toText() + "“ des Feldes " + feld.Ort + " " + Datenbankzahl::Grund(b.art) + ".");
    feld.Fluegelart = static_cast<std::int32_t>(b.zahl);
    feld.FluegelRahmenOeffnungsrichtung = katalog.text(feld.Fluegelart, "Oeffnungsrichtung");
    feld.Scharnierposition = katalog.text(feld.Fluegelart, "Scharnierposition");
    feld.Griffposition = katalog.text(feld.Fluegelart, "Griffposition");
    feld.FluegelRahmenBreite = wg.Fassaden_Fluegelrahmen_b;
    feld.FluegelRahmenTiefe = wg.Fassaden_Fluegelrahmen_d;
    const auto texturen = rahmentexturen(wg, f.Visualisierungsschluessel);
    feld.FluegelRahmenTexturInnen.Datei = texturen.Innen;
    feld.FluegelRahmenTexturAussen.Datei = texturen.Aussen;
    feld.GlasTransparenz = wg.GlasTransparenzUnten;
    feld.GlasBrechung = 0;
    feld.GlasTextur = T::TexturPfad + wg.TexturDateinameGlasUnten;
}

bool oeffnet(const CFeld& feld)
{
    const std::string r = Stringoperationen::GrossBuchstaben(feld.FluegelRahmenOeffnungsrichtung);
    return r == "INNEN" || r == "AUSSEN";
}

// The sash around an opening, larger by the overlap; its glass inside the sash frame; its frame
// booked by the length of the frame's centre line.
void fluegelBilden(CFeld& feld, const CWintergarten& wg, double ueberschlag, ColEinzelteil& kosten)
{
    auto aussen = std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*feld.InnenPoly, -ueberschlag, false));
    feld.GlasPoly =
        std::make_shared<ColPunkt>(MathModule::PolygonVersetzen(*aussen, wg.Fassaden_Fluegelrahmen_b, true));
    feld.AussenPoly = aussen;
    ColPunkt mitte = MathModule::PolygonVersetzen(*feld.AussenPoly, wg.Fassaden_Fluegelrahmen_b / 2, false);
    teilBuchen(kosten, "Fluegelrahmen", MathModule::PolygonUmfang(mitte));
}

void blaetterAufbauen(CFenster& f, CFassadenelement& e, const CWintergarten& wg, std::shared_ptr<Connection> stammdb,
                      std::int32_t fluegelaufteilungId, double ueberschlag)
{
    const auto texturen = rahmentexturen(wg, f.Visualisierungsschluessel);
    for (const auto& p : f.Pfosten) stabAusstatten(*p, texturen, wg.Fassaden_Pfosten_b, wg.Fassaden_Pfosten_h);
    for (const auto& r : f.Riegel) stabAusstatten(*r, texturen, wg.Fassaden_Riegel_b, wg.Fassaden_Riegel_h);
    Fluegelkatalog katalog(std::move(stammdb));
    katalog.Datenbank().reading([&] {
        for (const auto& feld : f.Felder)
            if (!feld->HatChilds) fluegelDatenSetzen(*feld, f, wg, katalog, fluegelaufteilungId);
    });
    float glas = 0;
    for (const auto& feld : f.Felder) {
        if (feld->HatChilds) continue;
        feld->InnenPoly = std::make_shared<ColPunkt>(Lichtoeffnung(*feld, f));
        feld->GlasPoly = feld->InnenPoly;
        glas -= MathModule::PolygonFlaecheXY(*feld->InnenPoly);
    }
    e.Glas_m2 = glas;
    for (const auto& feld : f.Felder)
        if (oeffnet(*feld)) fluegelBilden(*feld, wg, ueberschlag, *e.KostenBauteile);
}

// ---- completion -----------------------------------------------------------------------------

void fortschritt()
{
    auto& u = FensterUmgebung::Aktuell();
    if (!u.FortschrittSichtbar()) return;
    u.FortschrittStandSetzen(std::min(u.FortschrittStand() + static_cast<float>(T::FortschrittSchritt),
                                      u.FortschrittMaximum()));
}

void kameraZurueck()
{
    if (Szene().Preview1 && T::Wintergarten) T::Wintergarten->BlickwinkelLaden();
}

bool flaechenlosesFeld(const CFenster& f)
{
    for (const auto& feld : f.Felder)
        if (MathModule::PolygonFlaecheXY(feld->Poly.get()) == 0) return true;
    return false;
}

// What the build has read and checked before it changes anything.
struct Eingabe {
    std::shared_ptr<CFassadenelement> Element;
    std::shared_ptr<Connection> Auftrag;
    Recordset Position;
    Recordset Zubehoer;
    Positionszeile Zeile;
    std::string Stammdatenbank;
    std::shared_ptr<Connection> Stamm;
    Umriss Aussen;
};

std::string tabelleImAuftrag(const Connection& con, const std::string& name)
{
    const auto gespeichert = con.tableName(name);
    if (!gespeichert) ablehnen("Die Tabelle „" + name + "“ fehlt in der Auftragsdatenbank.");
    return *gespeichert;
}

// The position's accessory rows, as the walk applies them.
Recordset zubehoerLesen(Connection& auftrag, std::int32_t positionsId)
{
    const std::string zubehoer = tabelleImAuftrag(auftrag, Angebotstabellen::Zubehoer());
    // The window of an accessory row is named by the position ID as text.
    IndexAufIDfensterAnlegen(auftrag, zubehoer);
    return auftrag.query("SELECT * FROM " + zitiert(zubehoer) + WhereIDfensterGleich(),
                         {Value(std::to_string(positionsId))});
}

void eingabeLesen(Eingabe& ein, std::int32_t positionsId)
{
    if (!T::Wintergarten) ablehnen("Es ist kein Wintergarten geladen.");
    ein.Auftrag = Verbindung(T::PfadAuftragsdaten);
    const std::string positionen = tabelleImAuftrag(*ein.Auftrag, Angebotstabellen::Positionen());
    ein.Position = ein.Auftrag->query("SELECT * FROM " + zitiert(positionen) + " WHERE ID = ?", {Value(positionsId)});
    if (ein.Position.eof())
        ablehnen("Die Position " + std::to_string(positionsId) + " fehlt in der Tabelle „" + positionen + "“.");
    ein.Zubehoer = zubehoerLesen(*ein.Auftrag, positionsId);
    ein.Zeile = positionLesen(ein.Position, positionen, positionsId);
    ein.Stammdatenbank = stammdatenbankPfad(ein.Zeile.Stammdatenbankname, positionsId);
    ein.Stamm = stammdatenbankOeffnen(ein.Stammdatenbank, positionsId);
    ein.Aussen = umrissBilden(*ein.Element);
}

// The opening is built in single precision; its sizes are stored as the user reads them, to the
// tenth of a millimetre, so the price looked up and every text naming them read the same.
void massSchreiben(Eingabe& ein, const CFenster& f, std::int32_t positionsId)
{
    const double breite = Zahlen::Zehntelmillimeter(f.Lochbreite * 1000);
    const double hoehe = Zahlen::Zehntelmillimeter(f.Lochhoehe * 1000);
    ein.Position.setValue("AussenmassRahmenBreite", Value(breite));
    ein.Position.setValue("AussenmassRahmenHoehe", Value(hoehe));
    ein.Position.update();
    FensterUmgebung::Aktuell().PositionsmassSchreiben(positionsId, breite, hoehe);
}

void abschliessen(CFenster& f, CFassadenelement& e, double y1, std::int32_t positionsId,
                  const Feldaufteilungszeile& teilung)
{
    VorschaubilderVorbereiten(f.Lochbreite, f.Lochhoehe, y1);
    try {
        if (Szene().Preview1) f.Aktualisieren(*Szene().Preview1, Szene().O2cConst, e);
        e.AnzFelder = f.GetAnzFelder();
        if (f.BezeichnungZ1 != Funktionen::Leerposition() && T::IDAngebot != 0 && T::Vorschau2DZeichnen)
            MasskettenZeichnen(positionsId, teilung);
        // The camera fitting of a built window: the camera is put back as the user had it
        // (kameraZurueck), so what the fitting leaves is the conservatory's extents.
        if (Szene().Preview1) Funktionen::AuswertmasseSetzen();
        fortschritt();
    } catch (...) {
        kameraZurueck();
        throw;
    }
    kameraZurueck();
}

std::vector<std::string> ungeteilteFelder(const CFenster& f)
{
    std::vector<std::string> felder;
    for (const auto& feld : f.Felder)
        if (!feld->HatChilds) felder.push_back(feld->Ort);
    return felder;
}

void aufbauen(std::int32_t positionsId)
{
    Eingabe ein;
    ein.Element = FensterUmgebung::Aktuell().MarkiertesFassadenelement();
    if (!ein.Element) ablehnen("Es ist kein Fassadenelement markiert.");
    if (ein.Element->ID_Position == 0) return;
    eingabeLesen(ein, positionsId);
    CFassadenelement& e = *ein.Element;
    const CWintergarten& wg = *T::Wintergarten;

    e.FensterObjekteLoeschen(Szene().Preview1);
    e.FelderDesFensters.reset();
    T::PfadStammdatenbank = ein.Stammdatenbank;
    const double ueberschlag = wg.Ueberschlag;
    CFenster& f = NeuesAktuellesFenster();
    typdatenUebernehmen(f, ein.Zeile, wg, ein.Stammdatenbank);
    f.Lochbreite = e.Breite;
    f.Lochhoehe = ein.Aussen.Lochhoehe;
    if (f.Lochhoehe < MinLochhoehe || f.Lochbreite < MinLochbreite) return;
    massSchreiben(ein, f, positionsId);
    f.Poly = ein.Aussen.Poly;

    e.KostenBauteile = std::make_shared<ColEinzelteil>();
    ColPunkt mitte = MathModule::PolygonVersetzen(*f.Poly, wg.Fassaden_Rahmen_b / 2, false);
    teilBuchen(*e.KostenBauteile, "Fensterrahmen", MathModule::PolygonUmfang(mitte));

    auto wurzel = f.Felder.Add("", "");
    wurzel->Poly = f.Poly;
    wurzel->FluegelRahmenBreite = f.Aussenprofil.Breite;
    wurzel->FluegelRahmenTiefe = f.Aussenprofil.Tiefe;
    // The division row is read once: the fields and the dimension chains are made from it.
    const auto teilung = Feldaufteilungszeile::Lesen(T::PfadAuftragsdaten, Angebotstabellen::Positionsname(positionsId));
    FeldTeilen(f, Teilungsachse::Breite, "", teilung);
    if (flaechenlosesFeld(f)) {
        FensterUmgebung::Aktuell().Nachricht(
            Funktionen::Uebersetze("Das Feld ist zu klein, um das Unterbauelement korrekt darzustellen."));
        return;
    }
    blaetterAufbauen(f, e, wg, ein.Stamm, ein.Zeile.Fluegelaufteilungid, ueberschlag);
    // Accessories measured from the frame or a field follow the window as it now stands, and a row
    // whose part sits on a field the window does not have is priced at nothing; the walk then
    // reads the rows with their new measures (read again where a measure was stored).
    e.FelderDesFensters = ungeteilteFelder(f);
    if (FensterUmgebung::Aktuell().ZubehoermasseNachfuehren(positionsId, f, ein.Zubehoer))
        ein.Zubehoer = zubehoerLesen(*ein.Auftrag, positionsId);
    FensterZubehoerAufbauen(f, ein.Zubehoer, positionsId);
    abschliessen(f, e, ein.Aussen.y1, positionsId, teilung);
    T::FensterAufgebaut = true;
}

} // namespace

void FensterAufbauen(std::int32_t positionsId)
{
    T::FensterAufgebaut = false;
    try {
        aufbauen(positionsId);
    } catch (const TalvError& e) {
        if (e.source == Quelle) throw;
        throw TalvError(e.number, "Das Fenster der Position " + std::to_string(positionsId) +
                                      " konnte nicht aufgebaut werden: " + e.description,
                        e.source);
    } catch (const std::exception& e) {
        throw TalvError(TalvErrorNr::Allgemein, "Das Fenster der Position " + std::to_string(positionsId) +
                                                    " konnte nicht aufgebaut werden: " + e.what(),
                        Quelle);
    }
}

} // namespace FeDiFunktionen
