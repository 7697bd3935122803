// The corner triangle "Modell 11a": the free corner with its legs at a right angle, along −X and
// −Y from the wall point, so the chain turns by a right angle at this piece. Its points lie exactly
// on the axes, and its divisions refer to the floor chord and to the triangle's plan height over it.
#include "segments/FreieEcke.h"

#include <cmath>

namespace {

void punkte(CSegment& s)
{
    const double t = s.Tiefe, wh = s.Wandhoehe, fh = s.Fronthoehe;
    const SegmentPunkt p[6] = {{0, 0, 0}, {-t, 0, 0}, {0, -t, 0}, {0, 0, wh}, {-t, 0, fh}, {0, -t, fh}};
    for (std::size_t i = 0; i < 6; ++i) s.SegmentPunkte[i + 1] = p[i];
}

// The left eaves corner moves out along its leg, the −X axis, as far as the right one along −Y.
void ueberstand(CSegment& s)
{
    const auto& p5 = s.Punkt(5);
    const auto& o6 = s.UeberstandPunkte[6];
    s.UeberstandPunkte[5] = {p5.X - s.Dachueberstand, p5.Y, o6.Z};
}

void mitglieder(CSegment& s)
{
    s.AnschlussLWz = 90;
    s.TeilungsbezugsmassBreite = std::sqrt(2.0) * s.Tiefe;
    s.TeilungsbezugsmassTiefe = s.Tiefe / 2 * std::sqrt(2.0);
}

} // namespace

void Konstruiere_Modell11a(CSegment& s, const std::string& wo)
{
    static const Eckdreieck::Form form{&punkte, &ueberstand, &mitglieder, true};
    Eckdreieck::Bauen(s, wo, form);
}
