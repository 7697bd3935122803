#pragma once
// Simple segment models for the model's tests, registered in the model table in place of the
// real segment models. "Testmodell" is a rectangular lean-to box of the segment's Breite, Tiefe,
// Wandhoehe and Fronthoehe in its own frame (house wall along X, right connection at the origin,
// garden at negative Y, Z up):
//   floor 1 (0, 0)  2 (−B, 0)  3 (−B, −T)  4 (0, −T)   (counter-clockwise, area B·T)
//   top   5 … 8 above 1 … 4: 5 and 6 at Wandhoehe, 7 and 8 at Fronthoehe (the eaves)
//   gutter 1 (−B, −T − Dachueberstand, Fronthoehe) → 2 (0, −T − Dachueberstand, Fronthoehe)
//   left connection (−B, 0, 180), right connection (0, 0, 0), both present
// It places itself with DrehVerschieb(wo) once, then builds two parts when the scene has a
// player and a mesh constructor, and, when the segment has no facade yet, one front facade
// (bottom right = point 4) with one element; the facade layout runs only when one is registered,
// otherwise the outline is written here.
// Variants: "Testabschluss links" has no left connection, "Testabschluss rechts" no right one
// (they close that end of the chain); "Testmodell Fehler" fails after its placement.
// Every build is recorded in Bauprotokoll() in the order of building.
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/SegmentModelle.h"
#include "platform/common/TalvError.h"
#include "scene/ColEinzelteil.h"
#include "scene/SzenenZustand.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

// The first line of a construction message: the step that failed (what went wrong follows).
inline std::string ersteZeile(const std::string& meldung) { return meldung.substr(0, meldung.find('\n')); }

namespace TestModell {

inline const std::string Name = "Testmodell";
inline const std::string AbschlussLinks = "Testabschluss links";
inline const std::string AbschlussRechts = "Testabschluss rechts";
inline const std::string Fehler = "Testmodell Fehler";

struct Baueintrag {
    SegmentRef segment;            // expires with the segment
    const CSegment* adresse = nullptr; // for comparing only, never dereferenced
    std::string Bezeichnung;
    std::string wo;                // the side argument of the construction
};

inline std::vector<Baueintrag>& Bauprotokoll()
{
    static std::vector<Baueintrag> protokoll;
    return protokoll;
}

// The names of the built segments in the order of building, each with its side ("Testmodell/links").
inline std::vector<std::string> Bauordnung()
{
    std::vector<std::string> namen;
    for (const auto& e : Bauprotokoll()) namen.push_back(e.Bezeichnung + "/" + e.wo);
    return namen;
}

namespace detail {

inline void setze(CSegment::Punktspeicher& speicher, std::int32_t i, double x, double y, double z)
{
    speicher[static_cast<std::size_t>(i)] = {x, y, z};
}

inline void punkteSchreiben(CSegment& s)
{
    const double b = s.Breite, t = s.Tiefe, wh = s.Wandhoehe, fh = s.Fronthoehe;
    const double xy[4][2] = {{0, 0}, {-b, 0}, {-b, -t}, {0, -t}};
    for (std::int32_t i = 0; i < 4; ++i) {
        setze(s.SegmentPunkte, i + 1, xy[i][0], xy[i][1], 0);
        setze(s.SegmentPunkte, i + 5, xy[i][0], xy[i][1], i < 2 ? wh : fh);
    }
    s.anzSegmentPunkte = 8;
    s.AnzFussbodenPunkte = 4;
    s.DN = t > 0 ? static_cast<float>(std::atan((wh - fh) / t) * 180.0 / std::numbers::pi) : 0.0f;

    // The overhang store: the eaves points 7 and 8 moved out and lowered along the pitch.
    s.UeberstandPunkte = s.SegmentPunkte;
    s.anzUeberstandPunkte = 8;
    const double ue = s.Dachueberstand;
    const double senkung = t > 0 ? ue * (wh - fh) / t : 0;
    for (const std::int32_t i : {7, 8}) {
        auto& p = s.UeberstandPunkte[static_cast<std::size_t>(i)];
        p.Y -= ue;
        p.Z -= senkung;
    }
    setze(s.RinnenPunkte, 1, -b, -t - ue, fh - senkung);
    setze(s.RinnenPunkte, 2, 0, -t - ue, fh - senkung);
    s.anzRpunkte = 2;

    s.AnschlussLX = -b, s.AnschlussLY = 0, s.AnschlussLWz = 180;
    s.AnschlussRX = 0, s.AnschlussRY = 0, s.AnschlussRWz = 0;
    s.AnschlussLVorhanden = s.Bezeichnung != AbschlussLinks;
    s.AnschlussRVorhanden = s.Bezeichnung != AbschlussRechts;
    s.TeilungsbezugsmassBreite = b;
    s.TeilungsbezugsmassTiefe = t;
}

inline void teileBauen(CSegment& s)
{
    auto* player = Szene().Preview1;
    auto* konstruktor = Szene().O2cConst;
    if (!player || !konstruktor) return;
    const std::string textur = s.TALV ? s.TALV->TexturDateinameRahmen : std::string{};
    const auto balken = [&](std::int32_t a, std::int32_t e, const std::string& art) {
        s.Einzelteile.Erzeugen(s.getPunktX(a), s.getPunktY(a), s.getPunktZ(a), s.getPunktX(e), s.getPunktY(e),
                               s.getPunktZ(e), 0.1, 0.1, 0, 1, 1, 1, 1, 0, 0, textur, "", 1, *konstruktor,
                               *player, art, 0, 1, 0, 0, 0, 0, 0, 0);
    };
    balken(5, 6, Teilart::Wandanschluss);
    balken(8, 7, Teilart::Traufe);
}

inline void fassadeBauen(CSegment& s)
{
    if (s.Fassaden.Count() > 0) return;
    const auto fassade = s.Fassaden.Add();
    fassade->Segment = s.weak_from_this();
    const auto element = fassade->Fassadenelemente.Add();
    element->indx = 1;
    element->Fassade = fassade.get();
    element->breite_relativ = 1;
    if (SegmentModelle::HatFassadenlayout()) {
        s.FassadenAbmessungenAktualisieren(*fassade, 4, 3, 7, 8, 0, 0);
        return;
    }
    // No layout registered: the outline the layout would give a rectangle, bottom right first.
    for (const std::int32_t i : {4, 3, 7, 8}) fassade->KonturPunkte.Add(s.getPunktX(i), s.getPunktY(i), s.getPunktZ(i));
    fassade->Breite = std::hypot(s.getPunktX(4) - s.getPunktX(3), s.getPunktY(4) - s.getPunktY(3));
    element->Breite = fassade->Breite;
    for (const std::int32_t i : {4, 3, 7, 8}) element->Polypunkte.Add(s.getPunktX(i), s.getPunktY(i), s.getPunktZ(i));
}

inline void bauen(CSegment& s, const std::string& wo)
{
    Bauprotokoll().push_back({s.weak_from_this(), &s, s.Bezeichnung, wo});
    punkteSchreiben(s);
    s.DrehVerschieb(wo);
    if (s.Bezeichnung == Fehler) throw TalvError(TalvErrorNr::Allgemein, "Testfehler", "TestModell");
    teileBauen(s);
    fassadeBauen(s);
}

} // namespace detail

// Registers the test models (replacing earlier entries of the same names) and empties the record.
inline void Registrieren()
{
    Bauprotokoll().clear();
    SegmentModelle::Registrieren({Name, AbschlussLinks, AbschlussRechts, Fehler}, SegmentModelle::Seite::Jede,
                                 &detail::bauen);
}

// A new segment of the conservatory (appended to Segmente, TALV set) with the test model's
// sizes: 2 m wide, 3 m deep, 3 m at the wall, 2.5 m at the front, no overhang. Not built and not
// linked into the chain.
inline SegmentZeiger NeuesSegment(CWintergarten& wg, const std::string& name = Name, const std::string& wo = "rechts")
{
    auto s = wg.Segmente.Add();
    s->TALV = &wg;
    s->Bezeichnung = name;
    s->wo = wo;
    s->Breite = 2, s->Tiefe = 3, s->Wandhoehe = 3, s->Fronthoehe = 2.5;
    return s;
}

} // namespace TestModell
