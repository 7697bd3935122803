/*
 * Describes the segment panel as a table of rows. Each row ties a box number and key to one
 * CSegment member, its kind (length, count, angle, pitch or switch) and a range function that
 * reads the segment and the panel state. Model rules then say which rows a model name enables and
 * whether the kink frame shows. Range checks work in the box's unit (millimetres for lengths),
 * while messages use the stored unit. The same ranges serve checking (Wertefehler, Panelfehler),
 * clamping (InBereicheBringen) and taking a typed value (Anwenden). Range functions read partner
 * members, so changing one row can move another row's bounds.
 */
#include "model/SegmentParameter.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "geometry/MathModule.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/Eingabefeld.h"
#include "model/ModellUmgebung.h"
#include "platform/common/TalvError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>

namespace SegmentParameter {

namespace {

using S = CSegment;
using Z = PanelZustand;

// Ranges are kept in millimetres and segment lengths in metres; every range function converts a
// stored partner length with this.
double mm(double meter) { return meter * 1000; }

constexpr double Gross = GroessteLaengeMm;

// The kinked roof and its end segment: the kink boxes of Frame2 bound depth and heights.
bool knick(const S& s) { return s.Bezeichnung.rfind("Solarknick", 0) == 0; }
bool innen(const S& s) { return s.Bezeichnung == "Innenecke"; }

using Bereich = Grenzen (*)(const S&, const Z&);

// The shortest bevel a box takes (mm); "Modell 2" takes a bevel depth below zero.
constexpr double KuerzesteSchraege = 10;
// Serves as the lower bound of the bevel depth box and as the bevel floor in the total depth's
// range.
double tiefeSchraegeUnten(const S& s) { return s.Bezeichnung == "Modell 2" ? -10000.0 : KuerzesteSchraege; }
// The least length that leaves room for its bevel (schraege, metres) and the gap beside it, and
// for the shortest bevel the box takes, so the bevel's range is never empty whatever bevel is
// stored.
double schraegenraum(double schraegeMin, double schraege, double abstand)
{
    // Example: a stored bevel of 0.3 m with floor 10 and gap 5 gives max(10, 300) + 5 = 305 mm;
    // with a bevel of 0.004 m the floor wins and gives 15 mm.
    return std::max(schraegeMin, mm(schraege)) + abstand;
}

// The member pointer and its name, once.
#define GLIED(m) &S::m, #m

// A length row; ganz makes Anwenden ask for a rebuild of the whole conservatory instead of the
// segment alone.
Zeile laenge(int n, const char* key, const char* text, Ort ort, double S::*m, const char* glied, Bereich bereich,
             bool ganz = false)
{
    Zeile z{n, key, text, ort, Art::Laenge};
    z.laenge = m;
    z.glied = glied;
    z.bereich = bereich;
    z.ganz = ganz;
    return z;
}

Zeile uebernahme(Zeile z, const char* wert)
{
    z.uebernahme = wert;
    return z;
}

// Every division box accepts 1 to 20 fields.
Grenzen teilungsbereich(const S&, const Z&) { return {1, 20}; }

// A division count row; the list member holds the custom field widths, which Anwenden and
// einpassen empty whenever the count changes.
Zeile teilung(int n, const char* key, Ort ort, bool breite, std::int32_t S::*anzahl, const char* glied,
              ColZahl S::*liste, const char* wo, double S::*bezug)
{
    Zeile z{n, key, breite ? "Teilung Breite:" : "Teilung Tiefe:", ort, Art::Anzahl};
    z.anzahl = anzahl;
    z.glied = glied;
    z.bereich = &teilungsbereich;
    z.teilungen = liste;
    z.teilungWo = wo;
    z.teilungBreite = breite;
    z.bezugsmass = bezug;
    return z;
}

// A pitch row has no key and no range, so the range checks skip it and Anwenden changes nothing
// for it.
Zeile neigung(int n, Ort ort, double S::*tiefe)
{
    Zeile z{n, "", "Dachneigung:", ort, Art::Neigung};
    z.neigungstiefe = tiefe;
    return z;
}

Zeile winkel(int n, const char* key, const char* text, Ort ort, double S::*m, const char* glied, Bereich bereich)
{
    // Built as a whole-rebuild length and then retyped, so its value is stored and checked in
    // degrees with factor 1 instead of being converted from millimetres.
    Zeile z = laenge(n, key, text, ort, m, glied, bereich, true);
    z.art = Art::Winkel;
    return z;
}

// A switch stores its int through the anzahl pointer but has no range, so the range checks skip
// it, Anwenden returns early and Fuelltext gives no text.
Zeile schalter(int n, const char* key, const char* text, std::int32_t S::*m, const char* glied)
{
    Zeile z{n, key, text, Ort::Spalte, Art::Schalter};
    z.anzahl = m;
    z.glied = glied;
    return z;
}

std::vector<Zeile> tabelle()
{
    // The ranges: lengths from 10 mm to Gross unless a partner row or the model narrows them.
    const Bereich ueblich = [](const S&, const Z&) -> Grenzen { return {10, Gross}; };
    const Bereich ueberstand = [](const S&, const Z&) -> Grenzen { return {0, 10000}; };
    std::vector<Zeile> t = {
        laenge(8, "Gesamtbreite", "Gesamtbreite:", Ort::Spalte, GLIED(Breite),
               [](const S& s, const Z& z) -> Grenzen {
                   // Row 16 only counts when the panel state enables it: with a 0.4 m bevel the
                   // total width must then reach 405 mm, otherwise 10 mm.
                   return {z.Aktiv(16) ? schraegenraum(KuerzesteSchraege, s.BreiteDerSchraege, 5) : 10, Gross};
               },
               true),
        uebernahme(laenge(9, "Gesamttiefe", "Gesamttiefe:", Ort::Spalte, GLIED(Tiefe),
                          [](const S& s, const Z& z) -> Grenzen {
                              // A kinked roof must run 1 mm deeper than its rear kink: a rear kink
                              // at 2.0 m gives at least 2001 mm.
                              if (knick(s)) return {mm(s.TiefeKnickHinten) + 1, Gross};
                              return {z.Aktiv(15) ? schraegenraum(tiefeSchraegeUnten(s), s.TiefeDerSchraege, 2) : 10, Gross};
                          }),
                   "Gesamttiefe"),
        uebernahme(laenge(10, "Fronthoehe", "Traufhöhe:", Ort::Spalte, GLIED(Fronthoehe),
                          [](const S& s, const Z&) -> Grenzen {
                              // The eaves stay 1 mm below the front kink, or for Innenecke 1 mm
                              // below the wall height; row 11 mirrors this from above.
                              return {10, knick(s) ? mm(s.HoeheKnickVorne) - 1 : innen(s) ? mm(s.Wandhoehe) - 1 : Gross};
                          }),
                   "Fronthoehe"),
        uebernahme(laenge(11, "Wandhoehe", "Anlehnhöhe:", Ort::Spalte, GLIED(Wandhoehe),
                          [](const S& s, const Z&) -> Grenzen {
                              return {knick(s) ? mm(s.HoeheKnickHinten) + 1 : innen(s) ? mm(s.Fronthoehe) + 1 : 10, Gross};
                          }),
                   "Wandhoehe"),
        laenge(18, "Breite Mitte", "Breite Mitte:", Ort::Spalte, GLIED(BreiteMitte), ueblich),
        laenge(15, "Tiefe Schraege", "Tiefe Schräge:", Ort::Spalte, GLIED(TiefeDerSchraege),
               [](const S& s, const Z&) -> Grenzen {
                   // Reaches up to 2 mm short of the total depth, the same 2 mm gap that the total
                   // depth's range adds to the bevel.
                   return {tiefeSchraegeUnten(s), mm(s.Tiefe) - 2};
               }),
        laenge(19, "Breite vorne", "Breite vorne:", Ort::Spalte, GLIED(BreiteVorne), ueblich),
        laenge(20, "Tiefe vorne", "Tiefe vorne:", Ort::Spalte, GLIED(TiefeVorne), ueblich),
        schalter(Glasstoss, "Glasstoss", "Glasstoß", GLIED(Glasstoss)),
        laenge(16, "Breite Schraege", "Breite Schräge:", Ort::Spalte, GLIED(BreiteDerSchraege),
               [](const S& s, const Z&) -> Grenzen { return {KuerzesteSchraege, mm(s.Breite) - 5}; }),

        laenge(34, "", "Tiefe Knick vorne:", Ort::Knick, GLIED(TiefeKnickVorne),
               [](const S& s, const Z&) -> Grenzen { return {1, mm(s.TiefeKnickHinten) - 1}; }),
        laenge(35, "", "Höhe Knick vorne:", Ort::Knick, GLIED(HoeheKnickVorne),
               [](const S& s, const Z&) -> Grenzen { return {mm(s.Fronthoehe) + 1, mm(s.HoeheKnickHinten) - 1}; }),
        laenge(36, "", "Tiefe Knick hinten:", Ort::Knick, GLIED(TiefeKnickHinten),
               [](const S& s, const Z&) -> Grenzen { return {mm(s.TiefeKnickVorne) + 1, mm(s.Tiefe) - 1}; }),
        laenge(37, "", "Höhe Knick hinten:", Ort::Knick, GLIED(HoeheKnickHinten),
               [](const S& s, const Z&) -> Grenzen { return {mm(s.HoeheKnickVorne) + 1, mm(s.Wandhoehe) - 1}; }),

        uebernahme(laenge(25, "Tiefe links", "Tiefe:", Ort::Links, GLIED(TiefeLinks),
                          [](const S& s, const Z& z) -> Grenzen {
                              // For Innenecke, depth plus overhang on this side stays at least 1
                              // mm under the opposite rear width; row 42 bounds the overhang by
                              // the same sum, so either can be fitted to the other.
                              return {z.Aktiv(29) ? schraegenraum(KuerzesteSchraege, s.BreiteDerSchraegeRechts, 10) : 10,
                                      innen(s) ? mm(s.BreiteHintenRechts) - mm(s.DachueberstandLi) - 1 : Gross};
                          }),
                   "Gesamttiefe links"),
        teilung(21, "Teilung Breite links", Ort::Links, true, GLIED(TeilungBreiteLinks), &S::BreitenteilungenLinks,
                "links", &S::TeilungsbezugsmassBreiteLinks),
        teilung(24, "Teilung Tiefe links", Ort::Links, false, GLIED(TeilungTiefeLinks), &S::TiefenteilungenLinks,
                "links", &S::TeilungsbezugsmassTiefeLinks),
        laenge(26, "Breite Schraege links", "Breite Schräge:", Ort::Links, GLIED(BreiteDerSchraegeLinks),
               [](const S& s, const Z&) -> Grenzen { return {KuerzesteSchraege, mm(s.TiefeRechts) - 10}; }),
        laenge(27, "Breite hinten links", "Breite hinten:", Ort::Links, GLIED(BreiteHintenLinks),
               [](const S& s, const Z&) -> Grenzen {
                   // For Innenecke the rear width must exceed the other side's overhang plus depth
                   // by 1 mm, the counterpart of the bounds of rows 22 and 41.
                   return {innen(s) ? mm(s.DachueberstandRe) + mm(s.TiefeRechts) + 1 : 10, Gross};
               },
               true),
        laenge(42, "DachueberstandLi", "Dachüberstand:", Ort::Links, GLIED(DachueberstandLi),
               [](const S& s, const Z&) -> Grenzen {
                   // Example for Innenecke: a right rear width of 3 m and a left depth of 2.5 m
                   // allow at most 3000 − 2500 − 1 = 499 mm of overhang.
                   return {0, innen(s) ? mm(s.BreiteHintenRechts) - mm(s.TiefeLinks) - 1 : 10000};
               }),
        neigung(31, Ort::Links, &S::TiefeLinks),

        teilung(13, "Teilung Breite", Ort::Mitte, true, GLIED(TeilungBreite), &S::Breitenteilungen, "mitte",
                &S::TeilungsbezugsmassBreite),
        teilung(14, "Teilung Tiefe", Ort::Mitte, false, GLIED(TeilungTiefe), &S::Tiefenteilungen, "mitte",
                &S::TeilungsbezugsmassTiefe),
        winkel(39, "Tellerwinkel", "Tellerwinkel:", Ort::Mitte, GLIED(Tellerwinkel),
               [](const S&, const Z&) -> Grenzen { return {1, 150}; }),
        laenge(40, "Dachueberstand", "Dachüberstand:", Ort::Mitte, GLIED(Dachueberstand), ueberstand),
        neigung(12, Ort::Mitte, &S::Tiefe),

        uebernahme(laenge(22, "Tiefe rechts", "Tiefe:", Ort::Rechts, GLIED(TiefeRechts),
                          [](const S& s, const Z& z) -> Grenzen {
                              return {z.Aktiv(26) ? schraegenraum(KuerzesteSchraege, s.BreiteDerSchraegeLinks, 10) : 10,
                                      innen(s) ? mm(s.BreiteHintenLinks) - mm(s.DachueberstandRe) - 1 : Gross};
                          }),
                   "Gesamttiefe rechts"),
        teilung(17, "Teilung Breite rechts", Ort::Rechts, true, GLIED(TeilungBreiteRechts), &S::BreitenteilungenRechts,
                "rechts", &S::TeilungsbezugsmassBreiteRechts),
        teilung(23, "Teilung Tiefe rechts", Ort::Rechts, false, GLIED(TeilungTiefeRechts), &S::TiefenteilungenRechts,
                "rechts", &S::TeilungsbezugsmassTiefeRechts),
        laenge(29, "Breite Schraege rechts", "Breite Schräge:", Ort::Rechts, GLIED(BreiteDerSchraegeRechts),
               [](const S& s, const Z&) -> Grenzen { return {KuerzesteSchraege, mm(s.TiefeLinks) - 10}; }),
        laenge(28, "Breite hinten rechts", "Breite hinten:", Ort::Rechts, GLIED(BreiteHintenRechts),
               [](const S& s, const Z&) -> Grenzen {
                   return {innen(s) ? mm(s.DachueberstandLi) + mm(s.TiefeLinks) + 1 : 10, Gross};
               },
               true),
        laenge(41, "DachueberstandRe", "Dachüberstand:", Ort::Rechts, GLIED(DachueberstandRe),
               [](const S& s, const Z&) -> Grenzen {
                   return {0, innen(s) ? mm(s.BreiteHintenLinks) - mm(s.TiefeRechts) - 1 : 10000};
               }),
        neigung(30, Ort::Rechts, &S::TiefeRechts),
    };
    return t;
}

// True when text starts with anfang: rfind from position 0 can only match there.
bool beginntMit(const std::string& text, const char* anfang) { return text.rfind(anfang, 0) == 0; }

// One rule of the model names: the names it matches, whether it keeps "Funktionen" and the
// kinked-roof frame, and the rows that stay enabled. The rules are tested in this order; no
// model name matches two.
struct Modellregel {
    std::function<bool(const std::string&)> trifft;
    bool funktionen, frame2;
    std::set<int> aktiv;
};

std::function<bool(const std::string&)> gleich(const char* name)
{
    return [name](const std::string& s) { return s == name; };
}

const std::vector<Modellregel>& modellregeln()
{
    // Rows shared by the lean-to family: widths and heights in the column, the middle tab's
    // divisions, overhang and pitch.
    static const std::set<int> pult = {8, 9, 10, 11, 13, 14, 40, 12};
    // The end pieces keep depth, both heights, overhang and pitch, but neither the width nor the
    // divisions.
    static const std::set<int> abschluss = {9, 10, 11, 40, 12};
    static const std::set<int> walmseiten = {10, 11, 25, 21, 24, 42, 31, 22, 17, 23, 41, 30};
    static const std::set<int> innenecke = {10, 11, 25, 21, 24, 27, 42, 31, 22, 17, 23, 28, 41, 30};
    // Copies the base set, then adds and removes rows: Modell 3 is the lean-to set plus the glass
    // joint switch, without the width division 13.
    const auto mit = [](std::set<int> basis, std::initializer_list<int> dazu, std::initializer_list<int> ohne = {}) {
        basis.insert(dazu);
        for (int n : ohne) basis.erase(n);
        return basis;
    };
    // FreiesBauteil names and FreieFassade get an empty row set and no Funktionen, so their stored
    // values face only the loose limits for rows not in use.
    static const std::vector<Modellregel> regeln = {
        {gleich("1. Grundmodell"), true, false, pult},
        {gleich("Solarknick"), true, true, pult},
        {[](const std::string& s) { return beginntMit(s, "Solarknickabschluss"); }, true, true, abschluss},
        {[](const std::string& s) { return beginntMit(s, "Abschluss"); }, true, false, abschluss},
        {[](const std::string& s) { return beginntMit(s, "FreiesBauteil") || s == "FreieFassade"; }, false, false, {}},
        {gleich("Modell 2"), true, false, mit(pult, {15})},
        {gleich("Modell 2a"), true, false, mit(pult, {15, 16})},
        {gleich("Modell 2a vari."), true, false, mit(pult, {18, 19, 20})},
        {gleich("Modell 3"), true, false, mit(pult, {Glasstoss}, {13})},
        {gleich("Modell 3a"), true, false, mit(pult, {15, Glasstoss}, {13})},
        {gleich("Modell 7"), true, false, mit(pult, {19})},
        {gleich("Modell 4 halb"), true, false, walmseiten},
        {gleich("Modell 5 halb"), true, false, mit(walmseiten, {13, 14, 26, 29})},
        {gleich("Modell 8 halb"), true, false, {9, 10, 11, 13, 14, 40, 12, 21, 24, 17, 23}},
        {gleich("Freie Ecke"), true, false, {9, 10, 11, 13, 14, 39, 40, 12}},
        {gleich("Innenecke"), true, false, innenecke},
        {gleich("Modell 11"), true, false, innenecke},
        {gleich("Modell 11a"), true, false, {9, 10, 11, 13, 14, 40, 12}},
    };
    return regeln;
}

} // namespace

const std::vector<Zeile>& Zeilen()
{
    // Built on the first call and then shared; the pointers ZeileVon returns stay valid for the
    // program's whole run.
    static const std::vector<Zeile> t = tabelle();
    return t;
}

const Zeile* ZeileVon(int nummer)
{
    // Linear search; returns the first row with the number, or nullptr for an unknown one.
    for (const auto& z : Zeilen())
        if (z.nummer == nummer) return &z;
    return nullptr;
}

const Zeile* ZeileMitSchluessel(const std::string& schluessel)
{
    // The pitch rows have empty keys, so an empty key must not match them.
    if (schluessel.empty()) return nullptr;
    for (const auto& z : Zeilen())
        if (schluessel == z.schluessel) return &z;
    return nullptr;
}

const std::vector<std::string>& ExportSchluessel()
{
    static const std::vector<std::string> k = {
        "Gesamtbreite", "Breite Schraege", "Breite Schraege links", "Breite Schraege rechts", "Breite hinten links",
        "Breite hinten rechts", "Breite Mitte", "Tellerwinkel", "Breite vorne", "Fronthoehe", "Glasstoss",
        "Teilung Breite", "Teilung Breite links", "Teilung Breite rechts", "Teilung Tiefe", "Teilung Tiefe links",
        "Teilung Tiefe rechts", "Gesamttiefe", "Tiefe Schraege", "Tiefe links", "Tiefe rechts", "Dachueberstand",
        "DachueberstandLi", "DachueberstandRe", "Tiefe vorne", "Wandhoehe"};
    return k;
}

PanelZustand ZustandFuerModell(const std::string& name, bool hatSegmente)
{
    PanelZustand z;
    // Without segments the kink frame is hidden and everything else stays at PanelZustand's
    // defaults.
    if (!hatSegmente) {
        z.Frame2 = false;
        return z;
    }
    for (const auto& regel : modellregeln())
        if (regel.trifft(name)) {
            z.Funktionen = regel.funktionen;
            z.Frame2 = regel.frame2;
            z.aktiv = regel.aktiv;
            z.bekannt = true;
            return z;
        }
    // An unknown name enables every row outside the kink frame but leaves bekannt false, so
    // GenutzteZeilen treats none of them as used.
    for (const auto& zeile : Zeilen())
        if (zeile.ort != Ort::Knick) z.aktiv.insert(zeile.nummer);
    return z;
}

Grenzen GrenzenVon(int nummer, const CSegment& s, const PanelZustand& zustand)
{
    const Zeile* z = ZeileVon(nummer);
    // An unknown row, or one without a range, gives a default-constructed Grenzen.
    return z && z->bereich ? z->bereich(s, zustand) : Grenzen{};
}

// The panel state comes from the segment's own model name, so Aktiv checks follow the model rule
// for s.Bezeichnung.
Grenzen GrenzenVon(int nummer, const CSegment& s) { return GrenzenVon(nummer, s, ZustandFuerModell(s.Bezeichnung)); }

Eingabefeld Feld(int nummer, const CSegment& s)
{
    const Zeile* z = ZeileVon(nummer);
    if (!z) return {"", 0, 0, ""};
    std::string name = Funktionen::Uebersetze(z->beschriftung);
    // For row 25 the label is translated and loses its colon, then gets the translated side in
    // brackets; kink and column rows get no side.
    if (!name.empty() && name.back() == ':') name.pop_back();
    const char* seite = z->ort == Ort::Links ? "links" : z->ort == Ort::Mitte ? "Mitte" : z->ort == Ort::Rechts ? "rechts" : "";
    if (*seite) name += " (" + Funktionen::Uebersetze(seite) + ")";
    const Grenzen g = GrenzenVon(nummer, s);
    return {name, g.unten, g.oben, z->art == Art::Laenge ? " mm" : z->art == Art::Winkel ? " Grad" : ""};
}

double GespeicherterWert(int nummer, const CSegment& s)
{
    const Zeile* z = ZeileVon(nummer);
    if (!z) return 0;
    if (z->anzahl) return s.*(z->anzahl);
    if (!z->laenge) return 0;
    // Lengths come back in millimetres and angles as stored; a pitch row gives 0, while switches
    // go through the anzahl branch.
    return z->art == Art::Laenge ? mm(s.*(z->laenge)) : s.*(z->laenge);
}

std::string WertAlsText(double wert)
{
    if (!std::isfinite(wert)) return "0";
    char puffer[64];
    // %.15g keeps at most 15 significant digits, so 0.1 + 0.2 prints as 0.3.
    std::snprintf(puffer, sizeof puffer, "%.15g", wert);
    std::string text = puffer;
    // Too large or too small for plain digits: fixed decimals, trailing zeros dropped.
    if (text.find('e') != std::string::npos) {
        text = Zahlen::FormatFest(wert, 15, '.');
        if (text.find('.') != std::string::npos) {
            // Zeros are trimmed only when a point is present, so the digits of a whole number are
            // never cut.
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
        }
    }
    // The text is written with '.' and then switched to the program's decimal sign, so 2.5 shows
    // as 2,5 where that sign is a comma.
    std::replace(text.begin(), text.end(), '.', Zahlen::Dezimalzeichen());
    // The "-0" that snprintf prints for a negative zero shows as 0.
    return text == "-0" ? "0" : text;
}

std::string DachneigungText(const CSegment& s, double tiefe)
{
    if (tiefe == 0) return {};
    // The pitch is the angle of the rise from eaves to wall over the given depth: a 1 m rise over
    // 1 m gives 45 degrees, shown with two decimals.
    float dn = float(std::atan((s.Wandhoehe - s.Fronthoehe) / tiefe) * 180 / Zahlen::PI_PROGRAMM);
    return Stringoperationen::FormatZweiNachkomma(dn);
}

std::string Fuelltext(const Zeile& zeile, const CSegment& s)
{
    switch (zeile.art) {
    // Lengths are shown in whole millimetres; pitch and switch rows get no text.
    case Art::Laenge: return Zahlen::ZahlAlsText(Zahlen::GanzeMillimeter(s.*(zeile.laenge)));
    case Art::Winkel: return Stringoperationen::FormatNachkomma(0, float(s.*(zeile.laenge)));
    case Art::Anzahl: return Stringoperationen::FormatNachkomma(0, float(s.*(zeile.anzahl)));
    default: return {};
    }
}

// --- stored values against the panel's ranges ------------------------------------------------------

namespace {

// Room for the rounding of a typed millimetre value stored in metres.
constexpr double Toleranz = 1e-6;

// The doubles a segment stores beside the rows of the panel.
struct WeitererWert {
    double CSegment::*glied;
    const char* name;
};
// These members have no box; they are only checked for being finite and within Hoechstbetrag.
constexpr WeitererWert WeitereWerte[] = {
    {GLIED(AbweichendeGlasTransparenz)}, {GLIED(AnschlussLWz)}, {GLIED(AnschlussLX)}, {GLIED(AnschlussLY)},
    {GLIED(AnschlussRWz)}, {GLIED(AnschlussRX)}, {GLIED(AnschlussRY)}, {GLIED(Zusatzwinkel)},
    {GLIED(VersatzNachVorne)}, {GLIED(VersatzNachVorneVonLinksAus)}, {GLIED(UrsprungsX)}, {GLIED(UrsprungsY)},
    {GLIED(UrsprungsWZ)}, {GLIED(wz)},
};

// A value as the message shows it: the stored number, or what it is when it is none.
std::string wertText(double v)
{
    if (std::isnan(v)) return "NaN (keine Zahl)";
    if (std::isinf(v)) return v > 0 ? "unendlich" : "minus unendlich";
    // Huge values use six significant digits in exponent form instead of the long fixed form
    // WertAlsText would produce.
    if (std::fabs(v) >= 1e15) {
        char puffer[32];
        std::snprintf(puffer, sizeof puffer, "%.6g", v);
        std::string text = puffer;
        std::replace(text.begin(), text.end(), '.', Zahlen::Dezimalzeichen());
        return text;
    }
    return WertAlsText(v);
}

// Messages give lengths in metres, unlike the panel boxes, which Feld labels in millimetres.
std::string einheit(Art art) { return art == Art::Laenge ? " m" : art == Art::Winkel ? " Grad" : ""; }


// The stored value of a row in the unit the template keeps (metres, count, degrees).
double gespeichert(const Zeile& z, const CSegment& s) { return z.laenge ? s.*(z.laenge) : s.*(z.anzahl); }

// A stored value v (metres, count, degrees) against its row's range g, kept in the box's unit
// (millimetres for a length): "" when the box would take it, else the refusal in the stored unit.
std::string bereichsfehler(const Zeile& z, double v, Grenzen g)
{
    if (!std::isfinite(v)) return NichtEndlich(z.glied, v);
    const double faktor = z.art == Art::Laenge ? 1000 : 1;
    // Example: a stored 0.005 m is 5 in the box, against a range of 10 to Gross, so it is refused
    // and the message gives the bounds divided back to metres.
    const double box = v * faktor;
    if (box >= g.unten - Toleranz && box <= g.oben + Toleranz) return {};
    return Ausserhalb(z.glied, v, einheit(z.art), g.unten / faktor, g.oben / faktor);
}

std::string zeilenfehler(const Zeile& z, const CSegment& s, const PanelZustand& zustand, bool genutzt)
{
    const double v = gespeichert(z, s);
    if (!std::isfinite(v)) return NichtEndlich(z.glied, v);
    // Rows the model does not use keep only loose limits: counts from 0 to the division maximum,
    // and everything else within Hoechstbetrag.
    if (!genutzt) {
        // A count the model does not use must still be one the panel could hold (or none).
        if (z.art == Art::Anzahl && (v < 0 || v > z.bereich(s, zustand).oben))
            return Ausserhalb(z.glied, v, "", 0, z.bereich(s, zustand).oben);
        if (std::fabs(v) > Hoechstbetrag) return Ausserhalb(z.glied, v, einheit(z.art), -Hoechstbetrag, Hoechstbetrag);
        return {};
    }
    return bereichsfehler(z, v, z.bereich(s, zustand));
}

std::string listenfehler(const CSegment& s)
{
    const std::pair<const ColZahl CSegment::*, const char*> listen[] = {
        {GLIED(Breitenteilungen)},       {GLIED(Tiefenteilungen)},       {GLIED(BreitenteilungenLinks)},
        {GLIED(TiefenteilungenLinks)},   {GLIED(BreitenteilungenRechts)}, {GLIED(TiefenteilungenRechts)},
    };
    // The division lists hold millimetres, hence the bound scaled by 1000; the first bad value
    // found is reported.
    for (const auto& [liste, name] : listen)
        for (const double v : s.*liste)
            if (!std::isfinite(v) || std::fabs(v) > Hoechstbetrag * 1000)
                return std::isfinite(v) ? Ausserhalb(name, v, " mm", -Hoechstbetrag * 1000, Hoechstbetrag * 1000)
                                        : NichtEndlich(name, v);
    // Clone points are in metres, and all four coordinates are checked.
    for (const auto& p : s.KlonPunkte)
        for (const double v : {p->X, p->Y, p->Z, p->U})
            if (!std::isfinite(v) || std::fabs(v) > Hoechstbetrag)
                return std::isfinite(v) ? Ausserhalb("KlonPunkte", v, " m", -Hoechstbetrag, Hoechstbetrag)
                                        : NichtEndlich("KlonPunkte", v);
    return {};
}

} // namespace

std::string NichtEndlich(const std::string& name, double v)
{
    return name + " = " + wertText(v) + Funktionen::Uebersetze(" ist keine endliche Maßzahl.");
}

std::string Ausserhalb(const std::string& name, double v, const std::string& einheit, double unten, double oben)
{
    return name + " = " + wertText(v) + einheit + Funktionen::Uebersetze(" liegt außerhalb des erlaubten Bereichs") +
           " " + wertText(unten) + " " + Funktionen::Uebersetze("bis") + " " + wertText(oben) + einheit + ".";
}

std::set<int> GenutzteZeilen(const CSegment& s)
{
    // A name no model rule knows builds no model the panel describes: it keeps no row's range.
    const PanelZustand z = ZustandFuerModell(s.Bezeichnung);
    // As a result, Panelfehler and InBereicheBringen leave such a segment untouched, and
    // Wertefehler applies only the loose limits.
    if (!z.bekannt) return {};
    std::set<int> genutzt = z.aktiv;
    // The kink rows count as used only when the model shows the kink frame.
    if (z.Frame2)
        for (const auto& zeile : Zeilen())
            if (zeile.ort == Ort::Knick) genutzt.insert(zeile.nummer);
    return genutzt;
}

std::string Wertefehler(const CSegment& s)
{
    const PanelZustand zustand = ZustandFuerModell(s.Bezeichnung);
    const std::set<int> genutzt = GenutzteZeilen(s);
    // Checks run in table order, then the extra members, then the lists; the first message found
    // is returned, or "" when all pass.
    for (const auto& z : Zeilen()) {
        if (!z.bereich) continue;
        if (auto fehler = zeilenfehler(z, s, zustand, genutzt.count(z.nummer) != 0); !fehler.empty()) return fehler;
    }
    if (auto fehler = WeitereWertefehler(s); !fehler.empty()) return fehler;
    return listenfehler(s);
}

std::string Panelfehler(const CSegment& s) { return Panelfehler(s, GenutzteZeilen(s)); }

std::string Panelfehler(const CSegment& s, const std::set<int>& zeilen)
{
    const PanelZustand zustand = ZustandFuerModell(s.Bezeichnung);
    const std::set<int> genutzt = GenutzteZeilen(s);
    // Only rows that are both requested and used are checked; every used number comes from a model
    // rule's row set or the kink rows, so ZeileVon finds it.
    for (const int nummer : zeilen) {
        if (genutzt.count(nummer) == 0) continue;
        const Zeile& z = *ZeileVon(nummer);
        if (!z.bereich) continue;
        const Grenzen g = z.bereich(s, zustand);
        // Crossed bounds are reported before the value: row 16 with a total width of 0.01 m gets
        // 10 to 5 mm, an empty range.
        if (g.oben < g.unten) {
            const double faktor = z.art == Art::Laenge ? 1000 : 1;
            return std::string(z.glied) + ": " + Funktionen::Uebersetze("Der erlaubte Bereich") + " " +
                   wertText(g.unten / faktor) + " " + Funktionen::Uebersetze("bis") + " " + wertText(g.oben / faktor) +
                   einheit(z.art) + " " + Funktionen::Uebersetze("ist leer.");
        }
        if (auto fehler = zeilenfehler(z, s, zustand, true); !fehler.empty()) return fehler;
    }
    return {};
}

namespace {

// The stored value of row z at the nearer end of range g (the lower end of an empty range);
// false when it already lies within or stays as it was.
bool einpassen(const Zeile& z, CSegment& s, Grenzen g)
{
    const double v = gespeichert(z, s);
    if (g.unten <= g.oben && bereichsfehler(z, v, g).empty()) return false;
    // A value below the range, a NaN or an empty range goes to the lower end; only a value above
    // the range goes to the upper end.
    const bool zumAnfang = g.oben < g.unten || !(v * (z.art == Art::Laenge ? 1000 : 1) >= g.unten);
    if (z.art == Art::Anzahl) {
        // Counts are rounded up at the lower end and down at the upper end, and that division's
        // custom widths are dropped.
        const auto neu = static_cast<std::int32_t>(zumAnfang ? std::ceil(g.unten) : std::floor(g.oben));
        if (neu == s.*(z.anzahl)) return false;
        s.*(z.anzahl) = neu;
        (s.*(z.teilungen)).Leeren();
        return true;
    }
    // Example: a width of 0.005 m against a range of 10 to Gross becomes 0.01 m.
    const double neu = (zumAnfang ? g.unten : g.oben) / (z.art == Art::Laenge ? 1000 : 1);
    if (neu == s.*(z.laenge)) return false;
    s.*(z.laenge) = neu;
    return true;
}

} // namespace

void InBereicheBringen(CSegment& s, const std::set<int>& fest)
{
    const PanelZustand zustand = ZustandFuerModell(s.Bezeichnung);
    const std::set<int> genutzt = GenutzteZeilen(s);
    // Each round settles a row against the partners before it; a chain of partners needs no more
    // rounds than it has links.
    for (std::size_t runde = 0; runde <= Zeilen().size(); ++runde) {
        bool geaendert = false;
        for (const auto& z : Zeilen())
            if (z.bereich && genutzt.count(z.nummer) != 0 && fest.count(z.nummer) == 0)
                geaendert = einpassen(z, s, z.bereich(s, zustand)) || geaendert;
        // A round without any change means every used, unfixed row fits; otherwise the loop ends
        // after one round more than there are rows.
        if (!geaendert) return;
    }
}

std::string Bereichsfehler(int nummer, double v, const CSegment& s)
{
    const Zeile* z = ZeileVon(nummer);
    // A non-finite value is reported even for an unknown row, then under an empty name.
    if (!std::isfinite(v)) return NichtEndlich(z ? z->glied : "", v);
    if (!z || !z->bereich) return {};
    // v is in the stored unit; bereichsfehler scales lengths to millimetres itself.
    return bereichsfehler(*z, v, GrenzenVon(nummer, s));
}

std::string UeberstandFehler(const CSegment& s, double liVorher, double reVorher)
{
    // Exact comparison: only a side whose overhang was actually written is checked.
    const bool liNeu = s.DachueberstandLi != liVorher, reNeu = s.DachueberstandRe != reVorher;
    if (!liNeu && !reNeu) return {};
    const std::set<int> genutzt = GenutzteZeilen(s);
    for (const auto& [nummer, wert, neu] :
         {std::tuple{42, s.DachueberstandLi, liNeu}, std::tuple{41, s.DachueberstandRe, reNeu}})
        if (neu && genutzt.count(nummer) != 0)
            if (const auto grund = Bereichsfehler(nummer, wert, s); !grund.empty())
                return Funktionen::Uebersetze("Die Dachüberstände sind zu groß für die Tiefen.") + " " + grund;
    return {};
}

std::string WeitereWertefehler(const CSegment& s)
{
    for (const auto& w : WeitereWerte) {
        const double v = s.*(w.glied);
        if (!std::isfinite(v)) return NichtEndlich(w.name, v);
        if (std::fabs(v) > Hoechstbetrag) return Ausserhalb(w.name, v, "", -Hoechstbetrag, Hoechstbetrag);
    }
    return {};
}

void WertePruefen(const CSegment& s, const std::string& wer)
{
    // The caller's name wer heads the message, so the thrown TalvError tells where the bad segment
    // was met.
    if (const auto fehler = Wertefehler(s); !fehler.empty())
        throw TalvError(TalvErrorNr::Allgemein, wer + ": " + fehler, "SegmentParameter");
}

Neuaufbau Anwenden(int nummer, double v, CSegment& s)
{
    const Zeile* z = ZeileVon(nummer);
    // Pitch rows, switch rows and unknown rows are not taken from a typed number.
    if (!z || z->art == Art::Neigung || z->art == Art::Schalter) return Neuaufbau::Keiner;
    // v comes in the box's unit; the range check and its refusal speak of the stored value.
    const double faktor = z->art == Art::Laenge ? 1000 : 1;
    // Example: 4200 typed into row 8 is checked as 4.2 m and, if allowed, stored as Breite = 4.2,
    // returning Ganz because row 8 is a whole-rebuild row.
    if (const auto fehler = bereichsfehler(*z, v / faktor, GrenzenVon(nummer, s)); !fehler.empty())
        throw TalvError(TalvErrorNr::Allgemein, fehler, "SegmentParameter.Anwenden");
    if (z->art == Art::Anzahl) {
        // A fraction typed over the stored count changes nothing unless the count it rounds to
        // differs: the custom field widths of that division stay.
        const std::int32_t neu = Zahlen::CLng(v);
        if (neu == s.*(z->anzahl)) return Neuaufbau::Keiner;
        s.*(z->anzahl) = neu;
        (s.*(z->teilungen)).Leeren();
    } else {
        const double wert = z->art == Art::Laenge ? v / 1000 : v;
        // An unchanged length neither marks the model as edited nor asks for a rebuild.
        if (wert == s.*(z->laenge)) return Neuaufbau::Keiner;
        s.*(z->laenge) = wert;
    }
    // Only one side of the roof carries an overhang at a time.
    if (nummer == 41) s.DachueberstandLi = 0;
    if (nummer == 42) s.DachueberstandRe = 0;
    // A value taken into the segment is an edit, however it was taken (Enter, leaving the box, a
    // command that takes the typed value first), whether or not a rebuild follows.
    ModellUmgebung::Aktuell().Geaendert();
    return z->ganz ? Neuaufbau::Ganz : Neuaufbau::Segment;
}

bool ChangeSizeFassadenelement(const std::shared_ptr<CFassadenelement>& element, double diff)
{
    // Refuses a missing element or facade, and a width that would fall below zero.
    if (!element || !element->Fassade || element->Breite + diff < 0) return false;
    CFassade& fassade = *element->Fassade;
    const std::int32_t anzahl = fassade.Fassadenelemente.Count();
    // A lone element has no neighbour to trade width with, and an index outside the facade's list
    // is refused.
    if (anzahl == 1 || element->indx < 1 || element->indx > anzahl) return false;
    // The last element takes its amount from the one before it, every other from the next.
    const bool vomNaechsten = element->indx < anzahl;
    const auto nachbar = fassade.Fassadenelemente.Item(vomNaechsten ? element->indx + 1 : element->indx - 1);
    if (!nachbar || nachbar->Breite - diff < 0) return false;

    // Both centres move diff/2 along the same angle: widths 1.0 and 1.0 with diff 0.2 become 1.2
    // and 0.8, and each centre moves 0.1.
    const double winkel = vomNaechsten ? element->wz + 180 : element->wz;
    for (CFassadenelement* e : {element.get(), nachbar.get()}) {
        e->Breite += e == element.get() ? diff : -diff;
        // The relative width is the element's share of the facade width, kept in step with the
        // absolute one.
        e->breite_relativ = e->Breite / fassade.Breite;
        MathModule::PolarPunkt2D(e->X, e->Y, winkel, diff / 2, e->X, e->Y);
    }
    // The facade is laid out again only while its segment still exists; all six layout arguments
    // are zero.
    if (const SegmentZeiger segment = SegmentHandle::Sperren(fassade.Segment))
        segment->FassadenAbmessungenAktualisieren(fassade, 0, 0, 0, 0, 0, 0);

    ModellUmgebung& umgebung = ModellUmgebung::Aktuell();
    // The changed element becomes the marked one and is marked again, then the view angle is
    // reloaded.
    umgebung.MarkiertesFassadenelement = element;
    umgebung.MarkiereFassadenelement(20, 0);
    if (CWintergarten* w = TALVDeklarationen::Wintergarten.get()) w->BlickwinkelLaden();
    umgebung.SpeichernNichtNachfragen = false;
    return true;
}

} // namespace SegmentParameter

#undef GLIED
