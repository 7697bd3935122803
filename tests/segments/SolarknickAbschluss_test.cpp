// The kinked end closures "Solarknickabschluss links" and "rechts" and the kinked profile they
// share with the kinked-roof lean-to: pitches and cut angles, the wall post's top, the eighteen
// parts in their order with the mirrored codes and the kink cut angles, the facade along the
// profile, and the building point that stays where the closure stands.
#include "AbschlussTestumgebung.h"

#include "geometry/O2cGenFuncsGeometrie.h"
#include "segments/Knickprofil.h"

#include <algorithm>
#include <cmath>

namespace {

const std::string Links = "Solarknickabschluss links";
const std::string Rechts = "Solarknickabschluss rechts";
constexpr double Grad = 180 / 3.14159265358979323846;

class SolarknickAbschluss : public AbschlussTest {
protected:
    // Front kink 1 m behind the eaves at 2.6, rear kink 2 m behind at 2.9, wall 3 m at 3.0.
    SegmentZeiger knick(const std::string& name, double breite = 0)
    {
        auto s = neu(name, breite);
        s->TiefeKnickVorne = 1, s->HoeheKnickVorne = 2.6;
        s->TiefeKnickHinten = 2, s->HoeheKnickHinten = 2.9;
        return s;
    }
};

// The pitches as WinkelZ gives them, without folding: a plane rising towards the garden has a
// pitch near 360, and the cut angle is formed from it as it is.
TEST_F(SolarknickAbschluss, NeigungenUndKnickwinkel)
{
    struct Fall {
        double vorne, mitte, hinten; // pitches of the profile in degrees
        double knickVorne, knickHinten;
    };
    const Fall faelle[] = {
        {std::atan(0.1) * Grad, std::atan(0.3) * Grad, std::atan(0.1) * Grad,
         (std::atan(0.1) - std::atan(0.3)) * Grad / 2, (std::atan(0.3) - std::atan(0.1)) * Grad / 2},
        {350, 10, 20, 170, -5},
        {0, 0, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorne);
        // Profile points one metre apart in plan, each plane rising by the tangent of its pitch.
        const auto hoch = [](double winkel) { return std::tan(winkel / Grad); };
        const SegmentPunkt traufe{0, -3, 2};
        const SegmentPunkt vorne{0, -2, traufe.Z + hoch(f.vorne)};
        const SegmentPunkt hinten{0, -1, vorne.Z + hoch(f.mitte)};
        const SegmentPunkt wand{0, 0, hinten.Z + hoch(f.hinten)};
        const auto n = Knickprofil::Berechnen(traufe, vorne, hinten, wand);
        EXPECT_NEAR(n.vorne, f.vorne, 1e-4);
        EXPECT_NEAR(n.mitte, f.mitte, 1e-4);
        EXPECT_NEAR(n.hinten, f.hinten, 1e-4);
        EXPECT_NEAR(n.knickVorne, f.knickVorne, 1e-4);
        EXPECT_NEAR(n.knickHinten, f.knickHinten, 1e-4);
    }
}

// The wall post ends below the wall top by the front pitch's rise over one post width.
TEST_F(SolarknickAbschluss, WandpfostenKopf)
{
    struct Fall {
        double hoeheKnickVorne, dn, kopf;
    };
    const Fall faelle[] = {{2.6, std::atan(0.1) * Grad, 3 - 0.012}, {2.5, 0, 3.0}};
    for (const auto& name : {Links, Rechts})
        for (const auto& f : faelle) {
            SCOPED_TRACE(name + " " + std::to_string(f.hoeheKnickVorne));
            const auto s = knick(name);
            s->HoeheKnickVorne = f.hoeheKnickVorne;
            ASSERT_TRUE(bauen(*s));
            EXPECT_NEAR(s->DN, f.dn, 1e-4);
            ASSERT_EQ(s->Einzelteile.Count(), 18);
            const auto& pfosten = *s->Einzelteile.Item(17);
            EXPECT_NEAR(pfosten.z1, 0, 1e-9);
            EXPECT_NEAR(pfosten.z2, f.kopf, 1e-6);
        }
}

// Eighteen parts: rear, middle and front piece of the edge rafter, each with three covers, the
// front post with three covers and the wall post with one; the pieces meet in mitres on the
// kink lines and all are cut at their upper end.
TEST_F(SolarknickAbschluss, TeileInIhrerOrdnung)
{
    std::vector<std::string> soll;
    for (int i = 0; i < 3; ++i)
        soll.insert(soll.end(), {"Randsparren", "RandsparrenAbdeckung", "RandsparrenAbdeckung", "RandsparrenAbdeckung"});
    soll.insert(soll.end(), {"Stuetze", "StuetzeAbdeckung", "StuetzeAbdeckung", "StuetzeAbdeckung", "Stuetze",
                             "StuetzeAbdeckung"});
    struct Fall {
        std::string name;
        std::vector<std::int32_t> reLi;
        double alpha;
    };
    const Fall faelle[] = {{Links, {2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2}, 270},
                           {Rechts, {0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0, 2, 2, 0, 0}, 450}};
    const double kv = (std::atan(0.1) - std::atan(0.3)) * Grad / 2;
    const double kh = -kv;
    const double anfang[3] = {kh, kv, 0}, ende[3] = {0, kh, kv};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto s = knick(f.name);
        s->Dachueberstand = 0.3;
        ASSERT_TRUE(bauen(*s));
        EXPECT_EQ(arten(*s), soll);
        EXPECT_EQ(reLi(*s), f.reLi);
        for (std::int32_t i = 1; i <= 18; ++i) {
            const auto& t = *s->Einzelteile.Item(i);
            EXPECT_EQ(t.AnschnittEnde, i <= 12 ? 1 : 0) << i;
            const int stueck = (i - 1) / 4;
            EXPECT_NEAR(t.EigenerAnschnittsWinkelAnfang, i <= 12 ? anfang[stueck] : 0, 1e-4) << i;
            EXPECT_NEAR(t.EigenerAnschnittsWinkelEnde, i <= 12 ? ende[stueck] : 0, 1e-4) << i;
        }
        // The front piece starts at the eaves point, 0.3 out and lowered by the front pitch.
        const auto& vorne = *s->Einzelteile.Item(9);
        EXPECT_NEAR(vorne.y1, -3.3, 1e-6);
        EXPECT_NEAR(vorne.z1, 2.5 - 0.03, 1e-6);
        EXPECT_NEAR(vorne.z2, 2.6, 1e-6);
        EXPECT_NEAR(s->Einzelteile.Item(1)->z2, 3, 1e-6);
        EXPECT_NEAR(s->Einzelteile.Item(17)->WinkelZbeiSenkr, f.alpha, 1e-6);
        EXPECT_NEAR(s->Einzelteile.Item(13)->WinkelZbeiSenkr, s->wz, 1e-9);
    }
}

// With every switch off no part, yet points, members and a facade whose top follows the profile;
// both sides go round the same outline.
TEST_F(SolarknickAbschluss, OhneTeileFassadeNachProfil)
{
    std::vector<std::array<double, 3>> umriss[2];
    int n = 0;
    for (const auto& name : {Links, Rechts}) {
        SCOPED_TRACE(name);
        const auto s = knick(name, 3);
        ohneTeileBauen(*s, 16);
        if (HasFatalFailure()) return;
        for (std::int32_t i = 1; i <= 8; ++i) {
            EXPECT_NEAR(s->getPunktX(i), 0, 1e-9) << i;
            EXPECT_NEAR(s->getPunktY(i + 8), s->getPunktY(i), 1e-9) << i;
        }
        EXPECT_NEAR(s->getPunktZ(11), 2.9, 1e-9);
        EXPECT_NEAR(s->getPunktZ(15), 2.6, 1e-9);
        ASSERT_EQ(s->Fassaden.Count(), 1);
        umriss[n] = punkteVon(s->Fassaden.Item(1)->KonturPunkte);
        std::sort(umriss[n].begin(), umriss[n].end());
        ++n;
    }
    EXPECT_EQ(umriss[0].size(), umriss[1].size());
    ASSERT_GE(umriss[0].size(), 6u);
    for (std::size_t i = 0; i < umriss[0].size(); ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(umriss[0][i][k], umriss[1][i][k], 1e-9) << i;
    // The top runs over the eaves, both kinks and the wall top, all lowered alike by the layout.
    std::vector<std::array<double, 3>> oben;
    for (const auto& p : umriss[0])
        if (p[2] > 0) oben.push_back(p);
    ASSERT_EQ(oben.size(), 4u);
    const double y[4] = {-3, -2, -1, 0}, z[4] = {2.5, 2.6, 2.9, 3.0};
    const double absenkung = z[3] - oben[3][2];
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(oben[i][1], y[i], 1e-9) << i;
        EXPECT_NEAR(z[i] - oben[i][2], absenkung, 1e-9) << i;
    }
}

// No width: the building point of the side stays where the closure stands.
TEST_F(SolarknickAbschluss, BaupunktBleibt)
{
    const auto links = knick(Links, 4);
    wg->BauPunktLx = 1.5, wg->BauPunktLy = -0.5, wg->BauPunktLw = 180;
    ASSERT_TRUE(links->Konstruieren("links"));
    EXPECT_NEAR(wg->BauPunktLx, 1.5, 1e-9);
    EXPECT_NEAR(wg->BauPunktLy, -0.5, 1e-9);
    EXPECT_TRUE(wg->BauPunktLVorhanden);
    const auto rechts = knick(Rechts, 4);
    wg->BauPunktRx = 2, wg->BauPunktRy = 1, wg->BauPunktRw = 0;
    ASSERT_TRUE(rechts->Konstruieren("rechts"));
    EXPECT_NEAR(wg->BauPunktRx, 2, 1e-9);
    EXPECT_NEAR(wg->BauPunktRy, 1, 1e-9);
    EXPECT_TRUE(wg->BauPunktRVorhanden);
}

// Both kink lines at one depth: the middle piece of the edge rafter stands vertical and faces
// along the rafter line like the pieces above and below it, so their mitres close.
TEST_F(SolarknickAbschluss, SenkrechtesMittelstueckFolgtDerSparrenlinie)
{
    for (const auto& name : {Links, Rechts}) {
        SCOPED_TRACE(name);
        auto s = knick(name);
        s->TiefeKnickHinten = s->TiefeKnickVorne;
        ASSERT_TRUE(bauen(*s));
        std::vector<CEinzelteil*> stuecke;
        for (const auto& t : s->Einzelteile)
            if (t->Art == "Randsparren") stuecke.push_back(t.get());
        ASSERT_EQ(stuecke.size(), 3u);
        const CEinzelteil& mitte = *stuecke[1];
        ASSERT_TRUE(mitte.x1 == mitte.x2 && mitte.y1 == mitte.y2);
        for (const CEinzelteil* t : {stuecke[0], stuecke[2]}) {
            const double richtung = O2cGenFuncs::WinkelXY(t->x1, t->y1, t->x2, t->y2);
            EXPECT_NEAR(std::fmod(std::fabs(mitte.WinkelZbeiSenkr - richtung), 180.0), 0, 1e-6);
        }
        wg->Segmente.Entfernen(1);
    }
}

} // namespace
