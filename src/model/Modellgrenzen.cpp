#include "model/Modellgrenzen.h"

#include "model/CBalkonplatte.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CWintergarten.h"
#include "model/FassadenFunktionen.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace Modellgrenzen {

namespace {

// Room for a value typed in another unit (millimetres, single precision) and kept in metres.
double toleranz(double grenze) { return 1e-6 * std::max(1.0, std::fabs(grenze)); }

#define GLIED(R, m, g)                                                                                      \
    Glied<R>{#m, [](const R& r) -> double { return r.m; }, g,                                                 \
             [](R& r, double v) { r.m = static_cast<std::remove_reference_t<decltype(r.m)>>(v); }}

template <class R>
const Grenze* suchen(const std::vector<Glied<R>>& glieder, std::string_view name)
{
    for (const auto& g : glieder)
        if (g.name == name) return &g.grenze;
    return nullptr;
}

} // namespace

bool Innerhalb(const Grenze& g, double v)
{
    return std::isfinite(v) && v >= g.unten - toleranz(g.unten) && v <= g.oben + toleranz(g.oben);
}

std::string Fehler(const std::string& name, double v, const Grenze& g)
{
    if (!std::isfinite(v)) return SegmentParameter::NichtEndlich(name, v);
    if (!Innerhalb(g, v)) return SegmentParameter::Ausserhalb(name, v, g.einheit, g.unten, g.oben);
    return {};
}

// The building points stand at any place and turn. The sill's cross-section and the outer shares
// of transom, sill and glazing bar, which templates keep though no dialog edits them, keep the
// ranges of their siblings in the cross-section dialog.
const std::vector<Glied<CWintergarten>>& WintergartenGlieder()
{
    using W = CWintergarten;
    static const std::vector<Glied<W>> glieder = {
        GLIED(W, BauPunktLx, Ort),           GLIED(W, BauPunktLy, Ort),          GLIED(W, BauPunktLw, Drehung),
        GLIED(W, BauPunktRx, Ort),           GLIED(W, BauPunktRy, Ort),          GLIED(W, BauPunktRw, Drehung),
        GLIED(W, Schwellen_b, Querschnitt),  GLIED(W, Schwellen_h, Querschnitt), GLIED(W, Aussen_Riegel, Aussenanteil),
        GLIED(W, Aussen_Schwelle, Aussenanteil), GLIED(W, Aussen_Sprosse, Aussenanteil),
    };
    return glieder;
}

// The stored camera: any place, a finite view angle.
const std::vector<Glied<WintergartenSzenenwerte>>& AnsichtGlieder()
{
    using A = WintergartenSzenenwerte;
    static const std::vector<Glied<A>> glieder = {GLIED(A, Px, Ort),   GLIED(A, Py, Ort),   GLIED(A, Pz, Ort),
                                                  GLIED(A, EyeX, Ort), GLIED(A, EyeY, Ort), GLIED(A, EyeZ, Ort),
                                                  GLIED(A, tanw, Ort)};
    return glieder;
}

const std::vector<Glied<CFassade>>& FassadenGlieder()
{
    static const std::vector<Glied<CFassade>> glieder = {GLIED(CFassade, Breite, Weite)};
    return glieder;
}

// A picked node stands at a segment point, so at any place.
const std::vector<Glied<Knotenort>>& KnotenGlieder()
{
    static const std::vector<Glied<Knotenort>> glieder = {GLIED(Knotenort, X, Ort), GLIED(Knotenort, Y, Ort),
                                                          GLIED(Knotenort, Z, Ort)};
    return glieder;
}

// The wall base and the sill level keep the ranges of their dialogs; the element's place, share
// and the heights of its top corners follow its facade's layout (the top corners stand where the
// roof meets the facade, which on a steep roof lies higher than any one length of the panel).
const std::vector<Glied<CFassadenelement>>& ElementGlieder()
{
    using E = CFassadenelement;
    constexpr Grenze Mauerdicke{0, FassadenFunktionen::MauerDickeMm / 1000, " m"};
    constexpr Grenze Mauerhoehe{-FassadenFunktionen::MauerHoeheMm / 1000, FassadenFunktionen::MauerHoeheMm / 1000, " m"};
    static const std::vector<Glied<E>> glieder = {
        GLIED(E, Breite, Weite),       GLIED(E, breite_relativ, Anteil), GLIED(E, Hoehe, Ort),
        GLIED(E, wx, Drehung),         GLIED(E, wx2, Drehung),           GLIED(E, wz, Drehung),
        GLIED(E, X, Ort),              GLIED(E, Y, Ort),                 GLIED(E, Z, Ort),
        GLIED(E, hoehe_links, Ort),    GLIED(E, hoehe_rechts, Ort),      GLIED(E, Niveau, Hoehe),
        GLIED(E, MauerDicke, Mauerdicke), GLIED(E, MauerHoeheLinks, Mauerhoehe),
        GLIED(E, MauerHoeheRechts, Mauerhoehe),
    };
    return glieder;
}

const std::vector<Glied<CBalkonplatte>>& BalkonGlieder()
{
    using B = CBalkonplatte;
    static const std::vector<Glied<B>> glieder = {GLIED(B, Dicke, Hoehe), GLIED(B, Hoehe, Hoehe), GLIED(B, dU, Hoehe)};
    return glieder;
}

const std::vector<Glied<CObjData>>& ObjektGlieder()
{
    using O = CObjData;
    static const std::vector<Glied<O>> glieder = {
        GLIED(O, X, Ort),  GLIED(O, Y, Ort),  GLIED(O, Z, Ort),  GLIED(O, dx, Ort),      GLIED(O, dy, Ort),
        GLIED(O, dz, Ort), GLIED(O, wx, Drehung), GLIED(O, wy, Drehung), GLIED(O, wz, Drehung),
    };
    return glieder;
}

#undef GLIED

std::vector<Knotenort> KnotenOrte(const CFassade& f)
{
    constexpr std::size_t X = 5; // 0-based entry of X within a node
    const auto eintrag = [&](std::size_t i) { return i < f.Knoten.size() ? CFassade::KnotenZahl(f.Knoten[i]) : 0.0; };
    std::vector<Knotenort> orte;
    for (std::size_t k = 0; k < f.Knoten.size(); k += CFassade::KnotenEintraege)
        orte.push_back({eintrag(k + X), eintrag(k + X + 1), eintrag(k + X + 2)});
    return orte;
}

const Grenze* GrenzeVon(Satz satz, std::string_view glied)
{
    switch (satz) {
    case Satz::Wintergarten: return suchen(WintergartenGlieder(), glied);
    case Satz::Ansicht: return suchen(AnsichtGlieder(), glied);
    case Satz::Fassade: return suchen(FassadenGlieder(), glied);
    case Satz::Fassadenknoten: return suchen(KnotenGlieder(), glied);
    case Satz::Fassadenelement: return suchen(ElementGlieder(), glied);
    case Satz::Balkonplatte: return suchen(BalkonGlieder(), glied);
    case Satz::Einrichtungsobjekt: return suchen(ObjektGlieder(), glied);
    }
    return nullptr;
}

} // namespace Modellgrenzen
