// The sweep of a cross-section along a path: where the rings stand, the mitres at bends and at
// the closing point of a ring path, the texture coordinates, the caps, the trimming options, the
// sense of the faces, and what reaches the mesh builder.
#include "SzenenTestumgebung.h"

#include "scene/O2cGenFuncsProfil.h"

#include <cmath>

using namespace O2cGenFuncs;
using Profilsweep::Flaeche;

namespace {

using V3 = std::array<double, 3>;

ColPunkt liste(std::initializer_list<std::array<double, 3>> p)
{
    ColPunkt l;
    for (const auto& a : p) l.Add(a[0], a[1], a[2]);
    return l;
}

V3 pos(const CPunkt& e) { return {e.X, e.Y, e.Z}; }

void erwartePunkt(const CPunkt& e, const V3& soll, const std::string& was)
{
    EXPECT_NEAR(e.X, soll[0], 1e-5) << was;
    EXPECT_NEAR(e.Y, soll[1], 1e-5) << was;
    EXPECT_NEAR(e.Z, soll[2], 1e-5) << was;
}

V3 minus(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 kreuz(const V3& a, const V3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double skalar(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// The face's normal by the right-hand rule over its first three corners.
V3 normale(const Flaeche& f)
{
    return kreuz(minus(pos(f.ecken[1]), pos(f.ecken[0])), minus(pos(f.ecken[2]), pos(f.ecken[0])));
}

std::vector<Flaeche> sweep(const ColPunkt& querschnitt, ColPunkt pfad, Profilsweep::Optionen opt = {})
{
    return Profilsweep::Flaechen(querschnitt, pfad, opt);
}

// A section that runs counterclockwise around the path, closed by repeating its first point.
ColPunkt quadratQuerschnitt()
{
    return liste({{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}, {-0.5, -0.5, 0}});
}

class ProfilTest : public SzenenTest {
protected:
    void SetUp() override
    {
        SzenenTest::SetUp();
        konstruktor.SetPlayer(player);
    }
};

} // namespace

// Section X lies horizontally to the right of the direction of travel, section Y perpendicular
// to the piece, tilted back on a rising piece; a vertical piece maps X to -X and Y to +Y
// whichever way it runs.
TEST_F(ProfilTest, RingsStandPerpendicularToTheirPiece)
{
    struct Fall {
        const char* name;
        V3 a, b;
        V3 bildX, bildY; // where section (1, 0) and (0, 1) land, relative to the path point
    };
    const double s = std::sqrt(0.5);
    const Fall faelle[] = {
        {"level +X", {0, 0, 1}, {2, 0, 1}, {0, -1, 0}, {0, 0, 1}},
        {"level +Y", {0, 0, 0}, {0, 3, 0}, {1, 0, 0}, {0, 0, 1}},
        {"level -X", {5, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}},
        {"rising +X", {0, 0, 0}, {1, 0, 1}, {0, -1, 0}, {-s, 0, s}},
        {"falling +X", {0, 0, 1}, {1, 0, 0}, {0, -1, 0}, {s, 0, s}},
        {"vertical up", {0, 0, 0}, {0, 0, 2}, {-1, 0, 0}, {0, 1, 0}},
        {"vertical down", {0, 0, 2}, {0, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
    };
    const ColPunkt querschnitt = liste({{1, 0, 0}, {0, 1, 0}});
    for (const Fall& f : faelle) {
        const auto flaechen = sweep(querschnitt, liste({f.a, f.b}));
        ASSERT_EQ(flaechen.size(), 1u) << f.name;
        const auto& e = flaechen[0].ecken;
        const V3 d = minus(f.b, f.a);
        auto bei = [](const V3& p, const V3& o) { return V3{p[0] + o[0], p[1] + o[1], p[2] + o[2]}; };
        erwartePunkt(e[0], bei(f.a, f.bildX), std::string(f.name) + " start X");
        erwartePunkt(e[1], bei(f.a, f.bildY), std::string(f.name) + " start Y");
        erwartePunkt(e[2], bei(bei(f.a, f.bildY), d), std::string(f.name) + " end Y");
        erwartePunkt(e[3], bei(bei(f.a, f.bildX), d), std::string(f.name) + " end X");
    }
}

TEST_F(ProfilTest, OpenSectionGivesOneQuadPerEdgeAndCapsByPointCount)
{
    struct Fall {
        int punkte;
        std::size_t seiten;
    };
    for (const Fall f : {Fall{3, 2}, Fall{4, 3}, Fall{5, 4}, Fall{34, 33}}) {
        ColPunkt querschnitt;
        for (int k = 0; k < f.punkte; ++k) {
            const double a = 2 * 3.14159275180032 * k / f.punkte;
            querschnitt.Add(std::cos(a), std::sin(a), 0);
        }
        Profilsweep::Optionen opt;
        opt.startDeckel = opt.endDeckel = true;
        const auto flaechen = sweep(querschnitt, liste({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}}), opt);
        ASSERT_EQ(flaechen.size(), 2 * f.seiten + 2) << f.punkte << " points";
        EXPECT_FALSE(flaechen[2 * f.seiten - 1].deckel);
        EXPECT_TRUE(flaechen[2 * f.seiten].deckel);
        EXPECT_EQ(flaechen[2 * f.seiten].ecken.size(), std::size_t(f.punkte));
        EXPECT_EQ(flaechen.back().ecken.size(), std::size_t(f.punkte));
        // No face joins the last section point back to the first.
        const auto& letzteSeite = flaechen[f.seiten - 1].ecken;
        erwartePunkt(letzteSeite[1], pos(flaechen[2 * f.seiten].ecken.back()), "last edge ends at the last point");
    }
}

TEST_F(ProfilTest, BendGetsAMitreAndTextureRunsOnAlongThePath)
{
    const ColPunkt querschnitt = liste({{1, 0, 0}, {1, 1, 0}});
    Profilsweep::Optionen opt;
    opt.skalierungLaengs = 2;
    opt.skalierungQuer = 3;
    const auto f = sweep(querschnitt, liste({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}), opt);
    ASSERT_EQ(f.size(), 2u);
    // Right of +X is -Y, right of +Y is +X: the mitre of the two offset edges is (3, -1).
    erwartePunkt(f[0].ecken[3], {3, -1, 0}, "end of piece 1");
    erwartePunkt(f[0].ecken[2], {3, -1, 1}, "end of piece 1, upper");
    erwartePunkt(f[1].ecken[0], {3, -1, 0}, "start of piece 2");
    erwartePunkt(f[1].ecken[3], {3, 2, 0}, "end of piece 2");

    // u: 0 to 4 on piece 1 (2 m x 2), 4 to 8 on piece 2; v restarts at 0 on every piece.
    const double uv[2][4][2] = {{{0, 0}, {0, 3}, {4, 3}, {4, 0}}, {{4, 0}, {4, 3}, {8, 3}, {8, 0}}};
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 4; ++k) {
            EXPECT_DOUBLE_EQ(f[s].ecken[k].U, uv[s][k][0]) << s << "/" << k;
            EXPECT_DOUBLE_EQ(f[s].ecken[k].V, uv[s][k][1]) << s << "/" << k;
        }
}

TEST_F(ProfilTest, CollinearPiecesMeetAtTheJoint)
{
    const auto f = sweep(liste({{1, 0, 0}, {1, 1, 0}}), liste({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}));
    ASSERT_EQ(f.size(), 2u);
    erwartePunkt(f[0].ecken[3], {1, -1, 0}, "joint");
    erwartePunkt(f[1].ecken[0], {1, -1, 0}, "joint");
    erwartePunkt(f[1].ecken[1], {1, -1, 1}, "joint, upper");
}

TEST_F(ProfilTest, ClosedPathStartsAndEndsInTheSameMitre)
{
    const ColPunkt pfad = liste({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}});
    ColPunkt arbeit = pfad;
    const auto f = Profilsweep::Flaechen(liste({{1, 0, 0}, {1, 1, 0}}), arbeit, {});
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(arbeit.Count(), 5); // the appended point is gone again
    // Every corner of the square is mitred, the closing one included.
    erwartePunkt(f[0].ecken[0], {-1, -1, 0}, "closing mitre at the start");
    erwartePunkt(f[3].ecken[3], {-1, -1, 0}, "closing mitre at the end");
    erwartePunkt(f[0].ecken[1], pos(f[3].ecken[2]), "upper point");
    erwartePunkt(f[1].ecken[0], {3, -1, 0}, "second corner");
    erwartePunkt(f[2].ecken[0], {3, 3, 0}, "third corner");
}

TEST_F(ProfilTest, DroppedPiecesShapeTheMitreOnlyAndLeaveThePath)
{
    const ColPunkt querschnitt = liste({{1, 0, 0}, {1, 1, 0}});
    {
        ColPunkt pfad = liste({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
        Profilsweep::Optionen opt;
        opt.erstesStueckWeglassen = true;
        const auto f = Profilsweep::Flaechen(querschnitt, pfad, opt);
        ASSERT_EQ(f.size(), 1u);
        erwartePunkt(f[0].ecken[0], {3, -1, 0}, "start ring is the mitre");
        EXPECT_DOUBLE_EQ(f[0].ecken[0].U, 0);
        ASSERT_EQ(pfad.Count(), 2);
        EXPECT_EQ(pfad.Item(1)->X, 2);
    }
    {
        ColPunkt pfad = liste({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
        Profilsweep::Optionen opt;
        opt.letztesStueckWeglassen = true;
        opt.endDeckel = true;
        const auto f = Profilsweep::Flaechen(querschnitt, pfad, opt);
        ASSERT_EQ(f.size(), 2u);
        erwartePunkt(f[0].ecken[3], {3, -1, 0}, "end ring is the mitre");
        erwartePunkt(f[1].ecken[0], {3, -1, 0}, "end cap on the mitre");
        EXPECT_EQ(pfad.Count(), 2);
    }
}

// With a counterclockwise section the side faces face the path and the caps face back against
// the direction of travel; on a downward vertical piece both senses turn round.
TEST_F(ProfilTest, FacesTurnTowardsThePathAndCapsBackwards)
{
    struct Fall {
        const char* name;
        V3 a, b;
        double sinn; // +1 as described, -1 reversed
    };
    const Fall faelle[] = {{"level", {0, 0, 0}, {2, 0, 0}, 1},
                           {"rising", {0, 0, 0}, {1, 2, 1}, 1},
                           {"up", {0, 0, 0}, {0, 0, 2}, 1},
                           {"down", {0, 0, 2}, {0, 0, 0}, -1}};
    for (const Fall& fall : faelle) {
        Profilsweep::Optionen opt;
        opt.startDeckel = opt.endDeckel = true;
        const auto f = sweep(quadratQuerschnitt(), liste({fall.a, fall.b}), opt);
        ASSERT_EQ(f.size(), 6u);
        const V3 reise = minus(fall.b, fall.a);
        for (int s = 0; s < 4; ++s) {
            const V3 mitte = {(f[s].ecken[0].X + f[s].ecken[2].X) / 2, (f[s].ecken[0].Y + f[s].ecken[2].Y) / 2,
                              (f[s].ecken[0].Z + f[s].ecken[2].Z) / 2};
            const V3 achse = {(fall.a[0] + fall.b[0]) / 2, (fall.a[1] + fall.b[1]) / 2, (fall.a[2] + fall.b[2]) / 2};
            EXPECT_GT(fall.sinn * skalar(normale(f[s]), minus(achse, mitte)), 0) << fall.name << " side " << s;
        }
        EXPECT_LT(fall.sinn * skalar(normale(f[4]), reise), 0) << fall.name << " start cap";
        EXPECT_LT(fall.sinn * skalar(normale(f[5]), reise), 0) << fall.name << " end cap";
    }
}

TEST_F(ProfilTest, BuilderGetsMaterialFacesAndCountedName)
{
    TALVDeklarationen::DynHolzCounter = 41;
    struct Aufnahme {
        std::vector<O2cArea::Face> faces;
        std::string name;
        std::int32_t art = -1;
    } a;
    SzenenDienste::SetzeErzeuger([&](O2cArea& b, const std::string& name, std::int32_t art) {
        a = {b.faces(), name, art};
        return b.CreateObject(name, art);
    });
    ColPunkt pfad = liste({{0, 0, 0}, {2, 0, 0}});
    const std::int32_t id = ErzeugeProfilEntlangPfad(konstruktor, liste({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), pfad,
                                                     "", 1, 1, true, true, false, false, false, false);
    ASSERT_GE(id, 1);
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 42);
    EXPECT_EQ(a.name, "Subobj42");
    EXPECT_EQ(player.ObjectName(id), "Subobj42");
    EXPECT_EQ(a.art, 0);
    ASSERT_EQ(a.faces.size(), 4u); // two sides, two triangle caps as polygons
    EXPECT_EQ(a.faces[2].corners.size(), 3u);
    EXPECT_EQ(a.faces[0].material.flags, 17);
    EXPECT_FLOAT_EQ(a.faces[0].material.factor1, 0.5f);
    EXPECT_EQ(a.faces[0].material.color, 0xFFFFFF);
    EXPECT_EQ(a.faces[0].material.secondColor, 0xFFFFFF);

    // The second material switch: factors 1.0 and base flags 5; the first switch on drops the 16.
    ErzeugeProfilEntlangPfad(konstruktor, liste({{0, 0, 0}, {1, 0, 0}}), pfad, "", 1, 1, false, false, false,
                             false, true, true);
    EXPECT_EQ(a.faces[0].material.flags, 5);
    EXPECT_FLOAT_EQ(a.faces[0].material.factor2, 1.0f);
}

TEST_F(ProfilTest, RefusedCreationGivesZero)
{
    erzeugungVerweigern();
    ColPunkt pfad = liste({{0, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(ErzeugeProfilEntlangPfad(konstruktor, liste({{0, 0, 0}, {1, 0, 0}}), pfad, "", 1, 1, false, false,
                                       false, false, false, false),
              0);
    EXPECT_TRUE(player.ObjectIds().empty());
}

TEST_F(ProfilTest, TooShortPathOrSectionIsRefusedAndCreatesNothing)
{
    const ColPunkt gut = liste({{0, 0, 0}, {1, 0, 0}});
    const ColPunkt einPunkt = liste({{0, 0, 0}});
    struct Fall {
        ColPunkt querschnitt, pfad;
    };
    for (Fall f : {Fall{gut, einPunkt}, Fall{gut, ColPunkt{}}, Fall{einPunkt, gut}}) {
        const int vorher = f.pfad.Count();
        EXPECT_THROW(ErzeugeProfilEntlangPfad(konstruktor, f.querschnitt, f.pfad, "", 1, 1, true, true, true, true,
                                              false, false),
                     TalvError);
        EXPECT_EQ(f.pfad.Count(), vorher);
    }
    EXPECT_EQ(TALVDeklarationen::DynHolzCounter, 100);
    EXPECT_TRUE(player.ObjectIds().empty());
}
