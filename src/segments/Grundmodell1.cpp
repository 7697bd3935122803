// The basic lean-to "1. Grundmodell": one roof plane over a rectangle Breite wide along the wall
// and Tiefe deep, falling from Wandhoehe at the wall to Fronthoehe at the eaves, one facade along
// the front. Its rafters and transoms divide the roof into fields (rows from the wall, columns
// from the left end), each of which gets its glass or its ventilation flap.
#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"
#include "segments/LeantoRahmen.h"

namespace {

const LeantoRahmen::Punktrollen Rollen{};

void punkteSchreiben(CSegment& s)
{
    const double b = s.Breite, t = s.Tiefe, wh = s.Wandhoehe, fh = s.Fronthoehe;
    const SegmentPunkt punkte[8] = {{0, 0, 0},   {-b, 0, 0},   {-b, -t, 0},  {0, -t, 0},
                                    {0, 0, wh},  {-b, 0, wh},  {-b, -t, fh}, {0, -t, fh}};
    for (std::size_t i = 0; i < 8; ++i) s.SegmentPunkte[i + 1] = punkte[i];
    s.anzSegmentPunkte = 8;
}

// The roof fields: corner 1 upper left (wall side), 2 upper right, 3 lower right, 4 lower left.
class Dachfelder {
public:
    explicit Dachfelder(CSegment& s) : s_(s), B_(s.TeilungBreite), T_(s.TeilungTiefe), C_(B_ * T_)
    {
        for (std::int32_t n = 1; n <= C_; ++n) {
            ColPunkt feld;
            for (int k = 0; k < 4; ++k) feld.Add(0, 0, 0);
            s_.DachFeldPolys.Add(std::move(feld));
        }
        LeantoRahmen::KlappenlisteAnpassen(s_, C_);
        setze(1, 1, s_.Punkt(6));
        setze(B_, 2, s_.Punkt(5));
        setze(C_ - B_ + 1, 4, s_.Punkt(7));
        setze(C_, 3, s_.Punkt(8));
    }

    // Rafter k: the wall end closes the upper edges of the first row, the eaves end the lower
    // edges of the last row (replaced on the main eaves line by the inner corners).
    void Sparren(std::int32_t k, const SegmentPunkt& wand, const SegmentPunkt& traufe)
    {
        setze(k, 2, wand);
        setze(k + 1, 1, wand);
        setze(C_ - B_ + k, 3, traufe);
        setze(C_ - B_ + k + 1, 4, traufe);
    }

    // Transom i lies between row T − i + 1 (wall side) and row T − i + 2; it gives the corners of
    // the outermost fields of both rows.
    void Riegel(std::int32_t i, const SegmentPunkt& rechts, const SegmentPunkt& links)
    {
        setze(C_ - (i - 1) * B_ + 1, 1, links);
        setze(C_ - i * B_ + 1, 4, links);
        setze(C_ - (i - 2) * B_, 2, rechts);
        setze(C_ - (i - 1) * B_, 3, rechts);
    }

    // Each lower corner moved along the wall from its field's lower left corner by the plan
    // length of the upper edge: every field lies within the main outline with a level lower edge.
    void InnereEcken()
    {
        const auto& a = *feld(1).Item(1);
        const auto& b = *feld(1).Item(2);
        const double w = O2cGenFuncs::WinkelXY(a.X, a.Y, b.X, b.Y);
        std::int32_t n = 0;
        for (std::int32_t reihe = 1; reihe <= T_; ++reihe)
            for (std::int32_t spalte = 1; spalte <= B_; ++spalte) {
                ++n;
                if (spalte < B_) eckeRechtsUnten(n, w, reihe < T_);
            }
    }

private:
    ColPunkt& feld(std::int32_t n) { return s_.DachFeldPolys.Item(n); }

    void setze(std::int32_t n, std::int32_t ecke, const SegmentPunkt& p)
    {
        auto& q = *feld(n).Item(ecke);
        q.X = p.X, q.Y = p.Y, q.Z = p.Z;
    }

    void eckeRechtsUnten(std::int32_t n, double w, bool mitReiheDarunter)
    {
        ColPunkt& f = feld(n);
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

    CSegment& s_;
    const std::int32_t B_, T_, C_;
};

} // namespace

void Konstruiere_Grundmodell1(CSegment& s, const std::string& wo)
{
    namespace R = LeantoRahmen;
    R::TeilungenPruefen(s);
    punkteSchreiben(s);
    R::Vorbereiten(s, 8, Rollen);
    R::Grundwerte(s, 4);
    s.DrehVerschieb(wo);
    R::Randsparren(s, Rollen);
    Dachfelder felder(s);
    R::Sparren(s, Rollen, [&](std::int32_t k, const SegmentPunkt& w, const SegmentPunkt& e) { felder.Sparren(k, w, e); });
    R::Dachriegel(s, Rollen, [&](std::int32_t i, const SegmentPunkt& r, const SegmentPunkt& l) { felder.Riegel(i, r, l); });
    s.DN = R::Dachneigung(s, Rollen);
    felder.InnereEcken();
    R::Abschliessen(s, Rollen);
    R::KlappenEinbauen(s);
}
