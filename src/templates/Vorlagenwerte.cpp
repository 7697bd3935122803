#include "templates/Vorlagenwerte.h"

#include "core/FunktionenUebersetzung.h"
#include "model/CBalkonplatte.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/FassadenFunktionen.h"
#include "model/SegmentParameter.h"
#include "platform/common/TalvError.h"
#include "profiles/Querschnittstabellen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Vorlagenwerte {

namespace {

using SegmentParameter::Hoechstbetrag;

// A length as long as the longest one the segment panel takes (metres).
constexpr double Spanne = SegmentParameter::GroessteLaengeMm / 1000;

struct Grenze {
    double unten, oben; // inclusive, in the model's unit
    const char* einheit;
};
constexpr Grenze Ort{-Hoechstbetrag, Hoechstbetrag, " m"};     // coordinates
constexpr Grenze Weite{0, Hoechstbetrag, " m"};                 // distances between coordinates
constexpr Grenze Hoehe{-Spanne, Spanne, " m"};                  // heights and thicknesses
constexpr Grenze Drehung{-Hoechstbetrag, Hoechstbetrag, " Grad"};
constexpr Grenze Anteil{0, 1, ""};

// One stored number of a record kind R and its bounds.
template <class R>
struct Glied {
    std::string name;
    std::function<double(const R&)> wert;
    Grenze grenze;
};

#define GLIED(R, m, g) Glied<R>{#m, [](const R& r) -> double { return r.m; }, g}

// Room for a value typed in another unit (millimetres, single precision) and stored in metres.
double toleranz(double grenze) { return 1e-6 * std::max(1.0, std::fabs(grenze)); }

template <class R>
std::string gliedfehler(const R& r, const std::vector<Glied<R>>& glieder)
{
    for (const auto& g : glieder) {
        const double v = g.wert(r);
        if (!std::isfinite(v)) return SegmentParameter::NichtEndlich(g.name, v);
        if (v < g.grenze.unten - toleranz(g.grenze.unten) || v > g.grenze.oben + toleranz(g.grenze.oben))
            return SegmentParameter::Ausserhalb(g.name, v, g.grenze.einheit, g.grenze.unten, g.grenze.oben);
    }
    return {};
}

// The conservatory's numbers: those of the cross-section and texture dialog keep the range of
// its "Weiter >>", widened to 0, which a value never set holds (a new conservatory, a settings
// file without the key, a gutter box left alone while there was no gutter); the building points
// any place and turn.
const std::vector<Glied<CWintergarten>>& wintergartenGlieder()
{
    static const std::vector<Glied<CWintergarten>> glieder = [] {
        using W = CWintergarten;
        std::vector<Glied<W>> g;
        for (const auto& box : Querschnitte::Boxen()) {
            const double faktor = box.einheit == Querschnitte::Einheit::Millimeter ? 1000 : 1;
            const auto feld = box.Feld;
            // The dialog's accessor hands out the member to write; here it is only read.
            g.push_back({box.Schluessel, [feld](const W& w) { return feld(const_cast<W&>(w)); },
                         {std::min(0.0, box.MinWeiter) / faktor, box.MaxWeiter / faktor, faktor == 1 ? "" : " m"}});
        }
        for (auto glied : {GLIED(W, BauPunktLx, Ort), GLIED(W, BauPunktLy, Ort), GLIED(W, BauPunktLw, Drehung),
                           GLIED(W, BauPunktRx, Ort), GLIED(W, BauPunktRy, Ort), GLIED(W, BauPunktRw, Drehung)})
            g.push_back(glied);
        return g;
    }();
    return glieder;
}

// The stored camera: any place, a finite view angle.
const std::vector<Glied<WintergartenSzenenwerte>>& ansichtGlieder()
{
    using A = WintergartenSzenenwerte;
    static const std::vector<Glied<A>> glieder = {GLIED(A, Px, Ort),   GLIED(A, Py, Ort),   GLIED(A, Pz, Ort),
                                                  GLIED(A, EyeX, Ort), GLIED(A, EyeY, Ort), GLIED(A, EyeZ, Ort),
                                                  GLIED(A, tanw, Ort)};
    return glieder;
}

const std::vector<Glied<CFassade>>& fassadenGlieder()
{
    static const std::vector<Glied<CFassade>> glieder = {GLIED(CFassade, Breite, Weite)};
    return glieder;
}

// The wall base keeps the ranges of its dialog; the element's place and share follow its
// facade's layout.
const std::vector<Glied<CFassadenelement>>& elementGlieder()
{
    using E = CFassadenelement;
    constexpr Grenze Mauerdicke{0, FassadenFunktionen::MauerDickeMm / 1000, " m"};
    constexpr Grenze Mauerhoehe{-FassadenFunktionen::MauerHoeheMm / 1000, FassadenFunktionen::MauerHoeheMm / 1000, " m"};
    static const std::vector<Glied<E>> glieder = {
        GLIED(E, Breite, Weite),       GLIED(E, breite_relativ, Anteil), GLIED(E, Hoehe, Hoehe),
        GLIED(E, wx, Drehung),         GLIED(E, wx2, Drehung),           GLIED(E, wz, Drehung),
        GLIED(E, X, Ort),              GLIED(E, Y, Ort),                 GLIED(E, Z, Ort),
        GLIED(E, hoehe_links, Hoehe),  GLIED(E, hoehe_rechts, Hoehe),    GLIED(E, Niveau, Hoehe),
        GLIED(E, MauerDicke, Mauerdicke), GLIED(E, MauerHoeheLinks, Mauerhoehe),
        GLIED(E, MauerHoeheRechts, Mauerhoehe),
    };
    return glieder;
}

const std::vector<Glied<CBalkonplatte>>& balkonGlieder()
{
    using B = CBalkonplatte;
    static const std::vector<Glied<B>> glieder = {GLIED(B, Dicke, Hoehe), GLIED(B, Hoehe, Hoehe), GLIED(B, dU, Hoehe)};
    return glieder;
}

const std::vector<Glied<CObjData>>& objektGlieder()
{
    using O = CObjData;
    static const std::vector<Glied<O>> glieder = {
        GLIED(O, X, Ort),  GLIED(O, Y, Ort),  GLIED(O, Z, Ort),  GLIED(O, dx, Ort),      GLIED(O, dy, Ort),
        GLIED(O, dz, Ort), GLIED(O, wx, Drehung), GLIED(O, wy, Drehung), GLIED(O, wz, Drehung),
    };
    return glieder;
}

#undef GLIED

std::string nummer(const char* was, std::int32_t i) { return Funktionen::Uebersetze(was) + " " + std::to_string(i); }

// The record's name before the fault: "Segment 2 (\"Modell 2\"): Breite = ...".
std::string mitSatz(const std::string& satz, const std::string& fehler)
{
    return fehler.empty() ? std::string() : satz + ": " + fehler;
}

std::string segmentfehler(const CSegment& s, const std::string& satz)
{
    if (auto f = mitSatz(satz, SegmentParameter::Wertefehler(s)); !f.empty()) return f;
    for (std::int32_t j = 1; j <= s.Fassaden.Count(); ++j) {
        const CFassade& fassade = *s.Fassaden.Item(j);
        const std::string fsatz = satz + ", " + nummer("Fassade", j);
        if (auto f = mitSatz(fsatz, gliedfehler(fassade, fassadenGlieder())); !f.empty()) return f;
        for (std::int32_t k = 1; k <= fassade.Fassadenelemente.Count(); ++k)
            if (auto f = mitSatz(fsatz + ", " + nummer("Element", k),
                                 gliedfehler(*fassade.Fassadenelemente.Item(k), elementGlieder()));
                !f.empty())
                return f;
    }
    return {};
}

} // namespace

std::string Wertefehler(const CWintergarten& wg)
{
    if (auto f = mitSatz(Funktionen::Uebersetze("Wintergarten"), gliedfehler(wg, wintergartenGlieder())); !f.empty())
        return f;
    if (auto f = mitSatz(Funktionen::Uebersetze("Ansicht"), gliedfehler(wg.Szenenwerte, ansichtGlieder())); !f.empty())
        return f;
    for (std::int32_t i = 1; i <= wg.Segmente.Count(); ++i) {
        const CSegment& s = *wg.Segmente.Item(i);
        if (auto f = segmentfehler(s, nummer("Segment", i) + " (\"" + s.Bezeichnung + "\")"); !f.empty()) return f;
    }
    for (std::int32_t i = 1; i <= wg.Balkone.Count(); ++i)
        if (auto f = mitSatz(nummer("Balkonplatte", i), gliedfehler(*wg.Balkone.Item(i), balkonGlieder())); !f.empty())
            return f;
    std::int32_t i = 0;
    for (const auto& o : wg.ObjData)
        if (auto f = mitSatz(nummer("Einrichtungsobjekt", ++i) + " (\"" + o.name + "\")", gliedfehler(o, objektGlieder()));
            !f.empty())
            return f;
    return {};
}

void Pruefen(const CWintergarten& wg)
{
    if (const auto fehler = Wertefehler(wg); !fehler.empty())
        throw TalvError(TalvErrorNr::Allgemein, fehler, "Vorlagenwerte");
}

} // namespace Vorlagenwerte
