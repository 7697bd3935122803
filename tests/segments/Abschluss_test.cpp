// The end closures "Abschluss links" and "Abschluss rechts": points, overhang, members, the wall
// post's top, the parts in their order with the mirrored codes, the facade, and the building point
// that stays where the closure stands.
#include "AbschlussTestumgebung.h"

#include <cmath>

namespace {

const std::string Links = "Abschluss links";
const std::string Rechts = "Abschluss rechts";

class Abschluss : public AbschlussTest {};

// The wall post ends below the wall top by the rise of the pitch over one post width; a rising
// roof lifts it.
TEST_F(Abschluss, WandpfostenKopf)
{
    struct Fall {
        double wandhoehe, fronthoehe, dn, kopf;
    };
    const Fall faelle[] = {
        {3.0, 2.5, 9.4623222, 2.98},
        {3.0, 3.0, 0, 3.0},
        {2.5, 3.0, 360 - 9.4623222, 2.52},
    };
    for (const auto& name : {Links, Rechts})
        for (const auto& f : faelle) {
            SCOPED_TRACE(name + " " + std::to_string(f.fronthoehe));
            const auto s = neu(name);
            s->Wandhoehe = f.wandhoehe, s->Fronthoehe = f.fronthoehe;
            ASSERT_TRUE(bauen(*s));
            EXPECT_NEAR(s->DN, f.dn, 1e-4);
            ASSERT_EQ(s->Einzelteile.Count(), 10);
            const auto& pfosten = *s->Einzelteile.Item(9);
            EXPECT_NEAR(pfosten.z1, 0, 1e-9);
            EXPECT_NEAR(pfosten.z2, f.kopf, 1e-6);
            EXPECT_NEAR(pfosten.y2, 0, 1e-9);
        }
}

// Ten parts: edge rafter with three covers, front post with three covers, wall post with one; the
// right closure lays every cover on the other side of its bar and turns its wall post round.
TEST_F(Abschluss, TeileInIhrerOrdnung)
{
    const std::vector<std::string> soll = {"Randsparren",      "RandsparrenAbdeckung", "RandsparrenAbdeckung",
                                           "RandsparrenAbdeckung", "Stuetze",          "StuetzeAbdeckung",
                                           "StuetzeAbdeckung", "StuetzeAbdeckung",     "Stuetze",
                                           "StuetzeAbdeckung"};
    struct Fall {
        std::string name;
        std::vector<std::int32_t> reLi;
        double alpha;
    };
    const Fall faelle[] = {{Links, {2, 2, 0, 0, 2, 2, 0, 0, 2, 2}, 270},
                           {Rechts, {0, 0, 2, 2, 0, 0, 2, 2, 0, 0}, 90}};
    const double breite[] = {0.065, 0.065, 0.015, 0.015, 0.1, 0.1, 0.02, 0.02, 0.12, 0.12};
    const double hoehe[] = {0.14, 0.02, 0.14, 0.02, 0.08, 0.02, 0.08, 0.02, 0.08, 0.02};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto s = neu(f.name);
        s->Dachueberstand = 0.3;
        ASSERT_TRUE(bauen(*s));
        EXPECT_EQ(arten(*s), soll);
        EXPECT_EQ(reLi(*s), f.reLi);
        for (std::int32_t i = 1; i <= 10; ++i) {
            const auto& t = *s->Einzelteile.Item(i);
            EXPECT_NEAR(t.Breite, breite[i - 1], 1e-9) << i;
            EXPECT_NEAR(t.Hoehe, hoehe[i - 1], 1e-9) << i;
            EXPECT_EQ(t.AnschnittEnde, i <= 4 ? 1 : 0) << i;
            EXPECT_GE(t.ID, 1) << i;
        }
        // The edge rafter runs from the lowered eaves point up to the wall top.
        const auto& sparren = *s->Einzelteile.Item(1);
        EXPECT_NEAR(sparren.y1, -3.3, 1e-6);
        EXPECT_NEAR(sparren.z1, 2.5 - 0.05, 1e-6);
        EXPECT_NEAR(sparren.z2, 3, 1e-6);
        EXPECT_NEAR(s->Einzelteile.Item(9)->WinkelZbeiSenkr, f.alpha, 1e-6);
        EXPECT_NEAR(s->Einzelteile.Item(5)->WinkelZbeiSenkr, s->wz, 1e-9);
    }
}

// With every switch off a closure makes no part, yet writes its points and members and lays out its
// facade; the two sides go round the same trapezoid in opposite senses.
TEST_F(Abschluss, OhneTeileMitFassade)
{
    for (const auto& name : {Links, Rechts}) {
        SCOPED_TRACE(name);
        const auto s = neu(name, 2.5);
        ohneTeileBauen(*s, 8);
        if (HasFatalFailure()) return;
        for (std::int32_t i = 1; i <= 8; ++i) EXPECT_NEAR(s->getPunktX(i), 0, 1e-9) << i;
        EXPECT_NEAR(s->getPunktY(3), -3, 1e-9);
        EXPECT_NEAR(s->getPunktZ(7), 2.5, 1e-9);
        ASSERT_EQ(s->Fassaden.Count(), 1);
        ASSERT_EQ(s->Fassaden.Item(1)->Fassadenelemente.Count(), 1);
        EXPECT_NEAR(s->Fassaden.Item(1)->Breite, 3, 1e-9);
    }
}

// The closure has no width: the building point of its side stays where it stands, and its side
// stays open for the next segment.
TEST_F(Abschluss, BaupunktBleibt)
{
    const auto links = neu(Links, 4);
    wg->BauPunktLx = 1.5, wg->BauPunktLy = -0.5, wg->BauPunktLw = 180;
    ASSERT_TRUE(links->Konstruieren("links"));
    EXPECT_NEAR(wg->BauPunktLx, 1.5, 1e-9);
    EXPECT_NEAR(wg->BauPunktLy, -0.5, 1e-9);
    EXPECT_NEAR(wg->BauPunktLw, 180, 1e-9);
    EXPECT_TRUE(wg->BauPunktLVorhanden);

    const auto rechts = neu(Rechts, 4);
    wg->BauPunktRx = 2, wg->BauPunktRy = 1, wg->BauPunktRw = 0;
    ASSERT_TRUE(rechts->Konstruieren("rechts"));
    EXPECT_NEAR(wg->BauPunktRx, 2, 1e-9);
    EXPECT_NEAR(wg->BauPunktRy, 1, 1e-9);
    EXPECT_NEAR(wg->BauPunktRw, 0, 1e-9);
    EXPECT_TRUE(wg->BauPunktRVorhanden);
}

// Breite is not read: two closures of different widths are the same.
TEST_F(Abschluss, BreiteOhneWirkung)
{
    const auto a = neu(Links, 1);
    const auto b = neu(Links, 5);
    ASSERT_TRUE(bauen(*a));
    ASSERT_TRUE(bauen(*b));
    ASSERT_EQ(a->Einzelteile.Count(), b->Einzelteile.Count());
    for (std::int32_t i = 1; i <= a->Einzelteile.Count(); ++i) {
        const auto &x = *a->Einzelteile.Item(i), &y = *b->Einzelteile.Item(i);
        EXPECT_NEAR(x.x1, y.x1, 1e-12);
        EXPECT_NEAR(x.z2, y.z2, 1e-12);
        EXPECT_NEAR(x.Breite, y.Breite, 1e-12);
    }
}

} // namespace
