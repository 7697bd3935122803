// The eight corners of a beam for level, sloped, vertical, falling and own-cut beams.
#include "geometry/O2cGenFuncsGeometrie.h"
#include "scene/CEinzelteil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Ecken = CEinzelteil::Ecken;

// Returns a fresh beam from the origin to (2, 0, 0), 0.1 wide and 0.2 high at both ends, with
// every alignment code 1. The table expects this to centre the section on the axis: quader(0, 2,
// -0.05, 0.05, -0.1, 0.1). Each case builds its own copy, so one case's changes never reach the
// next.
CEinzelteil balken()
{
    CEinzelteil t;
    t.x2 = 2;
    t.Breite = 0.1;
    t.Hoehe = t.HoeheRechts = 0.2;
    t.AusrichtungAnfang = t.AusrichtungEnde = t.ReLiAusrichtungAnfang = t.ReLiAusrichtungEnde = 1;
    return t;
}

// The corners as the beam build computes them: angles from the unextended axis.
Ecken ecken(CEinzelteil& t)
{
    // Both angles are read from the ends as they stand, before Eckpunkte runs. Eckpunkte writes
    // the extended ends back into t (see the extension test), which is why t is taken by non-const
    // reference and why a second call would start from the moved ends.
    const double theta = O2cGenFuncs::WinkelZ(t.x1, t.y1, t.z1, t.x2, t.y2, t.z2);
    const double omega = O2cGenFuncs::WinkelXY(t.x1, t.y1, t.x2, t.y2);
    return t.Eckpunkte(theta, omega);
}

// Start corners P1 … P4 at x = a, end corners P5 … P8 at x = b, all sharing one section.
Ecken quader(double a, double b, double yR, double yL, double zU, double zO)
{
    // Each section lists its corners as right-bottom, left-bottom, left-top, right-top, so yR is
    // the right side and zU the bottom. In the default beam the right side is -Y.
    return Ecken{{{a, yR, zU}, {a, yL, zU}, {a, yL, zO}, {a, yR, zO}, {b, yR, zU}, {b, yL, zU}, {b, yL, zO}, {b, yR, zO}}};
}

// Checks all eight corners coordinate by coordinate. The trace names the corner (P1 … P8) that
// fails. The default tolerance of 1e-6 suits expected values given to seven digits, as in the
// falling case.
void erwarteEcken(const Ecken& ist, const Ecken& soll, double toleranz = 1e-6)
{
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("P" + std::to_string(i + 1));
        EXPECT_NEAR(ist[i].x, soll[i].x, toleranz);
        EXPECT_NEAR(ist[i].y, soll[i].y, toleranz);
        EXPECT_NEAR(ist[i].z, soll[i].z, toleranz);
    }
}

struct Fall {
    const char* name;
    std::function<void(CEinzelteil&)> aendern;
    Ecken soll;
};

// Shifts z of the listed corners, counted from 1 like P1 … P8. For example {3, -0.1} lowers P3
// from 0.1 to 0. That drop of 0.1 is the width 0.1 times tan 45° for a face sloped across the
// width.
Ecken mit(Ecken e, std::initializer_list<std::pair<int, double>> zVerschub)
{
    for (auto [i, dz] : zVerschub) e[i - 1].z += dz;
    return e;
}

// hh30 is about 0.11547, so at a 30° own cut the bottom corners sit about 0.0577 inside the square
// face and the top corners about 0.0577 outside it.
const double hh30 = 0.1 / std::cos(30 * 3.14159275180032 / 180); // half height of a 30° own cut

// Makes the axis vertical by moving only the end, to (0, 0, 2.5); the start stays at the origin.
void aufrichten(CEinzelteil& t)
{
    t.x2 = 0;
    t.z2 = 2.5;
}

// The vertical post (0, 0, 0) to (0, 0, 2.5) with every code 1: the section lies in plan.
const Ecken Pfosten{{{-0.05, -0.1, 0}, {0.05, -0.1, 0}, {0.05, 0.1, 0}, {-0.05, 0.1, 0},
                     {-0.05, -0.1, 2.5}, {0.05, -0.1, 2.5}, {0.05, 0.1, 2.5}, {-0.05, 0.1, 2.5}}};

// Each row is applied to a fresh balken() and compared corner by corner in the Tabelle test.
const Fall Faelle[] = {
    {"waagrecht, Mitte", [](CEinzelteil&) {}, quader(0, 2, -0.05, 0.05, -0.1, 0.1)},
    {"links der Achse, unter der Achse",
     [](CEinzelteil& t) {
         // With GanzLinks and AchseOben the section lies wholly on +Y (0 … 0.1) and wholly below
         // the axis (-0.2 … 0).
         t.ReLiAusrichtungAnfang = t.ReLiAusrichtungEnde = CEinzelteil::GanzLinks;
         t.AusrichtungAnfang = t.AusrichtungEnde = CEinzelteil::AchseOben;
     },
     quader(0, 2, 0, 0.1, -0.2, 0)},
    {"Hoehencode 0 legt den Querschnitt ueber die Achse",
     [](CEinzelteil& t) { t.AusrichtungAnfang = t.AusrichtungEnde = CEinzelteil::AchseUnten; },
     quader(0, 2, -0.05, 0.05, 0, 0.2)},
    {"Verlaengerungen",
     [](CEinzelteil& t) {
         // Only the faces move, the start to x = -0.1 and the end to 2.2; the section stays
         // centred.
         t.VerlaengerungAnfang = 0.1f;
         t.VerlaengerungEnde = 0.2f;
     },
     quader(-0.1, 2.2, -0.05, 0.05, -0.1, 0.1)},
    {"obere Flaeche +45", [](CEinzelteil& t) { t.SchraegeDerOberenFlaeche = 45; },
     mit(quader(0, 2, -0.05, 0.05, -0.1, 0.1), {{3, -0.1}, {7, -0.1}})},
    {"obere Flaeche -45", [](CEinzelteil& t) { t.SchraegeDerOberenFlaeche = -45; },
     mit(quader(0, 2, -0.05, 0.05, -0.1, 0.1), {{4, -0.1}, {8, -0.1}})},
    {"untere Flaeche +45", [](CEinzelteil& t) { t.SchraegeDerUnterenFlaeche = 45; },
     mit(quader(0, 2, -0.05, 0.05, -0.1, 0.1), {{2, -0.1}, {6, -0.1}})},
    {"untere Flaeche -45", [](CEinzelteil& t) { t.SchraegeDerUnterenFlaeche = -45; },
     mit(quader(0, 2, -0.05, 0.05, -0.1, 0.1), {{1, -0.1}, {5, -0.1}})},
    {"Wand: Starthoehe",
     [](CEinzelteil& t) {
         // The section centres on Hoehe (-0.15 … 0.15). The start top corners P3 and P4 rise by
         // 0.2 to 0.35, so the start face is 0.5 high, which is HoeheRechts.
         t.Hoehe = 0.3;
         t.HoeheRechts = 0.5;
     },
     mit(quader(0, 2, -0.05, 0.05, -0.15, 0.15), {{3, 0.2}, {4, 0.2}})},
    {"Drehung 90 um die Laengsachse", [](CEinzelteil& t) { t.DrehungUmLaengsachse = 90; },
     Ecken{{{0, 0.1, -0.05}, {0, 0.1, 0.05}, {0, -0.1, 0.05}, {0, -0.1, -0.05},
            {2, 0.1, -0.05}, {2, 0.1, 0.05}, {2, -0.1, 0.05}, {2, -0.1, -0.05}}}},
    {"eigener Anschnitt 30 am Anfang", [](CEinzelteil& t) { t.EigenerAnschnittsWinkelAnfang = 30; },
     Ecken{{{hh30 / 2, -0.05, -0.1}, {hh30 / 2, 0.05, -0.1}, {-hh30 / 2, 0.05, 0.1}, {-hh30 / 2, -0.05, 0.1},
            {2, -0.05, -0.1}, {2, 0.05, -0.1}, {2, 0.05, 0.1}, {2, -0.05, 0.1}}}},
    {"eigener Anschnitt 30 am Ende", [](CEinzelteil& t) { t.EigenerAnschnittsWinkelEnde = 30; },
     Ecken{{{0, -0.05, -0.1}, {0, 0.05, -0.1}, {0, 0.05, 0.1}, {0, -0.05, 0.1},
            {2 - hh30 / 2, -0.05, -0.1}, {2 - hh30 / 2, 0.05, -0.1}, {2 + hh30 / 2, 0.05, 0.1}, {2 + hh30 / 2, -0.05, 0.1}}}},
    // Falling axis: the tilt fold reverses up and down and shears the end faces.
    {"fallende Achse",
     [](CEinzelteil& t) {
         // The axis falls 1 over 2 in x, so its sine is 1/√5. The half height of 0.1 splits into
         // 0.0447 along x and 0.0894 along z, keeping the section square to the axis.
         t.z1 = 1;
         t.z2 = 0;
     },
     Ecken{{{-0.0447214, -0.05, 1.0894427}, {-0.0447214, 0.05, 1.0894427}, {0.0447214, 0.05, 0.9105573},
            {0.0447214, -0.05, 0.9105573}, {1.9552786, -0.05, 0.0894427}, {1.9552786, 0.05, 0.0894427},
            {2.0447214, 0.05, -0.0894427}, {2.0447214, -0.05, -0.0894427}}}},
    // Vertical post: the section lies in plan; extensions, end and cut codes do not count.
    {"senkrechter Pfosten", aufrichten, Pfosten},
    {"senkrechter Pfosten ohne Wirkung von Ende, Schnitt und Verlaengerung",
     [](CEinzelteil& t) {
         // Extensions of 0.3, end code 0 and a cut code still leave the post exactly at z = 0 …
         // 2.5.
         aufrichten(t);
         t.VerlaengerungAnfang = 0.3f;
         t.VerlaengerungEnde = 0.3f;
         t.AusrichtungEnde = 0;
         t.AnschnittEnde = 1;
     },
     Pfosten},
    {"senkrechter Pfosten, Codes 0 und Winkel 90",
     [](CEinzelteil& t) {
         aufrichten(t);
         // Only the start codes change, yet the end corners repeat the start section, so both ends
         // follow the same section.
         t.WinkelZbeiSenkr = 90;
         t.AusrichtungAnfang = 0;
         t.ReLiAusrichtungAnfang = 0;
     },
     // a = (0, -1), b = (1, 0): width 0.1 to the -Y side, height 0.2 to the +X side.
     Ecken{{{0.2, -0.1, 0}, {0.2, 0, 0}, {0, 0, 0}, {0, -0.1, 0},
            {0.2, -0.1, 2.5}, {0.2, 0, 2.5}, {0, 0, 2.5}, {0, -0.1, 2.5}}}},
};

TEST(BalkenEcken, Tabelle)
{
    // Applies the row's change to a fresh beam, and the trace shows which row fails.
    for (const Fall& f : Faelle) {
        SCOPED_TRACE(f.name);
        CEinzelteil t = balken();
        f.aendern(t);
        erwarteEcken(ecken(t), f.soll);
    }
}

TEST(BalkenEcken, VerlaengerungenWerdenInDenDatensatzGeschrieben)
{
    CEinzelteil t = balken();
    t.VerlaengerungAnfang = 0.1f;
    t.VerlaengerungEnde = 0.2f;
    // The corners are thrown away; the call is made for what it writes back: x1 = 0 - 0.1, x2 = 2
    // + 0.2, length 2.3.
    ecken(t);
    EXPECT_NEAR(t.x1, -0.1, 1e-7);
    EXPECT_NEAR(t.x2, 2.2, 1e-7);
    EXPECT_FLOAT_EQ(t.GetLaenge(), 2.3f);
}

TEST(BalkenEcken, SteigenderSparrenMitSenkrechtemEndschnitt)
{
    CEinzelteil t = balken();
    const double c = std::cos(30 * 3.14159275180032 / 180);
    // The axis has length 2 and rises 30°: run 2·cos 30°, rise 1.
    t.x2 = 2 * c;
    t.z2 = 1;
    t.AnschnittEnde = CEinzelteil::Senkrechtschnitt;
    t.AusrichtungEnde = CEinzelteil::AchseUnten;
    const Ecken p = ecken(t);
    for (int i : {4, 5, 6, 7}) EXPECT_NEAR(p[i].x, t.x2, 1e-7) << "P" << i + 1; // cos 90° with the program's pi
    // With AchseUnten the axis runs along the bottom edge, so P5 sits at the axis height 1. A
    // vertical cut through a beam 0.2 high at 30° is 0.2 / cos 30° ≈ 0.2309 tall, which puts P8 at
    // about 1.2309.
    EXPECT_NEAR(p[4].z, 1, 1e-9);
    EXPECT_NEAR(p[7].z, 1 + 0.2 / c, 1e-6);
    EXPECT_NEAR(p[5].z, p[4].z, 1e-12);
    EXPECT_NEAR(p[6].z, p[7].z, 1e-12);
    EXPECT_NEAR(p[4].y, -0.05, 1e-6);
    EXPECT_NEAR(p[5].y, 0.05, 1e-6);
}

TEST(BalkenEcken, SenkrechteAchseMitEigenemAnschnittNimmtDenAllgemeinenZweig)
{
    CEinzelteil t = balken();
    aufrichten(t);
    t.EigenerAnschnittsWinkelAnfang = 10;
    t.VerlaengerungAnfang = 0.1f;
    // The own cut angle sends a vertical axis down the general branch, where the 0.1 extension
    // moves z1 to -0.1. The plain post rows show no such effect.
    ecken(t);
    // only the general branch extends the axis
    EXPECT_NEAR(t.z1, -0.1, 1e-6);
}

} // namespace
