#include "model/Wertuebernahme.h"

#include "core/Stringoperationen.h"
#include "core/Zahlen.h"
#include "model/CSegment.h"

#include <cmath>

namespace Wertuebernahme {
namespace {

bool istTiefe(const std::string& wert) { return wert == Gesamttiefe || wert == GesamttiefeLinks || wert == GesamttiefeRechts; }

// The half and corner models keep a depth per side; the side facing the segment counts.
bool hatSeitentiefen(const std::string& name)
{
    return name == "Modell 5 halb" || name == "Modell 4 halb" || name == "Innenecke" || name == "Modell 11";
}

// The neighbour's value where it meets the segment. The bevel of a bevelled neighbour lies at the
// segment when the neighbour's side names the side the segment stands on (a left neighbour added
// "rechts"); then its depth and heights there differ from its main ones.
std::optional<double> vomNachbarn(const CSegment& N, const std::string& wert, bool linkerNachbar)
{
    const bool schraegeZumSegment = N.wo == (linkerNachbar ? "rechts" : "links");
    const double anteil = N.TiefeDerSchraege / N.Tiefe; // share of the depth the bevel takes
    if (istTiefe(wert)) {
        if (schraegeZumSegment && (N.Bezeichnung == "Modell 2" || N.Bezeichnung == "Modell 2a"))
            return N.Tiefe - N.TiefeDerSchraege;
        if (hatSeitentiefen(N.Bezeichnung)) return linkerNachbar ? N.TiefeRechts : N.TiefeLinks;
        return N.Tiefe;
    }
    if (wert == Fronthoehe) {
        if (schraegeZumSegment && N.Bezeichnung == "Modell 2a") return N.Fronthoehe + anteil * (N.Wandhoehe - N.Fronthoehe);
        return N.Fronthoehe;
    }
    if (wert == Wandhoehe) {
        if (schraegeZumSegment && N.Bezeichnung == "Modell 2") return N.Wandhoehe - anteil * (N.Wandhoehe - N.Fronthoehe);
        return N.Wandhoehe;
    }
    return std::nullopt;
}

// The pitch in degrees when the text passes; an empty text is no pitch, although the plain range
// check would read it as 0.
std::optional<double> neigung(const std::string& dnText)
{
    if (dnText.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    const std::string geprueft = Stringoperationen::EingabePruefen(dnText, 0, 80);
    if (geprueft == "x") return std::nullopt;
    return Stringoperationen::TextZuZahl(geprueft);
}

// The side depths follow the segment's main heights, not heights of their own side.
std::optional<double> ausNeigung(const CSegment& S, const std::string& wert, const std::string& dnText)
{
    const auto dn = neigung(dnText);
    if (!dn) return std::nullopt;
    const double t = std::tan(*dn / 180 * Zahlen::PI_PROGRAMM);
    if (istTiefe(wert)) return (S.Wandhoehe - S.Fronthoehe) / t;
    if (wert == Fronthoehe) return S.Wandhoehe - S.Tiefe * t;
    if (wert == Wandhoehe) return S.Fronthoehe + S.Tiefe * t;
    return std::nullopt;
}

} // namespace

std::optional<double> Wert(const CSegment& segment, const std::string& wert, Quelle quelle, const std::string& dnText)
{
    std::optional<double> ergebnis;
    if (quelle == Quelle::Neigung) {
        ergebnis = ausNeigung(segment, wert, dnText);
    } else {
        const auto nachbar = (quelle == Quelle::Links ? segment.Linksdaneben : segment.Rechtsdaneben).lock();
        if (nachbar) ergebnis = vomNachbarn(*nachbar, wert, quelle == Quelle::Links);
    }
    if (ergebnis && !std::isfinite(*ergebnis)) return std::nullopt;
    return ergebnis;
}

bool NeigungGueltig(const std::string& dnText) { return neigung(dnText).has_value(); }

std::optional<std::string> Text(const CSegment& segment, const std::string& wert, Quelle quelle, const std::string& dnText)
{
    const auto meter = Wert(segment, wert, quelle, dnText);
    if (!meter) return std::nullopt;
    return Zahlen::ZahlAlsText(*meter * 1000);
}

} // namespace Wertuebernahme
