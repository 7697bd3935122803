#pragma once
// The hipped corner pieces "Modell 4 halb", "Modell 5 halb" and "Modell 8 halb" on the hipped
// pieces' conservatory, each with its worked example: the rectangle 3 m along the wall by 4 m deep
// with 0.2 m front overhang; the cut rectangle 4 m by 3 m with bevels 1 m and 1.5 m and overhangs
// 0.5 m (side) and 0.3 m (front); the quarter dodecagon of radius 4 m with 0.2 m overhang; all
// 3 m at the wall and 2.2 m at the eaves, with no division.
#include "WalmKonstruktionTestumgebung.h"

#include <limits>
#include <string>

// A member set to a bad value on a piece built before: either a built piece with finite values,
// or one message with parts, pitch, overhang pair, points and facades as they were.
struct Eckeingabe {
    const char* name;
    double CSegment::*mass;
    double wert;
    bool gebaut;
};

class WalmeckeTest : public WalmTest {
protected:
    // Built "links" at the building point (0, 0, 180) or "rechts" at (0, 0, −90): the piece, which
    // joins with its left connection at 90 degrees on the right side, stays in its own frame.
    bool bauen(CSegment& s)
    {
        wg->BauPunktLx = wg->BauPunktLy = 0, wg->BauPunktLw = 180;
        wg->BauPunktRx = wg->BauPunktRy = 0, wg->BauPunktRw = -90;
        wg->FileVersion = "6.04"; // the angle comes from the building point, not from the segment
        return s.Konstruieren(s.wo);
    }

    SegmentZeiger eck(const std::string& modell, const std::string& wo)
    {
        const auto s = neu(modell, wo);
        s->TeilungTiefe = 0;
        if (modell.rfind("Modell 4", 0) == 0) s->TiefeLinks = 3, s->TiefeRechts = 4, s->DachueberstandRe = 0.2;
        if (modell.rfind("Modell 5", 0) == 0) {
            s->TiefeLinks = 4, s->TiefeRechts = 3, s->BreiteDerSchraegeLinks = 1, s->BreiteDerSchraegeRechts = 1.5;
            s->DachueberstandRe = 0.3, s->DachueberstandLi = 0.5;
        }
        return s;
    }

    void gebautOderUnveraendert(const SegmentZeiger& s, const Eckeingabe& fall)
    {
        const auto teile = s->Einzelteile.Count();
        const auto dn = s->DN;
        const auto u7 = ueberstand(*s, 7);
        const auto fassaden = s->Fassaden.Count();
        meldungen.clear();
        (*s).*fall.mass = fall.wert;
        // The refused value stays as it was typed; the build itself writes nothing.
        const double li = s->DachueberstandLi, re = s->DachueberstandRe;
        const bool gebaut = bauen(*s);
        EXPECT_EQ(gebaut, fall.gebaut) << meldung();
        allesEndlich(*s);
        for (std::int32_t i = 1; i <= s->anzUeberstandPunkte; ++i)
            for (const double v : ueberstand(*s, i)) EXPECT_TRUE(std::isfinite(v)) << "U" << i;
        if (gebaut) {
            EXPECT_TRUE(std::isfinite(s->DachueberstandLi) && std::isfinite(s->DachueberstandRe));
            return;
        }
        EXPECT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(s->Einzelteile.Count(), teile);
        EXPECT_EQ(s->DN, dn);
        EXPECT_TRUE(s->DachueberstandLi == li || (std::isnan(li) && std::isnan(s->DachueberstandLi)));
        EXPECT_TRUE(s->DachueberstandRe == re || (std::isnan(re) && std::isnan(s->DachueberstandRe)));
        EXPECT_EQ(ueberstand(*s, 7), u7);
        EXPECT_EQ(s->Fassaden.Count(), fassaden);
    }

    // The bad value on either side, each time on a piece built first with every switch on and
    // the divisions teilen sets.
    void eingabeBeidseitig(const std::string& modell, const Eckeingabe& fall, void (*teilen)(CSegment&))
    {
        for (const char* wo : {"links", "rechts"}) {
            const auto s = eck(modell, wo);
            alleSchalter(*s, true);
            teilen(*s);
            ASSERT_TRUE(bauen(*s)) << wo << " " << meldung();
            gebautOderUnveraendert(s, fall);
        }
    }

    static Punkt3 rinne(const CSegment& s, std::int32_t i) { return {s.getRPunktX(i), s.getRPunktY(i), s.getRPunktZ(i)}; }
};

// The rows of the corner pieces beyond the hipped ends' own.
namespace EckZeilen {
inline Teilzeile mitReLi(Teilzeile z, std::int32_t reLi) { return z.ReLi = reLi, z; }
inline Teilzeile sparren() { return {"Sparren", 0.06, 0.14, 2, 1, 0, 1, "Dach.BMP"}; }
inline Teilzeile sparrenAbdeckung() { return {"SparrenAbdeckung", 0.06, 0.02, 0, 1, 0, 1, "DachAussen.BMP"}; }
// The quarter dodecagon's corner-post cover keeps the post width.
inline Teilzeile eckstuetzeAbdeckungSchmal() { return {"StuetzeAbdeckung", 0.1, 0.02, 0, 1, 0, 0, "RahmenAussen.BMP"}; }
// The three-plane pieces with every switch on and one rafter and one transom a plane: the rows
// in their order, with the model's own corner posts and covers.
inline std::vector<Teilzeile> dreiEbenen(const std::vector<Teilzeile>& eckstuetzen)
{
    using namespace WalmZeilen;
    std::vector<Teilzeile> z{halbsparren(), halbsparrenAbdeckung(), mitReLi(halbsparren(), 2),
                             mitReLi(halbsparrenAbdeckung(), 2), grat(), gratAbdeckung(), grat(), gratAbdeckung()};
    for (int i = 0; i < 3; ++i) z.push_back(sparren()), z.push_back(sparrenAbdeckung());
    for (int i = 0; i < 3; ++i) z.push_back(riegel(1)), z.push_back(riegelAbdeckung(1));
    for (int i = 0; i < 3; ++i) z.push_back(traufe());
    for (int i = 0; i < 3; ++i) z.push_back(traufeAbdeckung());
    z.insert(z.end(), eckstuetzen.begin(), eckstuetzen.end());
    for (const auto& r : {mitReLi(halbstuetze(), 2), mitReLi(halbstuetzeAbdeckung(), 2), halbstuetze(),
                          halbstuetzeAbdeckung(), glas(), glas(), glas(), boden()})
        z.push_back(r);
    return z;
}
} // namespace EckZeilen

