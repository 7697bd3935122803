// The bars and covers of every role: sections, codes, cuts and textures from the conservatory.
#include "../scene/SzenenTestumgebung.h"

#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/FunktionenWintergartenStandards.h"
#include "support/TestSupport.h"
#include "scene/ColEinzelteil.h"
#include "segments/BalkenRollen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using BalkenRollen::Familie;
using BalkenRollen::Rolle;
using BalkenRollen::Seite;

// Sections whose sums and differences are all distinct, and one texture name per slot.
const CWintergarten& querschnitte()
{
    // The object is static, so the returned reference stays valid. Each call assigns the same
    // values again. Results can be traced: the Traufe bar is 0.14 − 0.025 = 0.115 wide with a
    // 0.025 cover, and a half rafter is 0.06 / 2 = 0.03 wide and 0.16 − 0.02 = 0.14 high.
    static CWintergarten w;
    w.DachSparren_b = 0.06, w.DachSparren_h = 0.16, w.Aussen_Sparren = 0.02;
    w.GratSparren_b = 0.08, w.GratSparren_h = 0.21, w.Aussen_Gratsparren = 0.03;
    w.RandSparren_b = 0.09, w.RandSparren_h = 0.15, w.Aussen_Randsparren = 0.03;
    w.DachRiegel_b = 0.12, w.DachRiegel_h = 0.05, w.Aussen_DachRiegel = 0.01;
    w.Wandanschluss_b = 0.11, w.Wandanschluss_h = 0.08, w.Aussen_Wandanschluss = 0.004;
    w.Traufe_b = 0.14, w.Traufe_h = 0.18, w.Aussen_Traufe = 0.025;
    w.Stuetzen_b = 0.1, w.Stuetzen_d = 0.13, w.Aussen_Stuetzen = 0.035;
    w.KehlSparren_b = 0.085, w.KehlSparren_h = 0.17, w.Aussen_Kehlsparren = 0.015;
    w.TexturDateinameDach = "dach", w.TexturDateinameDachAussen = "dachaussen";
    w.TexturDateinameRahmen = "rahmen", w.TexturDateinameRahmenAussen = "rahmenaussen";
    return w;
}

// One expected part. Each field is compared with the same field of a part returned by Teile, in
// the same position.
struct Soll {
    std::string Art;
    double Breite, Hoehe;
    int Ausrichtung, ReLi, AnschnittAnfang, AnschnittEnde;
    std::string Textur;
};

// One table row. Its name becomes the test's name, and teile lists the expected parts in the order
// Teile returns them.
struct Fall {
    const char* name;
    Rolle rolle;
    Seite seite;
    Familie familie;
    std::vector<Soll> teile;
};

// This is the cosine of the 10° pitch that the table test passes as DN. The Rahmen wall
// connection's cover is 0.004 / cos 10°, which is about 0.0040617 high, and not the plain 0.004 of
// the Walm row.
const double cosDN = std::cos(10.0 / 180.0 * 3.14159275180032);

const std::vector<Fall> Faelle = {
    {"HalbsparrenRechts", Rolle::Halbsparren, Seite::Rechts, Familie::Rahmen,
     {{"Sparren", 0.03, 0.14, 2, 0, 0, 1, "dach"}, {"SparrenAbdeckung", 0.03, 0.02, 0, 0, 0, 1, "dachaussen"}}},
    {"HalbsparrenLinks", Rolle::Halbsparren, Seite::Links, Familie::Rahmen,
     {{"Sparren", 0.03, 0.14, 2, 2, 0, 1, "dach"}, {"SparrenAbdeckung", 0.03, 0.02, 0, 2, 0, 1, "dachaussen"}}},
    {"Teilungssparren", Rolle::Teilungssparren, Seite::Links, Familie::Rahmen,
     {{"Sparren", 0.06, 0.14, 2, 1, 0, 1, "dach"}, {"SparrenAbdeckung", 0.06, 0.02, 0, 1, 0, 1, "dachaussen"}}},
    {"Gratsparren", Rolle::Gratsparren, Seite::Mitte, Familie::Bauteil,
     {{"Gratsparren", 0.06, 0.14, 2, 1, 0, 1, "dach"}, {"GratsparrenAbdeckung", 0.06, 0.02, 0, 1, 0, 1, "dachaussen"}}},
    {"Kehle", Rolle::Kehle, Seite::Links, Familie::Rahmen,
     {{"Kehlsparren", 0.085, 0.155, 2, 1, 0, 1, "dach"}, {"KehlsparrenAbdeckung", 0.085, 0.015, 0, 1, 0, 1, "dachaussen"}}},
    {"RandsparrenRechts", Rolle::Randsparren, Seite::Rechts, Familie::Bauteil,
     {{"Randsparren", 0.065, 0.12, 2, 0, 0, 1, "dach"},
      {"RandsparrenAbdeckung", 0.065, 0.03, 0, 0, 0, 1, "dachaussen"},
      {"RandsparrenAbdeckung", 0.025, 0.12, 2, 2, 0, 1, "dachaussen"},
      {"RandsparrenAbdeckung", 0.025, 0.03, 0, 2, 0, 1, "dachaussen"}}},
    {"RandsparrenLinks", Rolle::Randsparren, Seite::Links, Familie::Bauteil,
     {{"Randsparren", 0.065, 0.12, 2, 2, 0, 1, "dach"},
      {"RandsparrenAbdeckung", 0.065, 0.03, 0, 2, 0, 1, "dachaussen"},
      {"RandsparrenAbdeckung", 0.025, 0.12, 2, 0, 0, 1, "dachaussen"},
      {"RandsparrenAbdeckung", 0.025, 0.03, 0, 0, 0, 1, "dachaussen"}}},
    {"DachriegelRahmen", Rolle::Dachriegel, Seite::Mitte, Familie::Rahmen,
     {{"Dachriegel", 0.05, 0.11, 2, 1, 0, 0, "dach"}, {"DachriegelAbdeckung", 0.05, 0.01, 0, 1, 0, 0, "dachaussen"}}},
    {"Knickriegel", Rolle::Knickriegel, Seite::Mitte, Familie::Rahmen,
     {{"Dachriegel", 0.05, 0.11, 2, 0, 0, 0, "dach"}, {"DachriegelAbdeckung", 0.05, 0.01, 0, 0, 0, 0, "dachaussen"}}},
    {"DachriegelBauteil", Rolle::Dachriegel, Seite::Mitte, Familie::Bauteil,
     {{"Dachriegel", 0.05, 0.11, 2, 1, 1, 1, "dach"}, {"DachriegelAbdeckung", 0.05, 0.01, 0, 1, 1, 1, "dachaussen"}}},
    {"Wandanschluss", Rolle::Wandanschluss, Seite::Links, Familie::Rahmen,
     {{"Wandanschluss", 0.11, 0.076, 2, 0, 1, 1, "dach"},
      {"WandanschlussAbdeckung", 0.11, 0.004 / cosDN, 0, 0, 1, 1, "dachaussen"}}},
    {"Traufe", Rolle::Traufe, Seite::Rechts, Familie::Rahmen,
     {{"Traufe", 0.115, 0.18, 2, 2, 1, 1, "rahmen"}, {"TraufeAbdeckung", 0.025, 0.18, 2, 0, 1, 1, "rahmenaussen"}}},
    {"HalbstuetzeLinks", Rolle::Halbstuetze, Seite::Links, Familie::Rahmen,
     {{"Stuetze", 0.05, 0.095, 2, 2, 0, 0, "rahmen"}, {"StuetzeAbdeckung", 0.05, 0.035, 0, 2, 0, 0, "rahmenaussen"}}},
    {"HalbstuetzeRechts", Rolle::Halbstuetze, Seite::Rechts, Familie::Rahmen,
     {{"Stuetze", 0.05, 0.095, 2, 0, 0, 0, "rahmen"}, {"StuetzeAbdeckung", 0.05, 0.035, 0, 0, 0, 0, "rahmenaussen"}}},
    {"EndstuetzeRechts", Rolle::Endstuetze, Seite::Rechts, Familie::Bauteil,
     {{"Stuetze", 0.065, 0.095, 2, 0, 0, 0, "rahmen"},
      {"StuetzeAbdeckung", 0.065, 0.035, 0, 0, 0, 0, "rahmenaussen"},
      {"StuetzeAbdeckung", 0.035, 0.095, 2, 2, 0, 0, "rahmenaussen"},
      {"StuetzeAbdeckung", 0.035, 0.035, 0, 2, 0, 0, "rahmenaussen"}}},
    {"StuetzeMitte", Rolle::Stuetze, Seite::Mitte, Familie::Bauteil,
     {{"Stuetze", 0.1, 0.095, 2, 1, 0, 0, "rahmen"}, {"StuetzeAbdeckung", 0.1, 0.035, 0, 1, 0, 0, "rahmenaussen"}}},
    {"Eckstuetze", Rolle::Eckstuetze, Seite::Links, Familie::Rahmen,
     {{"Stuetze", 0.1, 0.095, 2, 1, 0, 0, "rahmen"}, {"StuetzeAbdeckung", 0.1005, 0.035, 0, 1, 0, 0, "rahmenaussen"}}},
    {"StuetzeAnDerWand", Rolle::Stuetze, Seite::Links, Familie::Bauteil,
     {{"Stuetze", 0.1, 0.095, 2, 2, 0, 0, "rahmen"}, {"StuetzeAbdeckung", 0.1, 0.035, 0, 2, 0, 0, "rahmenaussen"}}},
    // The hipped pieces: hip section, plumb or square-started transoms, a square wall connection,
    // the corner post's wider cover; their other roles are the common ones.
    {"GratsparrenWalm", Rolle::Gratsparren, Seite::Mitte, Familie::Walm,
     {{"Gratsparren", 0.08, 0.18, 2, 1, 0, 1, "dach"}, {"GratsparrenAbdeckung", 0.08, 0.03, 0, 1, 0, 1, "dachaussen"}}},
    {"GratsparrenWalmSchraeg", Rolle::Gratsparren, Seite::Mitte, Familie::WalmSchraeg,
     {{"Gratsparren", 0.08, 0.18, 2, 1, 0, 1, "dach"}, {"GratsparrenAbdeckung", 0.08, 0.03, 0, 1, 0, 1, "dachaussen"}}},
    {"DachriegelWalm", Rolle::Dachriegel, Seite::Mitte, Familie::Walm,
     {{"Dachriegel", 0.05, 0.11, 2, 1, 1, 1, "dach"}, {"DachriegelAbdeckung", 0.05, 0.01, 0, 1, 1, 1, "dachaussen"}}},
    {"DachriegelWalmSchraeg", Rolle::Dachriegel, Seite::Mitte, Familie::WalmSchraeg,
     {{"Dachriegel", 0.05, 0.11, 2, 1, 0, 1, "dach"}, {"DachriegelAbdeckung", 0.05, 0.01, 0, 1, 0, 1, "dachaussen"}}},
    {"WandanschlussWalm", Rolle::Wandanschluss, Seite::Links, Familie::Walm,
     {{"Wandanschluss", 0.11, 0.076, 2, 2, 0, 1, "dach"},
      {"WandanschlussAbdeckung", 0.11, 0.004, 0, 2, 0, 1, "dachaussen"}}},
    {"TraufeWalm", Rolle::Traufe, Seite::Mitte, Familie::Walm,
     {{"Traufe", 0.115, 0.18, 2, 2, 1, 1, "rahmen"}, {"TraufeAbdeckung", 0.025, 0.18, 2, 0, 1, 1, "rahmenaussen"}}},
    {"EckstuetzeWalm", Rolle::Eckstuetze, Seite::Mitte, Familie::Walm,
     {{"Stuetze", 0.1, 0.095, 2, 1, 0, 0, "rahmen"}, {"StuetzeAbdeckung", 0.1005, 0.035, 0, 1, 0, 0, "rahmenaussen"}}},
    // The rounded piece keeps its corner posts' covers as wide as the posts, and every other row.
    {"EckstuetzeWalmRund", Rolle::Eckstuetze, Seite::Mitte, Familie::WalmRund,
     {{"Stuetze", 0.1, 0.095, 2, 1, 0, 0, "rahmen"}, {"StuetzeAbdeckung", 0.1, 0.035, 0, 1, 0, 0, "rahmenaussen"}}},
    {"GratsparrenWalmRund", Rolle::Gratsparren, Seite::Mitte, Familie::WalmRund,
     {{"Gratsparren", 0.08, 0.18, 2, 1, 0, 1, "dach"}, {"GratsparrenAbdeckung", 0.08, 0.03, 0, 1, 0, 1, "dachaussen"}}},
};

// Runs once per row of Faelle.
class RollenTabelle : public ::testing::TestWithParam<Fall> {};

TEST_P(RollenTabelle, BalkenUndAbdeckungen)
{
    const Fall& fall = GetParam();
    BalkenRollen::Auftrag a;
    // DN 10 matches cosDN. WinkelZbeiSenkr 33 is expected back only on the standing parts.
    a.rolle = fall.rolle, a.seite = fall.seite, a.familie = fall.familie, a.DN = 10, a.WinkelZbeiSenkr = 33;
    const auto teile = BalkenRollen::Teile(querschnitte(), a);
    ASSERT_EQ(teile.size(), fall.teile.size());
    for (std::size_t i = 0; i < teile.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& ist = teile[i];
        const auto& soll = fall.teile[i];
        EXPECT_EQ(ist.Art, soll.Art);
        EXPECT_NEAR(ist.Breite, soll.Breite, 1e-12);
        EXPECT_NEAR(ist.Hoehe, soll.Hoehe, 1e-12);
        EXPECT_EQ(ist.Ausrichtung, soll.Ausrichtung);
        EXPECT_EQ(ist.ReLi, soll.ReLi);
        EXPECT_EQ(ist.AnschnittAnfang, soll.AnschnittAnfang);
        EXPECT_EQ(ist.AnschnittEnde, soll.AnschnittEnde);
        EXPECT_EQ(ist.TexturDatei, soll.Textur);
        // rfind with position 0 is a prefix test. Both "Stuetze" and "StuetzeAbdeckung" count as
        // standing and must carry 33. Every other part must carry 0.
        const bool stehend = soll.Art.rfind("Stuetze", 0) == 0;
        EXPECT_EQ(ist.WinkelZbeiSenkr, stehend ? 33 : 0);
    }
}

// Each row's name is used as the instance name. GoogleTest accepts only unique names made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rollen, RollenTabelle, ::testing::ValuesIn(Faelle),
                         [](const auto& info) { return std::string(info.param.name); });

// The pitch turns the transoms about their axis and slopes the faces of the wall connection.
TEST(BalkenRollen, NeigungDrehtRiegelUndSchraegtWandanschluss)
{
    BalkenRollen::Auftrag a;
    a.DN = 9.5f;
    a.rolle = Rolle::Dachriegel;
    // Each part of the transom role is turned about its long axis by minus the pitch, and neither
    // face is sloped.
    for (const auto& t : BalkenRollen::Teile(querschnitte(), a)) {
        EXPECT_FLOAT_EQ(t.DrehungUmLaengsachse, -9.5f);
        EXPECT_EQ(t.SchraegeOben, 0);
    }
    a.rolle = Rolle::Wandanschluss;
    // In the wall connection, the bar's top alone takes the pitch. Its cover slopes top and bottom
    // alike and is not turned.
    const auto w = BalkenRollen::Teile(querschnitte(), a);
    EXPECT_FLOAT_EQ(w[0].SchraegeOben, 9.5f);
    EXPECT_EQ(w[0].SchraegeUnten, 0);
    EXPECT_FLOAT_EQ(w[1].SchraegeOben, 9.5f);
    EXPECT_FLOAT_EQ(w[1].SchraegeUnten, 9.5f);
    EXPECT_EQ(w[1].DrehungUmLaengsachse, 0);
}

// Own cut angles reach bar and cover alike, so the pieces of a kinked rafter meet in a mitre.
TEST(BalkenRollen, EigeneSchnittwinkelFuerBalkenUndAbdeckung)
{
    BalkenRollen::Auftrag a;
    a.rolle = Rolle::Teilungssparren;
    // The two angles are passed on unchanged, so exact equality is used. Both bar and cover must
    // carry them.
    a.EigenerAnschnittsWinkelAnfang = 1.59, a.EigenerAnschnittsWinkelEnde = -2.95;
    const auto teile = BalkenRollen::Teile(querschnitte(), a);
    ASSERT_EQ(teile.size(), 2u);
    for (const auto& t : teile) {
        EXPECT_EQ(t.AnschnittswinkelAnfang, 1.59);
        EXPECT_EQ(t.AnschnittswinkelEnde, -2.95);
    }
}

class BalkenRollenSzene : public SzenenTest {};

// The emitter makes bar and covers on the given list in the view, on one axis; a switch that is
// off makes nothing.
TEST_F(BalkenRollenSzene, ErzeugtTeileAufDerAchse)
{
    // The constructor is tied to the fixture's player, so the parts it makes get ids there.
    konstruktor.SetPlayer(player);
    const CWintergarten& wg = querschnitte();
    ColEinzelteil teile;
    BalkenRollen::Auftrag a;
    // The axis is six numbers. The checks below read x1 near 1 and z2 near 2.5, and the 0.2
    // tolerance leaves room for the covers standing off the axis.
    a.rolle = Rolle::Endstuetze, a.seite = Seite::Links, a.achse = {1, 2, 0, 1, 2, 2.5}, a.WinkelZbeiSenkr = 90;
    // The false switch makes nothing, which is checked before the real call adds parts.
    BalkenRollen::Erzeugen(teile, wg, a, false);
    EXPECT_EQ(teile.Count(), 0);
    BalkenRollen::Erzeugen(teile, wg, a);
    // An end post gives four parts, as in the EndstuetzeRechts row: the bar, its cover and two
    // side covers.
    ASSERT_EQ(teile.Count(), 4);
    for (const auto& t : teile) {
        EXPECT_GE(t->ID, 1);
        EXPECT_NEAR(t->x1, 1, 0.2);
        EXPECT_NEAR(t->z2, 2.5, 0.2);
        EXPECT_EQ(t->WinkelZbeiSenkr, 90);
        EXPECT_EQ(t->Transparenz, 1.0);
    }
    EXPECT_EQ(teile.Item(1)->Art, "Stuetze");
    EXPECT_EQ(teile.Item(4)->Art, "StuetzeAbdeckung");
    EXPECT_TRUE(meldungen.empty());
}

// Bars that meet round a corner: every bar first, then their covers in the same order.
TEST_F(BalkenRollenSzene, GruppeBalkenVorAbdeckungen)
{
    konstruktor.SetPlayer(player);
    ColEinzelteil teile;
    BalkenRollen::Auftrag vorne, seite;
    vorne.rolle = seite.rolle = Rolle::Traufe;
    vorne.achse = {0, -4, 2.2, -2, -4, 2.2}, seite.achse = {-2, -4, 2.2, -2, 0, 2.2};
    // The two eaves axes meet at (−2, −4, 2.2). The order is vorne's bar, seite's bar, then their
    // covers, which is why y2 repeats −4, 0.
    BalkenRollen::ErzeugenBalkenZuerst(teile, querschnitte(), {vorne, seite}, false);
    EXPECT_EQ(teile.Count(), 0);
    BalkenRollen::ErzeugenBalkenZuerst(teile, querschnitte(), {vorne, seite});
    ASSERT_EQ(teile.Count(), 4);
    const char* art[4] = {"Traufe", "Traufe", "TraufeAbdeckung", "TraufeAbdeckung"};
    const double y2[4] = {-4, 0, -4, 0};
    for (std::int32_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(teile.Item(i)->Art, art[i - 1]) << i;
        EXPECT_EQ(teile.Item(i)->y2, y2[i - 1]) << i;
    }
}

TEST_F(BalkenRollenSzene, OhneAnsichtAbgelehnt)
{
    // With no view bound, creation throws, and the list must stay empty.
    Szene().Preview1 = nullptr;
    ColEinzelteil teile;
    EXPECT_THROW(BalkenRollen::Erzeugen(teile, querschnitte(), BalkenRollen::Auftrag{}), TalvError);
    EXPECT_EQ(teile.Count(), 0);
}

} // namespace

// The shipped settings give every role of every family bars and covers of positive size: each
// cover stays thinner than the section it is cut from.
TEST(BalkenRollenMitAuslieferung, JedeRolleHatPositiveMasse)
{
    CWintergarten wg;
    // Loading must return an empty result for the shipped settings file.
    ASSERT_TRUE(Funktionen::WintergartenStandardsLaden(wg, testsupport::sourcePath("data/Standards/talvenor.ini").string())
                    .empty());
    // Casts every value from 0 up to Wandeckleiste and up to Endstueck on each of the three sides.
    // A combination that yields no parts passes without a check.
    for (int r = 0; r <= static_cast<int>(Rolle::Wandeckleiste); ++r)
        for (int f = 0; f <= static_cast<int>(Familie::Endstueck); ++f)
            for (const auto seite : {Seite::Mitte, Seite::Links, Seite::Rechts}) {
                BalkenRollen::Auftrag a;
                a.rolle = static_cast<Rolle>(r), a.familie = static_cast<Familie>(f), a.seite = seite, a.DN = 10;
                for (const auto& t : BalkenRollen::Teile(wg, a)) {
                    // Names the failing part's kind, role and family, because one loop covers all
                    // combinations.
                    SCOPED_TRACE(t.Art + " Rolle " + std::to_string(r) + " Familie " + std::to_string(f));
                    EXPECT_GT(t.Breite, 0);
                    EXPECT_GT(t.Hoehe, 0);
                }
            }
}
