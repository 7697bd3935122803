#include "model/SegmentParameter.h"

#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "geometry/MathModule.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace SegmentParameter {

namespace {

using S = CSegment;

Zeile laenge(int n, const char* key, const char* text, Ort ort, double S::*m, bool ganz = false)
{
    Zeile z{n, key, text, ort, Art::Laenge};
    z.laenge = m;
    z.ganz = ganz;
    return z;
}

Zeile uebernahme(Zeile z, const char* wert)
{
    z.uebernahme = wert;
    return z;
}

Zeile teilung(int n, const char* key, Ort ort, bool breite, std::int32_t S::*anzahl, ColZahl S::*liste,
              const char* wo, double S::*bezug)
{
    Zeile z{n, key, breite ? "Teilung Breite:" : "Teilung Tiefe:", ort, Art::Anzahl};
    z.anzahl = anzahl;
    z.teilungen = liste;
    z.teilungWo = wo;
    z.teilungBreite = breite;
    z.bezugsmass = bezug;
    return z;
}

Zeile neigung(int n, Ort ort, double S::*tiefe)
{
    Zeile z{n, "", "Dachneigung:", ort, Art::Neigung};
    z.neigungstiefe = tiefe;
    return z;
}

std::vector<Zeile> tabelle()
{
    std::vector<Zeile> t = {
        laenge(8, "Gesamtbreite", "Gesamtbreite:", Ort::Spalte, &S::Breite, true),
        uebernahme(laenge(9, "Gesamttiefe", "Gesamttiefe:", Ort::Spalte, &S::Tiefe), "Gesamttiefe"),
        uebernahme(laenge(10, "Fronthoehe", "Traufhöhe:", Ort::Spalte, &S::Fronthoehe), "Fronthoehe"),
        uebernahme(laenge(11, "Wandhoehe", "Anlehnhöhe:", Ort::Spalte, &S::Wandhoehe), "Wandhoehe"),
        laenge(18, "Breite Mitte", "Breite Mitte:", Ort::Spalte, &S::BreiteMitte),
        laenge(15, "Tiefe Schraege", "Tiefe Schräge:", Ort::Spalte, &S::TiefeDerSchraege),
        laenge(19, "Breite vorne", "Breite vorne:", Ort::Spalte, &S::BreiteVorne),
        laenge(20, "Tiefe vorne", "Tiefe vorne:", Ort::Spalte, &S::TiefeVorne),
        Zeile{Glasstoss, "Glasstoss", "Glasstoß", Ort::Spalte, Art::Schalter, nullptr, &S::Glasstoss},
        laenge(16, "Breite Schraege", "Breite Schräge:", Ort::Spalte, &S::BreiteDerSchraege),

        laenge(34, "", "Tiefe Knick vorne:", Ort::Knick, &S::TiefeKnickVorne),
        laenge(35, "", "Höhe Knick vorne:", Ort::Knick, &S::HoeheKnickVorne),
        laenge(36, "", "Tiefe Knick hinten:", Ort::Knick, &S::TiefeKnickHinten),
        laenge(37, "", "Höhe Knick hinten:", Ort::Knick, &S::HoeheKnickHinten),

        uebernahme(laenge(25, "Tiefe links", "Tiefe:", Ort::Links, &S::TiefeLinks), "Gesamttiefe links"),
        teilung(21, "Teilung Breite links", Ort::Links, true, &S::TeilungBreiteLinks, &S::BreitenteilungenLinks,
                "links", &S::TeilungsbezugsmassBreiteLinks),
        teilung(24, "Teilung Tiefe links", Ort::Links, false, &S::TeilungTiefeLinks, &S::TiefenteilungenLinks,
                "links", &S::TeilungsbezugsmassTiefeLinks),
        laenge(26, "Breite Schraege links", "Breite Schräge:", Ort::Links, &S::BreiteDerSchraegeLinks),
        laenge(27, "Breite hinten links", "Breite hinten:", Ort::Links, &S::BreiteHintenLinks, true),
        laenge(42, "DachueberstandLi", "Dachüberstand:", Ort::Links, &S::DachueberstandLi),
        neigung(31, Ort::Links, &S::TiefeLinks),

        teilung(13, "Teilung Breite", Ort::Mitte, true, &S::TeilungBreite, &S::Breitenteilungen, "mitte",
                &S::TeilungsbezugsmassBreite),
        teilung(14, "Teilung Tiefe", Ort::Mitte, false, &S::TeilungTiefe, &S::Tiefenteilungen, "mitte",
                &S::TeilungsbezugsmassTiefe),
        Zeile{39, "Tellerwinkel", "Tellerwinkel:", Ort::Mitte, Art::Winkel, &S::Tellerwinkel, nullptr, nullptr, true},
        laenge(40, "Dachueberstand", "Dachüberstand:", Ort::Mitte, &S::Dachueberstand),
        neigung(12, Ort::Mitte, &S::Tiefe),

        uebernahme(laenge(22, "Tiefe rechts", "Tiefe:", Ort::Rechts, &S::TiefeRechts), "Gesamttiefe rechts"),
        teilung(17, "Teilung Breite rechts", Ort::Rechts, true, &S::TeilungBreiteRechts, &S::BreitenteilungenRechts,
                "rechts", &S::TeilungsbezugsmassBreiteRechts),
        teilung(23, "Teilung Tiefe rechts", Ort::Rechts, false, &S::TeilungTiefeRechts, &S::TiefenteilungenRechts,
                "rechts", &S::TeilungsbezugsmassTiefeRechts),
        laenge(29, "Breite Schraege rechts", "Breite Schräge:", Ort::Rechts, &S::BreiteDerSchraegeRechts),
        laenge(28, "Breite hinten rechts", "Breite hinten:", Ort::Rechts, &S::BreiteHintenRechts, true),
        laenge(41, "DachueberstandRe", "Dachüberstand:", Ort::Rechts, &S::DachueberstandRe),
        neigung(30, Ort::Rechts, &S::TiefeRechts),
    };
    return t;
}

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
    static const std::set<int> abschluss = {9, 10, 11, 40, 12};
    static const std::set<int> walmseiten = {10, 11, 25, 21, 24, 42, 31, 22, 17, 23, 41, 30};
    static const std::set<int> innenecke = {10, 11, 25, 21, 24, 27, 42, 31, 22, 17, 23, 28, 41, 30};
    const auto mit = [](std::set<int> basis, std::initializer_list<int> dazu, std::initializer_list<int> ohne = {}) {
        basis.insert(dazu);
        for (int n : ohne) basis.erase(n);
        return basis;
    };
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

double mm(double meter) { return meter * 1000; }

} // namespace

const std::vector<Zeile>& Zeilen()
{
    static const std::vector<Zeile> t = tabelle();
    return t;
}

const Zeile* ZeileVon(int nummer)
{
    for (const auto& z : Zeilen())
        if (z.nummer == nummer) return &z;
    return nullptr;
}

const Zeile* ZeileMitSchluessel(const std::string& schluessel)
{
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
    if (!hatSegmente) {
        z.Frame2 = false;
        return z;
    }
    for (const auto& regel : modellregeln())
        if (regel.trifft(name)) {
            z.Funktionen = regel.funktionen;
            z.Frame2 = regel.frame2;
            z.aktiv = regel.aktiv;
            return z;
        }
    for (const auto& zeile : Zeilen())
        if (zeile.ort != Ort::Knick) z.aktiv.insert(zeile.nummer);
    return z;
}

Grenzen GrenzenVon(int nummer, const CSegment& s, const PanelZustand& zustand)
{
    const std::string& m = s.Bezeichnung;
    const bool knick = m == "Solarknick", innen = m == "Innenecke";
    constexpr double gross = 100000;
    switch (nummer) {
    case 8: return {zustand.Aktiv(16) ? mm(s.BreiteDerSchraege) + 5 : 10, gross};
    case 9: {
        double unten = zustand.Aktiv(15) ? mm(s.TiefeDerSchraege) + 2 : 10;
        if (knick) unten = mm(s.TiefeKnickHinten) + 1;
        return {unten, gross};
    }
    case 10: return {10, knick ? mm(s.HoeheKnickVorne) - 1 : innen ? mm(s.Wandhoehe) - 1 : gross};
    case 11: return {knick ? mm(s.HoeheKnickHinten) + 1 : innen ? mm(s.Fronthoehe) + 1 : 10, gross};
    case 18: case 19: case 20: return {10, gross};
    case 15: return {m == "Modell 2" ? -10000.0 : 10.0, mm(s.Tiefe) - 2};
    case 16: return {10, mm(s.Breite) - 5};
    case 34: return {1, mm(s.TiefeKnickHinten) - 1};
    case 35: return {mm(s.Fronthoehe) + 1, mm(s.HoeheKnickHinten) - 1};
    case 36: return {mm(s.TiefeKnickVorne) + 1, mm(s.Tiefe) - 1};
    case 37: return {mm(s.HoeheKnickVorne) + 1, mm(s.Wandhoehe) - 1};
    case 13: case 14: case 21: case 24: case 17: case 23: return {1, 20};
    case 39: return {1, 150};
    case 40: return {0, 10000};
    case 25: return {zustand.Aktiv(29) ? mm(s.BreiteDerSchraegeRechts) + 10 : 10,
                     innen ? mm(s.BreiteHintenRechts) - mm(s.DachueberstandLi) - 1 : gross};
    case 22: return {zustand.Aktiv(26) ? mm(s.BreiteDerSchraegeLinks) + 10 : 10,
                     innen ? mm(s.BreiteHintenLinks) - mm(s.DachueberstandRe) - 1 : gross};
    case 26: return {10, mm(s.TiefeRechts) - 10};
    case 29: return {10, mm(s.TiefeLinks) - 10};
    case 27: return {innen ? mm(s.DachueberstandRe) + mm(s.TiefeRechts) + 1 : 10, gross};
    case 28: return {innen ? mm(s.DachueberstandLi) + mm(s.TiefeLinks) + 1 : 10, gross};
    case 42: return {0, innen ? mm(s.BreiteHintenRechts) - mm(s.TiefeLinks) - 1 : 10000};
    case 41: return {0, innen ? mm(s.BreiteHintenLinks) - mm(s.TiefeRechts) - 1 : 10000};
    default: return {0, 0};
    }
}

Grenzen GrenzenVon(int nummer, const CSegment& s) { return GrenzenVon(nummer, s, ZustandFuerModell(s.Bezeichnung)); }

double GespeicherterWert(int nummer, const CSegment& s)
{
    const Zeile* z = ZeileVon(nummer);
    if (!z) return 0;
    if (z->anzahl) return s.*(z->anzahl);
    if (!z->laenge) return 0;
    return z->art == Art::Laenge ? mm(s.*(z->laenge)) : s.*(z->laenge);
}

std::string WertAlsText(double wert)
{
    if (!std::isfinite(wert)) return "0";
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.15g", wert);
    std::string text = puffer;
    // Too large or too small for plain digits: fixed decimals, trailing zeros dropped.
    if (text.find('e') != std::string::npos) {
        text = Zahlen::FormatFest(wert, 15, '.');
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') text.pop_back();
        }
    }
    std::replace(text.begin(), text.end(), '.', Zahlen::Dezimalzeichen());
    return text == "-0" ? "0" : text;
}

std::string DachneigungText(const CSegment& s, double tiefe)
{
    if (tiefe == 0) return {};
    float dn = float(std::atan((s.Wandhoehe - s.Fronthoehe) / tiefe) * 180 / Zahlen::PI_PROGRAMM);
    return Stringoperationen::FormatZweiNachkomma(dn);
}

Neuaufbau Anwenden(int nummer, double v, CSegment& s)
{
    const Zeile* z = ZeileVon(nummer);
    if (!z || z->art == Art::Neigung || z->art == Art::Schalter) return Neuaufbau::Keiner;
    if (z->art == Art::Anzahl) {
        // A fraction typed over the stored count changes nothing unless the count it rounds to
        // differs: the custom field widths of that division stay.
        const std::int32_t neu = Zahlen::CLng(v);
        if (neu == s.*(z->anzahl)) return Neuaufbau::Keiner;
        s.*(z->anzahl) = neu;
        (s.*(z->teilungen)).Leeren();
    } else {
        const double wert = z->art == Art::Laenge ? v / 1000 : v;
        if (wert == s.*(z->laenge)) return Neuaufbau::Keiner;
        s.*(z->laenge) = wert;
    }
    // Only one side of the roof carries an overhang at a time.
    if (nummer == 41) s.DachueberstandLi = 0;
    if (nummer == 42) s.DachueberstandRe = 0;
    return z->ganz ? Neuaufbau::Ganz : Neuaufbau::Segment;
}

bool ChangeSizeFassadenelement(const std::shared_ptr<CFassadenelement>& element, double diff)
{
    if (!element || !element->Fassade || element->Breite + diff < 0) return false;
    CFassade& fassade = *element->Fassade;
    const std::int32_t anzahl = fassade.Fassadenelemente.Count();
    if (anzahl == 1 || element->indx < 1 || element->indx > anzahl) return false;
    // The last element takes its amount from the one before it, every other from the next.
    const bool vomNaechsten = element->indx < anzahl;
    const auto nachbar = fassade.Fassadenelemente.Item(vomNaechsten ? element->indx + 1 : element->indx - 1);
    if (!nachbar || nachbar->Breite - diff < 0) return false;

    const double winkel = vomNaechsten ? element->wz + 180 : element->wz;
    for (CFassadenelement* e : {element.get(), nachbar.get()}) {
        e->Breite += e == element.get() ? diff : -diff;
        e->breite_relativ = e->Breite / fassade.Breite;
        MathModule::PolarPunkt2D(e->X, e->Y, winkel, diff / 2, e->X, e->Y);
    }
    if (const SegmentZeiger segment = SegmentHandle::Sperren(fassade.Segment))
        segment->FassadenAbmessungenAktualisieren(fassade, 0, 0, 0, 0, 0, 0);

    ModellUmgebung& umgebung = ModellUmgebung::Aktuell();
    umgebung.MarkiertesFassadenelement = element;
    umgebung.MarkiereFassadenelement(20, 0);
    if (CWintergarten* w = TALVDeklarationen::Wintergarten.get()) w->BlickwinkelLaden();
    umgebung.SpeichernNichtNachfragen = false;
    return true;
}

} // namespace SegmentParameter
