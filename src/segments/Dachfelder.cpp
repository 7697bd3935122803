/*
 * Fills the segment's roof-field polygons of a lean-to plane. The constructor checks the division,
 * adds C fields of four zero corners and sets the plane's four outer corners. Sparren and Riegel
 * then write the corners each bar shares with its neighbouring fields. InnereEcken reads field 1's
 * upper edge, so it needs those corners first.
 */
#include "segments/Dachfelder.h"

#include "core/FunktionenUebersetzung.h"
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "platform/common/TalvError.h"
#include "segments/LeantoRahmen.h"

namespace {

// More fields than the panel's largest divisions give (20 × 20) by far; a count beyond it
// comes from damaged values and is refused before anything is made.
constexpr std::int64_t HoechsteFelderzahl = 10000;

std::int32_t felderzahl(std::int32_t breite, std::int32_t tiefe)
{
    // The product is taken in 64 bits so that a huge division cannot wrap round before the limit
    // check. The throw comes from the initializer list, before any field is added.
    const std::int64_t felder = std::int64_t{breite} * tiefe;
    if (breite < 1 || tiefe < 1 || felder > HoechsteFelderzahl)
        throw TalvError(TalvErrorNr::Allgemein,
                        Funktionen::Uebersetze("Die Dachteilung ist ungültig:") + " " + std::to_string(breite) + " × " +
                            std::to_string(tiefe) + " " + Funktionen::Uebersetze("Felder."),
                        "Dachfelder");
    return static_cast<std::int32_t>(felder);
}

} // namespace

Dachfelder::Dachfelder(CSegment& s, const SegmentPunkt& wandLinks, const SegmentPunkt& wandRechts,
                       const SegmentPunkt& untenRechts, const SegmentPunkt& untenLinks)
    : s_(s), B_(s.TeilungBreite), T_(s.TeilungTiefe), C_(felderzahl(B_, T_))
{
    for (std::int32_t n = 1; n <= C_; ++n) {
        ColPunkt feld;
        for (int k = 0; k < 4; ++k) feld.Add(0, 0, 0);
        s_.DachFeldPolys.Add(std::move(feld));
    }
    LeantoRahmen::KlappenlisteAnpassen(s_, C_);
    setze(1, 1, wandLinks);
    setze(B_, 2, wandRechts);
    // Field C − B + 1 opens the last row; with 3 × 2 fields it is field 4.
    setze(C_ - B_ + 1, 4, untenLinks);
    setze(C_, 3, untenRechts);
}

void Dachfelder::Sparren(std::int32_t k, const SegmentPunkt& wand, const SegmentPunkt& unten)
{
    setze(k, 2, wand);
    setze(k + 1, 1, wand);
    setze(C_ - B_ + k, 3, unten);
    setze(C_ - B_ + k + 1, 4, unten);
}

void Dachfelder::Riegel(std::int32_t i, const SegmentPunkt& rechts, const SegmentPunkt& links)
{
    // Example with B = 3, T = 2, i = 2: fields 4 and 1 take links as corners 1 and 4, and fields 6
    // and 3 take rechts as corners 2 and 3.
    setze(C_ - (i - 1) * B_ + 1, 1, links);
    setze(C_ - i * B_ + 1, 4, links);
    setze(C_ - (i - 2) * B_, 2, rechts);
    setze(C_ - (i - 1) * B_, 3, rechts);
}

void Dachfelder::InnereEcken()
{
    // One direction, field 1's upper edge, serves every field, so all lower edges run parallel.
    const auto& a = *feld(1).Item(1);
    const auto& b = *feld(1).Item(2);
    const double w = O2cGenFuncs::WinkelXY(a.X, a.Y, b.X, b.Y);
    std::int32_t n = 0;
    // The rows run from the wall outward because each corner set here is an upper corner the row
    // below measures from. The last column keeps the corners set before.
    for (std::int32_t reihe = 1; reihe <= T_; ++reihe)
        for (std::int32_t spalte = 1; spalte <= B_; ++spalte) {
            ++n;
            if (spalte < B_) eckeRechtsUnten(n, w, reihe < T_);
        }
}

ColPunkt& Dachfelder::feld(std::int32_t n) { return s_.DachFeldPolys.Item(n); }

void Dachfelder::setze(std::int32_t n, std::int32_t ecke, const SegmentPunkt& p)
{
    auto& q = *feld(n).Item(ecke);
    q.X = p.X, q.Y = p.Y, q.Z = p.Z;
}

void Dachfelder::eckeRechtsUnten(std::int32_t n, double w, bool mitReiheDarunter)
{
    ColPunkt& f = feld(n);
    // The new corner lies at the plan length of the upper edge from corner 4, with corner 4's Z.
    // It also sets corner 4 of field n + 1 before that field is reached.
    const double d = MathModule::Abstand2D(f.Item(1)->X, f.Item(1)->Y, f.Item(2)->X, f.Item(2)->Y);
    SegmentPunkt p;
    MathModule::PolarPunkt2D(f.Item(4)->X, f.Item(4)->Y, w, d, p.X, p.Y);
    p.Z = f.Item(4)->Z;
    setze(n, 3, p);
    setze(n + 1, 4, p);
    if (!mitReiheDarunter) return;
    setze(n + B_, 2, p);
    setze(n + B_ + 1, 1, p);
}
