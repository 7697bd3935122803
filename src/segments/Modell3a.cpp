// The hipped end piece with a slanted front "Modell 3a": Tiefe deep at the joined side, the outer
// side TiefeDerSchraege shorter, the front running at a slant between them. The hip stays straight
// in plan, so the overhang corner lies where the moved front edge crosses the hip's extension. The
// transoms run square to the outer side from the joined edge: to the hip, or, near the front where
// the hip lies beyond the overhang's outer edge, to the overhang's slanted front edge.
#include "segments/Modell3.h"

#include "geometry/MathModule.h"
#include "geometry/O2cGenFuncsGeometrie.h"

namespace {

namespace W = WalmKonstruktion;

const SegmentPunkt& P(const CSegment& s, std::int32_t i) { return s.Punkt(i); }
const SegmentPunkt& U(const CSegment& s, std::int32_t i) { return LeantoRahmen::Ueberstand(s, i); }

double aussentiefe(const CSegment& s) { return s.Tiefe - s.TiefeDerSchraege; }

// The outer side must keep a depth: a slant as deep as the piece would lay the hip along the wall.
void pruefen(const CSegment& s)
{
    W::MassePruefen({{"Tiefe der Schräge", s.TiefeDerSchraege, W::Regel::NichtNegativ},
                     {"Tiefe der Außenseite", aussentiefe(s), W::Regel::Positiv}});
}

double abstand(const SegmentPunkt& a, const SegmentPunkt& b) { return MathModule::Abstand2D(a.X, a.Y, b.X, b.Y); }

SegmentPunkt lot(const SegmentPunkt& p, const SegmentPunkt& a, const SegmentPunkt& b)
{
    SegmentPunkt f;
    double d = 0;
    O2cGenFuncs::LotAufGerade(p.X, p.Y, a.X, a.Y, b.X, b.Y, f.X, f.Y, d);
    return f;
}

void ecke(CSegment& s)
{
    const auto &p5 = P(s, 5), &p7 = P(s, 7);
    const auto u8 = U(s, 8);
    const SegmentPunkt vorne{p7.X, p7.Y - s.Dachueberstand, 0};
    const auto x = W::Schnitt(u8, vorne, p5, p7, vorne);
    W::Ueberstand(s, 7) = {x.X, x.Y, u8.Z};
}

void riegel(CSegment& s, const W::Seite& g)
{
    const auto &p5 = P(s, 5), &p6 = P(s, 6), &p7 = P(s, 7), &p8 = P(s, 8);
    const auto &u6 = U(s, 6), &u7 = U(s, 7), &u8 = U(s, 8);
    const double hip = abstand(u7, p5);
    W::TeilerPruefen(hip, "der Grat vom Überstand bis zum Hochpunkt");
    const auto familie = BalkenRollen::Familie::WalmSchraeg;
    s.DN = W::Neigung(s, 8, 5);
    const float drehung = g.links ? s.DN : -s.DN;
    for (const double t : W::Teilung(s.Tiefenteilungen, s.TeilungTiefe, s.TeilungsbezugsmassTiefe)) {
        const auto q = LeantoRahmen::Zwischen(p8, p5, t);
        const auto f1 = lot(q, p6, p7);
        auto f2 = lot(q, u6, u7);
        f2.Z = u6.Z;
        // Where the lines cannot cross, the transom ends on the hip at its own depth, as on the straight end.
        auto h = W::Schnitt(f1, q, p5, p7, {p7.X + t * (p5.X - p7.X), p7.Y + t * (p5.Y - p7.Y), 0});
        h.Z = u7.Z + (p5.Z - u7.Z) / hip * abstand(u7, h);
        if (abstand(q, h) > abstand(q, f2)) {
            auto vorne = W::Schnitt(f1, q, u8, u7, h);
            vorne.Z = u7.Z;
            W::Balken(s, W::Riegel(s, vorne, q, drehung, familie));
            continue;
        }
        W::Balken(s, W::Riegel(s, h, q, drehung, familie));
        if (s.Glasstoss != 0) W::Balken(s, W::Riegel(s, f2, h, 0, familie));
    }
}

const Walmende::Form Schraeg{&aussentiefe, &pruefen, &ecke, &riegel};

} // namespace

void Konstruiere_Modell3a_links(CSegment& s, const std::string& wo) { Walmende::Konstruieren(s, wo, {true}, Schraeg); }
void Konstruiere_Modell3a_rechts(CSegment& s, const std::string& wo) { Walmende::Konstruieren(s, wo, {false}, Schraeg); }
