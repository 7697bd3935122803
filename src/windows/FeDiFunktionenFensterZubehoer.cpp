// The walk over a window position's accessory rows: each row's display key chooses the one block
// that writes its values into the unit being built. Nothing here draws; the rendering turns the
// values into parts.
#include "windows/FeDiFunktionenFenster.h"

#include "core/Angebotstabellen.h"
#include "core/Datenbankzahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "platform/common/PathResolver.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "windows/Blendrahmenseite.h"
#include "windows/CFenster.h"
#include "windows/FensterStab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace T = TALVDeklarationen;
using platform::db::Recordset;
using platform::db::Value;

namespace FeDiFunktionen {
namespace {

constexpr const char* kQuelle = "FeDiFunktionen.FensterZubehoerAufbauen";

// Why a row's block was passed over; the walk collects the reasons for its one message.
struct Uebersprungen {
    std::string grund;
};

// A whole number as plain digits, any other number in the database layer's shortest form.
std::string zahlText(double d)
{
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) return std::to_string(static_cast<std::int64_t>(d));
    return Value(d).toText();
}


// Why a column's value is no number, for the message.
std::string keineZahl(const std::string& spalte, const Value& v)
{
    const auto art = Datenbankzahl::Lesen(v).art;
    if (art == Datenbankzahl::Art::Leer) return "„" + spalte + "“ " + Datenbankzahl::Grund(art);
    return "„" + spalte + "“ " + Datenbankzahl::Grund(art) + " („" + v.toText() + "“)";
}

// A file name from the data, appended to its folder. An empty name gives empty text, not the
// bare folder; a name that leaves its folder ("..", a separator) is refused.
std::string imOrdner(const std::string& ordner, const std::string& name, const std::string& was)
{
    if (name.empty()) return {};
    if (!platform::isPlainName(name))
        throw Uebersprungen{Funktionen::Uebersetze("der Dateiname") + " „" + name + "“ (" + was + ") " +
                            Funktionen::Uebersetze("ist kein einfacher Name")};
    return ordner + name;
}

// The current accessory row, read by column name (letter case aside).
class Zeile {
public:
    explicit Zeile(const Recordset& rs) : rs_(rs) {}

    Value wert(const std::string& spalte) const { return rs_.value(spalte); }
    // Null gives empty text.
    std::string text(const std::string& spalte) const { return wert(spalte).toText(); }
    // The number of a column the block cannot do without.
    double zahl(const std::string& spalte) const
    {
        const Value v = wert(spalte);
        if (auto d = Datenbankzahl::Zahl(v)) return *d;
        throw Uebersprungen{keineZahl(spalte, v)};
    }
    std::int32_t ganzeZahl(const std::string& spalte) const
    {
        const double d = zahl(spalte);
        if (d != std::floor(d) || d < INT32_MIN || d > INT32_MAX)
            throw Uebersprungen{"„" + spalte + "“ " + Funktionen::Uebersetze("ist keine ganze Zahl") + " („" +
                                zahlText(d) + "“)"};
        return static_cast<std::int32_t>(d);
    }
    // The field address; nullopt for Null.
    std::optional<std::string> feld() const
    {
        const Value v = wert("Feld");
        if (v.isNull() || v.isEmpty()) return std::nullopt;
        return v.toText();
    }

private:
    const Recordset& rs_;
};

// A colour of G_Farben as the blocks use it.
struct Farbe {
    std::string dateiname; // "" when the colour is not there
    Value skalaX, skalaY;   // Empty when not there
};

// How an empty "Feld" chooses fields.
enum class LeeresFeld { AlleFelder, NurLeereAdresse, KeinFeld };

// True when a row's "Feld" (none for Null) chooses the field at address ort.
bool waehlt(const std::optional<std::string>& feld, LeeresFeld leer, const std::string& ort)
{
    if (!feld) return false;
    if (feld->empty()) return leer == LeeresFeld::AlleFelder || (leer == LeeresFeld::NurLeereAdresse && ort.empty());
    return ort == *feld;
}

// The state of one walk: the unit, the colours looked up so far and the reasons rows were passed
// over.
class Lauf {
public:
    explicit Lauf(CFenster& fenster) : f(fenster) {}

    CFenster& f;
    std::vector<std::string> notizen;
    // How an empty "Feld" chooses fields for the row's key (the key table's).
    LeeresFeld leer = LeeresFeld::KeinFeld;

    // The colour named by the row's colour column and manufacturer code column. The code is
    // compared in capitals; an empty code finds the colour by its ID alone.
    const Farbe& farbe(const Zeile& z, const std::string& idSpalte, const std::string& codeSpalte)
    {
        const std::string id = std::to_string(z.ganzeZahl(idSpalte));
        const std::string code = Stringoperationen::GrossBuchstaben(z.text(codeSpalte));
        auto [it, neu] = farben_.try_emplace({id, code});
        if (neu) {
            auto lesen = [&](const char* spalte) {
                return GetDBWert(T::PfadZubehoer, "G_Farben", "ID", id, spalte, code, false);
            };
            it->second = {lesen("Dateiname").toText(), lesen("TexScaleX"), lesen("TexScaleY")};
        }
        return it->second;
    }

    // The fields the row's "Feld" chooses, in the order of Felder.
    std::vector<std::shared_ptr<CFeld>> felder(const Zeile& z) const
    {
        std::vector<std::shared_ptr<CFeld>> gewaehlt;
        const auto feld = z.feld();
        for (const auto& fe : f.Felder)
            if (waehlt(feld, leer, fe->Ort)) gewaehlt.push_back(fe);
        return gewaehlt;
    }

private:
    std::map<std::pair<std::string, std::string>, Farbe> farben_;
};

const CWintergarten& wintergarten()
{
    if (!T::Wintergarten)
        throw TalvError(TalvErrorNr::Allgemein, Funktionen::Uebersetze("Es ist kein Wintergarten geladen."), kQuelle);
    return *T::Wintergarten;
}

// A texture scale of a colour as a number; an absent one is 0.
double skala(const Value& v)
{
    if (v.isEmpty()) return 0;
    if (auto d = Datenbankzahl::Zahl(v)) return *d;
    throw Uebersprungen{Funktionen::Uebersetze("die Skalierung der Farbe ist keine Zahl") + " („" + v.toText() + "“)"};
}

// The same as the text a pane keeps; an absent one is empty text.
std::string skalaText(const Value& v)
{
    if (v.isEmpty()) return {};
    std::string text;
    FensterStabMass::Schreiben(text, skala(v));
    return text;
}

std::string farbTextur(const Farbe& farbe)
{
    return imOrdner(T::TexturPfadFeDi, farbe.dateiname, "G_Farben");
}

// A colour as the texture of a shutter, guide, sill or add-on object.
Farbtextur farbtextur(const Farbe& farbe)
{
    return {farbTextur(farbe), skala(farbe.skalaX), skala(farbe.skalaY)};
}

// --- the blocks -----------------------------------------------------------------------------
// Each block reads every value it needs before it writes anything, so that a row passed over
// leaves the unit as it was.

struct Schluessel {
    double zahl = 0;
    std::string text;
};

// Keys 150 and 160: coloured glass on the chosen fields.
void glasfarbe(Lauf& l, const Zeile& z, double transparenz)
{
    const auto felder = l.felder(z);
    if (felder.empty()) return;
    const Farbe& farbe = l.farbe(z, "FarbeAussen", "FarbeAussenHerstellerkennung");
    const std::string textur = farbTextur(farbe), sx = skalaText(farbe.skalaX), sy = skalaText(farbe.skalaY);
    for (const auto& fe : felder) {
        fe->GlasTextur = textur;
        fe->GlasTexturScaleX = sx;
        fe->GlasTexturScaleY = sy;
        fe->GlasTransparenz = transparenz;
    }
}

// Key 170: an opaque filling in the conservatory's outer facade texture; the colours play no part.
void fuellung(Lauf& l, const Zeile& z, const Schluessel&)
{
    const auto felder = l.felder(z);
    if (felder.empty()) return;
    const std::string textur = T::TexturPfad + wintergarten().TexturDateinameFassadeAussen;
    for (const auto& fe : felder) {
        fe->GlasTextur = textur;
        fe->GlasTexturScaleX = "-10000";
        fe->GlasTexturScaleY = "-10000";
        fe->GlasTransparenz = 0;
    }
}

// Keys 202 to 204: the roller shutter; the key is its variant. "M2" plays no part.
void rollladen(Lauf& l, const Zeile& z, const Schluessel& s)
{
    const Farbtextur aussen = farbtextur(l.farbe(z, "FarbeAussen", "FarbeAussenHerstellerkennung"));
    const Farbtextur innen = farbtextur(l.farbe(z, "FarbeInnen", "FarbeInnenHerstellerkennung"));
    const double breite = z.zahl("M1"), tiefe = z.zahl("M3");
    CFenster& f = l.f;
    f.RollladenTexturAussen = aussen;
    f.RollladenTexturInnen = innen;
    f.Rollladenbreite = breite;
    f.Rollladentiefe = tiefe;
    f.Rollladenlage = z.text("Lage");
    f.RollladenVisualisierungsschluessel = s.zahl;
}

// Keys 600 to 603: a frame widening of one side; no colour is read.
void verbreiterung(Lauf& l, const Zeile& z, const Blendrahmenseite& seite)
{
    const double m1 = z.zahl("M1"), m2 = z.zahl("M2"), m3 = z.zahl("M3");
    const double e1 = z.zahl("Einbaumass1"), e2 = z.zahl("Einbaumass2"), e3 = z.zahl("Einbaumass3");
    CFenster& f = l.f;
    f.*seite.m1 = m1;
    f.*seite.m2 = m2;
    f.*seite.m3 = m3;
    f.*seite.lage = z.text("Lage");
    f.*seite.einbaumass1 = e1;
    f.*seite.einbaumass2 = e2;
    f.*seite.einbaumass3 = e3;
}

// Key 206: one more guide rail; its length is the row's, not the window's height.
void fuehrung(Lauf& l, const Zeile& z, const Schluessel&)
{
    const Farbtextur farbe = farbtextur(l.farbe(z, "FarbeAussen", "FarbeAussenHerstellerkennung"));
    CRolladenFuehrung neu;
    neu.Textur = farbe;
    neu.Laenge = z.zahl("M1");
    neu.Breite = z.zahl("M2");
    neu.Tiefe = z.zahl("M3");
    neu.Lage = z.text("Lage");
    neu.Einbaumass1 = z.zahl("Einbaumass1");
    *l.f.Rollladenfuehrungen.Add("") = std::move(neu);
}

// Key 205: the sill, one per unit.
void fensterbank(Lauf& l, const Zeile& z, const Schluessel&)
{
    const Farbtextur farbe = farbtextur(l.farbe(z, "FarbeAussen", "FarbeAussenHerstellerkennung"));
    const double breite = z.zahl("M1"), tiefe = z.zahl("M2");
    CFenster& f = l.f;
    f.FensterbankTextur = farbe;
    f.Fensterbankbreite = breite;
    f.Fensterbanktiefe = tiefe;
}

// Key 201: the handle object of the field the row names; the inner colour's file is a 3D object.
void griff(Lauf& l, const Zeile& z, const Schluessel&)
{
    const auto felder = l.felder(z);
    if (felder.empty()) return;
    const Farbe& farbe = l.farbe(z, "FarbeInnen", "FarbeInnenHerstellerkennung");
    const std::string objekt = imOrdner(T::ObjektPfad, farbe.dateiname, "G_Farben");
    for (const auto& fe : felder) fe->Griffobjekt = objekt;
}

// Keys whose text begins with "7": one more add-on object, whatever objects there are already.
void zusatzobjekt(Lauf& l, const Zeile& z, const Schluessel& s)
{
    const Farbtextur farbe = farbtextur(l.farbe(z, "FarbeAussen", "FarbeAussenHerstellerkennung"));
    CZusatzobjekt neu;
    neu.Schluessel = s.text;
    neu.Feld = z.feld().value_or("");
    neu.Lage = z.text("Lage");
    neu.Textur = farbe;
    neu.M1 = z.zahl("M1");
    neu.M2 = z.zahl("M2");
    neu.M3 = z.zahl("M3");
    neu.Einbaumass1 = z.zahl("Einbaumass1");
    neu.Einbaumass2 = z.zahl("Einbaumass2");
    neu.Einbaumass3 = z.zahl("Einbaumass3");
    neu.Objektname = imOrdner(T::ObjektPfad, z.text("Objektname"), "Objektname");
    *l.f.Zusatzobjekte.Add("") = std::move(neu);
}

// --- glazing bars ---------------------------------------------------------------------------

// A glazing-bar table that cannot give its bars.
struct Sprossentabellenfehler {
    std::string grund;
};

double sprossenZahl(const Value& v, const char* spalte)
{
    if (auto d = Datenbankzahl::Zahl(v)) return *d;
    throw Sprossentabellenfehler{keineZahl(spalte, v)};
}

std::int32_t sprossenGanz(const Value& v, const char* spalte)
{
    try {
        return Zahlen::CLng(sprossenZahl(v, spalte));
    } catch (const TalvError&) {
        throw Sprossentabellenfehler{"„" + std::string(spalte) + "“ " + Funktionen::Uebersetze("ist zu groß") +
                                     " („" + v.toText() + "“)"};
    }
}

// The bars of one glazing-bar table, every value checked before the first bar is handed out.
// A row is a bar when its Status is there and is not 1; a take-over link reads the same end
// point of the row it names (whatever that row's Status, without following that row's own
// links; 0 when there is no such row).
std::vector<CSprosse> sprossenLesen(const std::string& tabelle)
{
    auto con = Verbindung(T::PfadAuftragsdaten);
    const auto name = con->tableName(tabelle);
    if (!name) throw Sprossentabellenfehler{Funktionen::Uebersetze("die Tabelle fehlt")};
    auto rs = con->query("SELECT * FROM " + platform::db::quoteName(*name) + " ORDER BY rowid");

    static constexpr std::array<const char*, 4> ende{"X1", "X2", "Y1", "Y2"};
    static constexpr std::array<const char*, 4> links{"X1UebernehmenVon", "X2UebernehmenVon", "y1UebernehmenVon",
                                                      "y2UebernehmenVon"};
    static constexpr std::array<const char*, 4> abs{"X1IstAbs", "X2IstAbs", "y1IstAbs", "y2IstAbs"};
    struct Zeile {
        std::array<Value, 4> ende;
        bool stab = false;
    };
    std::vector<Zeile> zeilen;
    std::unordered_map<std::int64_t, std::size_t> nachId;
    std::vector<CSprosse> staebe;
    for (; !rs.eof(); rs.moveNext()) {
        Zeile zeile;
        for (std::size_t i = 0; i < 4; ++i) zeile.ende[i] = rs.value(ende[i]);
        const Value status = rs.value("Status");
        zeile.stab = !status.isNull() && !status.isEmpty() && sprossenZahl(status, "Status") != 1;
        const Value id = rs.value("ID");
        if (auto d = Datenbankzahl::Zahl(id); d && *d == std::floor(*d)) nachId.try_emplace(static_cast<std::int64_t>(*d), zeilen.size());
        if (zeile.stab) {
            CSprosse s;
            // The row's ID names the bar, so that a changed bar is written back to its own row.
            if (auto d = Datenbankzahl::Zahl(id); d && *d == std::floor(*d) && std::fabs(*d) < 2147483648.0)
                s.ID = static_cast<std::int32_t>(*d);
            s.Verlaengern = sprossenZahl(rs.value("Verlaengern"), "Verlaengern") == 1;
            double* koordinaten[] = {&s.x1, &s.x2, &s.y1, &s.y2};
            std::int32_t* uebernahmen[] = {&s.X1UebernehmenVon, &s.X2UebernehmenVon, &s.Y1UebernehmenVon,
                                           &s.Y2UebernehmenVon};
            std::int32_t* absolut[] = {&s.X1istAbs, &s.X2istAbs, &s.Y1istAbs, &s.Y2istAbs};
            for (std::size_t i = 0; i < 4; ++i) {
                *koordinaten[i] = sprossenZahl(zeile.ende[i], ende[i]);
                *uebernahmen[i] = sprossenGanz(rs.value(links[i]), links[i]);
                *absolut[i] = sprossenGanz(rs.value(abs[i]), abs[i]);
            }
            staebe.push_back(std::move(s));
        }
        zeilen.push_back(std::move(zeile));
    }
    for (CSprosse& s : staebe) {
        const std::int32_t uebernahmen[] = {s.X1UebernehmenVon, s.X2UebernehmenVon, s.Y1UebernehmenVon,
                                            s.Y2UebernehmenVon};
        double* koordinaten[] = {&s.x1, &s.x2, &s.y1, &s.y2};
        for (std::size_t i = 0; i < 4; ++i) {
            if (uebernahmen[i] <= 0) continue;
            const auto it = nachId.find(uebernahmen[i]);
            const Value quelle = it == nachId.end() ? Value() : zeilen[it->second].ende[i];
            *koordinaten[i] = quelle.isNull() || quelle.isEmpty() ? 0 : sprossenZahl(quelle, ende[i]);
        }
    }
    return staebe;
}

// Keys 200 and 220: the bars of the row's glazing-bar table on the field the row names. They take
// the conservatory's facade textures and bar section, whatever the row's colours and measures.
void sprossen(Lauf& l, const Zeile& z, const Schluessel&)
{
    const auto felder = l.felder(z);
    if (felder.empty()) return;
    const std::int32_t zubehoerId = z.ganzeZahl("ID");
    const std::string tabelle = Angebotstabellen::Sprossenbild(zubehoerId);
    std::vector<CSprosse> staebe;
    try {
        staebe = sprossenLesen(tabelle);
    } catch (const Sprossentabellenfehler& e) {
        l.notizen.push_back(Funktionen::Uebersetze("Sprossentabelle") + " „" + tabelle + "“: " + e.grund);
        return;
    } catch (const TalvError& e) {
        l.notizen.push_back(Funktionen::Uebersetze("Sprossentabelle") + " „" + tabelle + "“: " + e.description);
        return;
    }
    const CWintergarten& wg = wintergarten();
    std::string aussen = T::TexturPfad + wg.TexturDateinameFassadeAussen;
    std::string innen = T::TexturPfad + wg.TexturDateinameFassade;
    if (l.f.Visualisierungsschluessel == 20000) std::swap(aussen, innen);
    for (const auto& fe : felder) {
        for (const CSprosse& gelesen : staebe) {
            auto s = fe->Sprossen.Add("");
            *s = gelesen;
            s->GehoertZuZubID = zubehoerId;
            s->Breite = wg.Fassaden_Sprossen_b;
            s->Tiefe = wg.Fassaden_Sprossen_h;
            s->tabelle = tabelle;
            s->TexturAussen.Datei = aussen;
            s->TexturInnen.Datei = innen;
        }
    }
}

// --- the key table --------------------------------------------------------------------------

using Block = void (*)(Lauf&, const Zeile&, const Schluessel&);

struct Schluesseltest {
    bool (*passt)(const Schluessel&);
    Block block;
    Zubehoerlage lage;
    // For a part on a field: the fields an empty "Feld" chooses.
    LeeresFeld leer = LeeresFeld::KeinFeld;
};

template <int Wert>
bool gleich(const Schluessel& s)
{
    return s.zahl == Wert;
}

constexpr auto AufFeld = Zubehoerlage::AufFeld;
constexpr auto AmRahmen = Zubehoerlage::AmRahmen;

constexpr std::array<Schluesseltest, 13> schluesseltests{{
    {gleich<150>, [](Lauf& l, const Zeile& z, const Schluessel&) { glasfarbe(l, z, 0.5); }, AufFeld, LeeresFeld::AlleFelder},
    {gleich<160>, [](Lauf& l, const Zeile& z, const Schluessel&) { glasfarbe(l, z, 0.01); }, AufFeld, LeeresFeld::AlleFelder},
    {gleich<170>, fuellung, AufFeld, LeeresFeld::AlleFelder},
    {[](const Schluessel& s) { return s.zahl == 202 || s.zahl == 203 || s.zahl == 204; }, rollladen, AmRahmen},
    {gleich<600>, [](Lauf& l, const Zeile& z, const Schluessel&) { verbreiterung(l, z, BlendrahmenseiteO); }, AmRahmen},
    {gleich<601>, [](Lauf& l, const Zeile& z, const Schluessel&) { verbreiterung(l, z, BlendrahmenseiteU); }, AmRahmen},
    {gleich<602>, [](Lauf& l, const Zeile& z, const Schluessel&) { verbreiterung(l, z, BlendrahmenseiteL); }, AmRahmen},
    {gleich<603>, [](Lauf& l, const Zeile& z, const Schluessel&) { verbreiterung(l, z, BlendrahmenseiteR); }, AmRahmen},
    {gleich<206>, fuehrung, AmRahmen},
    {gleich<205>, fensterbank, AmRahmen},
    {gleich<201>, griff, AufFeld, LeeresFeld::NurLeereAdresse},
    {[](const Schluessel& s) { return s.text.starts_with('7'); }, zusatzobjekt, AmRahmen},
    {[](const Schluessel& s) { return s.zahl == 200 || s.zahl == 220; }, sprossen, AufFeld, LeeresFeld::KeinFeld},
}};

// The row's display key; nullopt for a missing one, which passes no test.
std::optional<Schluessel> schluesselLesen(const Zeile& z)
{
    const Value v = z.wert("Visualisierungsschluessel");
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    const double d = z.zahl("Visualisierungsschluessel");
    return Schluessel{d, zahlText(d)};
}

void zeileAnwenden(Lauf& l, const Zeile& z)
{
    const auto schluessel = schluesselLesen(z);
    if (!schluessel) return;
    for (const Schluesseltest& test : schluesseltests)
        if (test.passt(*schluessel)) {
            l.leer = test.leer;
            test.block(l, z, *schluessel);
        }
}

// Every column a block may read, checked before the first row changes anything.
constexpr std::array<const char*, 15> zubehoerSpalten{
    "ID", "Visualisierungsschluessel", "Feld", "FarbeAussen", "FarbeAussenHerstellerkennung", "FarbeInnen",
    "FarbeInnenHerstellerkennung", "M1", "M2", "M3", "Lage", "Einbaumass1", "Einbaumass2", "Einbaumass3",
    "Objektname"};

void spaltenPruefen(const Recordset& rs)
{
    for (const char* spalte : zubehoerSpalten)
        if (!rs.hasField(spalte))
            throw TalvError(TalvErrorNr::Datenbank,
                            Funktionen::Uebersetze("Der Zubehörtabelle des Angebots fehlt die Spalte") + " „" + spalte +
                                "“; " + Funktionen::Uebersetze("das Zubehör des Fensters kann nicht gelesen werden."),
                            kQuelle);
}

} // namespace

void FensterZubehoerAufbauen(CFenster& fenster, Recordset& zubehoerZeilen, std::int32_t positionsId)
{
    Lauf lauf(fenster);
    if (zubehoerZeilen.recordCount() == 0) return;
    spaltenPruefen(zubehoerZeilen);
    zubehoerZeilen.moveFirst();
    // The colour and glazing-bar reads of all rows as one read of each file, not one per value.
    Verbindung(T::PfadZubehoer)->reading([&] {
        Verbindung(T::PfadAuftragsdaten)->reading([&] {
            for (; !zubehoerZeilen.eof(); zubehoerZeilen.moveNext()) {
                const Zeile zeile(zubehoerZeilen);
                try {
                    zeileAnwenden(lauf, zeile);
                } catch (const Uebersprungen& u) {
                    lauf.notizen.push_back(Funktionen::Uebersetze("Zubehör") + " " + zeile.text("ID") + " (" +
                                           Funktionen::Uebersetze("Schlüssel") + " " +
                                           zeile.text("Visualisierungsschluessel") + "): " + u.grund);
                }
            }
        });
    });
    if (lauf.notizen.empty()) return;
    std::string text = Funktionen::Uebersetze("Beim Aufbau des Fensters der Position") + " " +
                       std::to_string(positionsId) + " " +
                       Funktionen::Uebersetze("wurde Zubehör übergangen, weil seine Werte nicht stimmen:");
    for (const std::string& n : lauf.notizen) text += "\n– " + n;
    Meldung::Zeigen(text, "", Meldung::Art::Warnung);
}

namespace {

// The key table's line for a display key; none for no key, or one no block builds.
const Schluesseltest* testVon(const Value& visualisierungsschluessel)
{
    if (visualisierungsschluessel.isNull() || visualisierungsschluessel.isEmpty()) return nullptr;
    const auto d = Datenbankzahl::Zahl(visualisierungsschluessel);
    if (!d) return nullptr; // the walk passes such a row over
    const Schluessel schluessel{*d, zahlText(*d)};
    for (const Schluesseltest& test : schluesseltests)
        if (test.passt(schluessel)) return &test;
    return nullptr;
}

} // namespace

Zubehoerlage ZubehoerlageVon(const Value& visualisierungsschluessel)
{
    const Schluesseltest* test = testVon(visualisierungsschluessel);
    return test ? test->lage : Zubehoerlage::Nirgends;
}

bool FeldGewaehlt(const Value& visualisierungsschluessel, const Value& feld, const std::vector<std::string>& orte)
{
    const Schluesseltest* test = testVon(visualisierungsschluessel);
    const LeeresFeld leer = test && test->lage == Zubehoerlage::AufFeld ? test->leer : LeeresFeld::KeinFeld;
    const std::optional<std::string> text = feld.isNull() || feld.isEmpty() ? std::nullopt : std::optional(feld.toText());
    return std::any_of(orte.begin(), orte.end(), [&](const std::string& ort) { return waehlt(text, leer, ort); });
}

} // namespace FeDiFunktionen
