// The basic lean-to "1. Grundmodell" and the lean-to frame: points, overhang and gutter, members,
// divisions, roof fields, flap kinds, facade, and the refusal of bad divisions and failed builds.
#include "FassadenTestumgebung.h"
#include "LeantoTestumgebung.h"
#include "support/Rechenzeit.h"
#include "support/TestSupport.h"

#include "model/SzenenObjekt.h"
#include "segments/LeantoRahmen.h"

#include <chrono>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = 3.14159275180032;
const std::string Name = "1. Grundmodell";

class Grundmodell1 : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        LeantoQuerschnitte(*wg);
        wg->BauPunktLw = 180; // "links" then places the segment in its own frame
    }

    // 4 m wide, 3 m deep, 3 m at the wall, 2.5 m at the eaves; every switch on.
    SegmentZeiger neu(std::int32_t teilungBreite = 1, std::int32_t teilungTiefe = 1, double ueberstand = 0)
    {
        auto s = wg->Segmente.Add();
        s->TALV = wg;
        s->Bezeichnung = Name;
        s->wo = "links";
        s->Breite = 4, s->Tiefe = 3, s->Wandhoehe = 3, s->Fronthoehe = 2.5, s->Dachueberstand = ueberstand;
        s->TeilungBreite = teilungBreite, s->TeilungTiefe = teilungTiefe;
        s->MitRandsparrenLinks = s->MitRandsparrenRechts = s->MitWandanschluss = s->MitTraufe = s->MitFussboden = 1;
        s->EndstuetzeL = s->EndstuetzeR = true;
        return s;
    }

    bool bauen(CSegment& s)
    {
        wg->BauPunktLx = wg->BauPunktLy = 0, wg->BauPunktLw = 180;
        return s.Konstruieren("links");
    }

    static std::vector<double> klappen(const CSegment& s)
    {
        return {s.Lueftungsklappen.begin(), s.Lueftungsklappen.end()};
    }
    static std::vector<std::array<double, 3>> feld(const CSegment& s, std::int32_t n)
    {
        return punkteVon(s.DachFeldPolys.Item(n));
    }
    static std::int32_t anzahl(const CSegment& s, const std::string& art)
    {
        std::int32_t n = 0;
        for (const auto& t : s.Einzelteile) n += t->Art == art;
        return n;
    }
};

TEST_F(Grundmodell1, PunkteUeberstandRinneUndMitglieder)
{
    const auto s = neu(1, 1, 0.3);
    ASSERT_TRUE(bauen(*s)) << meldungen.size();
    const double dn = std::atan(0.5 / 3.0) * 180 / std::numbers::pi;
    EXPECT_NEAR(s->DN, dn, 1e-4);
    ASSERT_EQ(s->getPunktCount(), 8);
    const double soll[8][3] = {{0, 0, 0}, {-4, 0, 0}, {-4, -3, 0}, {0, -3, 0},
                               {0, 0, 3}, {-4, 0, 3}, {-4, -3, 2.5}, {0, -3, 2.5}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(s->getPunktX(i + 1), soll[i][0], 1e-9) << i + 1;
        EXPECT_NEAR(s->getPunktY(i + 1), soll[i][1], 1e-9) << i + 1;
        EXPECT_NEAR(s->getPunktZ(i + 1), soll[i][2], 1e-9) << i + 1;
    }
    // The eaves points of the overhang store lie 0.3 further out and 0.05 lower.
    ASSERT_EQ(s->anzUeberstandPunkte, 8);
    EXPECT_NEAR(s->UeberstandPunkte[7].Y, -3.3, 1e-6); // the placement rounds to single precision
    EXPECT_NEAR(s->UeberstandPunkte[7].Z, 2.45, 1e-6);
    EXPECT_NEAR(s->UeberstandPunkte[8].X, 0, 1e-9);
    EXPECT_NEAR(s->UeberstandPunkte[6].Z, 3, 1e-9);
    ASSERT_EQ(s->anzRpunkte, 2);
    EXPECT_NEAR(s->getRPunktX(1), -4, 1e-9);
    EXPECT_NEAR(s->getRPunktX(2), 0, 1e-9);
    EXPECT_NEAR(s->getRPunktZ(2), 2.45, 1e-6);
    EXPECT_EQ(s->AnzFussbodenPunkte, 4);
    EXPECT_EQ(s->AnschlussLX, -4);
    EXPECT_EQ(s->AnschlussLWz, 180);
    EXPECT_TRUE(s->AnschlussLVorhanden && s->AnschlussRVorhanden);
    EXPECT_EQ(s->TeilungsbezugsmassBreite, 4);
    EXPECT_EQ(s->TeilungsbezugsmassTiefe, 3);
    // The chain goes on at the placed left connection.
    EXPECT_NEAR(wg->BauPunktLx, -4, 1e-9);
}

// A roof rising towards the garden: the pitch is 360 minus the slope, the overhang raises the
// eaves points, and the wall connection's cover keeps its thickness across the slope.
TEST_F(Grundmodell1, SteigendesDach)
{
    const auto s = neu(1, 1, 0.3);
    s->Fronthoehe = 3.5;
    ASSERT_TRUE(bauen(*s));
    EXPECT_GT(s->DN, 270);
    EXPECT_LT(s->DN, 360);
    EXPECT_NEAR(s->UeberstandPunkte[8].Z, 3.55, 1e-6);
    for (const auto& t : s->Einzelteile)
        if (t->Art == "WandanschlussAbdeckung") {
            EXPECT_NEAR(t->Hoehe, 0.004 / std::cos(s->DN / 180.0 * Pi), 1e-9);
        }
    EXPECT_EQ(anzahl(*s, "WandanschlussAbdeckung"), 1);
}

struct Teilungsfall {
    const char* name;
    std::int32_t anzahl;
    std::vector<double> bays;
    double bezugsmass;
    std::vector<double> anteile;
};

class Teilungen : public ::testing::TestWithParam<Teilungsfall> {};

TEST_P(Teilungen, Anteile)
{
    const auto& fall = GetParam();
    ColZahl liste;
    for (const double b : fall.bays) liste.Add(b);
    const auto ist = LeantoRahmen::Teilungsanteile(liste, fall.anzahl, fall.bezugsmass);
    ASSERT_EQ(ist.size(), fall.anteile.size());
    for (std::size_t i = 0; i < ist.size(); ++i) EXPECT_NEAR(ist[i], fall.anteile[i], 1e-12) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Rahmen, Teilungen,
    ::testing::Values(Teilungsfall{"EinFeld", 1, {}, 3, {}},
                      Teilungsfall{"GleichVier", 4, {}, 3, {0.25, 0.5, 0.75}},
                      Teilungsfall{"Feldmasse", 3, {1000, 1000}, 3, {1.0 / 3, 2.0 / 3}},
                      Teilungsfall{"UeberzaehligeEintraegeUngelesen", 2, {1000, 5000}, 3, {1.0 / 3}},
                      Teilungsfall{"ZuLangAmEnde", 3, {2000, 2000}, 3, {2.0 / 3, 1}},
                      Teilungsfall{"KurzeListeTeiltDenRest", 3, {1000}, 3, {1.0 / 3, 2.0 / 3}},
                      Teilungsfall{"KurzeListeVier", 4, {500}, 2, {0.25, 0.5, 0.75}},
                      Teilungsfall{"KurzeListeOhneRest", 3, {4000}, 3, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Teilungen, FeldmasseOhneBezugsmassAbgelehnt)
{
    ColZahl liste;
    liste.Add(500);
    EXPECT_THROW(LeantoRahmen::Teilungsanteile(liste, 2, 0), TalvError);
    EXPECT_EQ(LeantoRahmen::Teilungsanteile(ColZahl{}, 2, 0).size(), 1u);
}

// A count beyond any division is refused before a vector of its size is made.
TEST(Teilungen, UnmaessigeAnzahlAbgelehnt)
{
    EXPECT_THROW(LeantoRahmen::Teilungsanteile(ColZahl{}, 2147483647, 3), TalvError);
    EXPECT_EQ(LeantoRahmen::Teilungsanteile(ColZahl{}, 20, 3).size(), 19u);
}

TEST_F(Grundmodell1, EinFeld)
{
    const auto s = neu();
    ASSERT_TRUE(bauen(*s));
    ASSERT_EQ(s->DachFeldPolys.Count(), 1);
    erwartePunkte(s->DachFeldPolys.Item(1), {{-4, 0, 3}, {0, 0, 3}, {0, -3, 2.5}, {-4, -3, 2.5}});
    EXPECT_EQ(klappen(*s), std::vector<double>{0});
    EXPECT_EQ(anzahl(*s, "Dachriegel"), 0);
    // Only the two half-width edge rafters: no inner rafter.
    EXPECT_EQ(anzahl(*s, "Sparren"), 2);
}

// Six fields, 1 to 3 at the wall; the transom halfway down; with an overhang the lower corners
// of the eaves row still lie on the main eaves line.
TEST_F(Grundmodell1, SechsFelderMitUeberstand)
{
    const auto s = neu(3, 2, 0.3);
    ASSERT_TRUE(bauen(*s));
    ASSERT_EQ(s->DachFeldPolys.Count(), 6);
    const double a = -4 + 4.0 / 3, b = -4 + 8.0 / 3;
    erwartePunkte(s->DachFeldPolys.Item(1), {{-4, 0, 3}, {a, 0, 3}, {a, -1.5, 2.75}, {-4, -1.5, 2.75}}, 1e-5);
    erwartePunkte(s->DachFeldPolys.Item(3), {{b, 0, 3}, {0, 0, 3}, {0, -1.5, 2.75}, {b, -1.5, 2.75}}, 1e-5);
    erwartePunkte(s->DachFeldPolys.Item(5), {{a, -1.5, 2.75}, {b, -1.5, 2.75}, {b, -3, 2.5}, {a, -3, 2.5}}, 1e-5);
    erwartePunkte(s->DachFeldPolys.Item(6), {{b, -1.5, 2.75}, {0, -1.5, 2.75}, {0, -3, 2.5}, {b, -3, 2.5}}, 1e-5);
    EXPECT_EQ(anzahl(*s, "Dachriegel"), 1);
    EXPECT_EQ(anzahl(*s, "Sparren"), 4);
    EXPECT_EQ(klappen(*s), std::vector<double>(6, 0));
}

// Inner rafters at 0.25, 0.5 and 0.75 of the width from the left end, centred on their axis.
TEST_F(Grundmodell1, SparrenGleichmaessig)
{
    const auto s = neu(4, 1);
    ASSERT_TRUE(bauen(*s));
    for (std::int32_t k = 1; k <= 3; ++k) EXPECT_NEAR(feld(*s, k)[1][0], -4 + k, 1e-9) << k;
    std::int32_t mittig = 0;
    for (const auto& t : s->Einzelteile)
        if (t->Art == "Sparren" && t->ReLiAusrichtungAnfang == 1) ++mittig;
    EXPECT_EQ(mittig, 3);
}

// A bay list shorter than the division: the bays it does not reach share the rest evenly.
TEST_F(Grundmodell1, KurzeFeldlisteTeiltDenRest)
{
    const auto s = neu(3, 1);
    s->Breite = 3;
    s->Breitenteilungen.Add(500);
    ASSERT_TRUE(bauen(*s)) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_NEAR(feld(*s, 1)[1][0], -2.5, 1e-9);
    EXPECT_NEAR(feld(*s, 2)[1][0], -1.25, 1e-9);
}

TEST_F(Grundmodell1, KlappenartenFolgenDerFeldzahl)
{
    const auto s = neu(3, 1);
    for (const double k : {0.0, 2.0, 4.0}) s->Lueftungsklappen.Add(k);
    s->TeilungBreite = 2;
    ASSERT_TRUE(bauen(*s));
    EXPECT_EQ(klappen(*s), (std::vector<double>{0, 2}));
    EXPECT_EQ(s->TempLueftungsklappen.Count(), 2);
    s->TeilungBreite = 3;
    ASSERT_TRUE(bauen(*s));
    EXPECT_EQ(klappen(*s), (std::vector<double>{0, 2, 0}));
    ASSERT_TRUE(bauen(*s));
    EXPECT_EQ(klappen(*s), (std::vector<double>{0, 2, 0}));
    for (const double t : s->TempLueftungsklappen) EXPECT_EQ(t, 0);
    EXPECT_EQ(s->TempLueftungsklappen.Count(), 3);
}

// A division below 1 is refused before anything is touched: the flap kinds the user chose stay.
// The panel's largest divisions, a flap frame in every field: the build stays fast, and
// fields whose product no whole number holds are refused before anything is made.
TEST_F(Grundmodell1, GroessteTeilungBleibtSchnellUndUeberlaufWirdAbgelehnt)
{
    const auto s = neu(20, 20);
    for (int i = 0; i < 400; ++i) s->Lueftungsklappen.Add(1);
    const testsupport::Rechenzeit uhr(std::chrono::seconds(5)); // some 0.25 s
    ASSERT_TRUE(bauen(*s)) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_TRUE(uhr.innerhalb());
    EXPECT_EQ(s->DachFeldPolys.Count(), 400);
    EXPECT_EQ(anzahl(*s, "Lueftungsklappe400"), 10);

    const auto gross = neu(2147483647, 2);
    meldungen.clear();
    EXPECT_FALSE(bauen(*gross));
    EXPECT_EQ(gross->DachFeldPolys.Count(), 0);
    EXPECT_EQ(gross->Einzelteile.Count(), 0);
}

TEST_F(Grundmodell1, TeilungUnterEinsAbgelehnt)
{
    for (const auto& [breite, tiefe] : {std::pair{0, 1}, std::pair{2, -1}}) {
        const auto s = neu(breite, tiefe);
        s->Lueftungsklappen.Add(1);
        s->Lueftungsklappen.Add(2);
        meldungen.clear();
        EXPECT_FALSE(bauen(*s));
        EXPECT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(klappen(*s), (std::vector<double>{1, 2}));
        EXPECT_EQ(s->getPunktCount(), 0);
        EXPECT_EQ(s->Einzelteile.Count(), 0);
        EXPECT_EQ(s->Fassaden.Count(), 0);
        try {
            SegmentModelle::Suchen(Name, "links")(*s);
            ADD_FAILURE() << "nicht abgelehnt";
        } catch (const TalvError& e) {
            EXPECT_NE(e.description.find(breite < 1 ? "Teilung der Breite" : "Teilung der Tiefe"), std::string::npos)
                << e.description;
        }
    }
    EXPECT_TRUE(player.objects().empty());
}

// A build that fails half way leaves none of its parts in the list or in the view.
TEST_F(Grundmodell1, GescheiterterBauHinterlaesstNichts)
{
    const auto s = neu(2, 1);
    s->Breite = 0;
    s->Breitenteilungen.Add(500); // bays of a length of 0: refused after the edge rafters
    EXPECT_FALSE(bauen(*s));
    EXPECT_EQ(s->Einzelteile.Count(), 0);
    EXPECT_TRUE(player.objects().empty());
}

TEST_F(Grundmodell1, AbsichernBehaeltAlteTeileUndLoeschtNeue)
{
    const auto s = neu();
    s->Einzelteile.Add()->Art = "alt";
    const auto lauf = [&](bool scheitern) {
        LeantoRahmen::Absichern(*s, [&] {
            s->Einzelteile.Erzeugen(0, 0, 0, 1, 0, 0, 0.1, 0.1, 0, 1, 1, 1, 1, 0, 0, "", "", 1, konstruktor, player,
                                    "neu", 0, 0, 0, 0, 0, 0, 0, 0);
            if (scheitern) throw TalvError(TalvErrorNr::Allgemein, "Testfehler", "Test");
        });
    };
    EXPECT_THROW(lauf(true), TalvError);
    ASSERT_EQ(s->Einzelteile.Count(), 1);
    EXPECT_EQ(s->Einzelteile.Item(1)->Art, "alt");
    EXPECT_TRUE(player.objects().empty());
    lauf(false);
    ASSERT_EQ(s->Einzelteile.Count(), 2);
    EXPECT_EQ(s->Einzelteile.Item(2)->Art, "neu");
    EXPECT_EQ(player.objects().size(), 1u);
}

// The parts in the frame's order, each bar followed by its cover; the facade is made once.
TEST_F(Grundmodell1, TeileUndFassade)
{
    const auto s = neu(2, 2);
    ASSERT_TRUE(bauen(*s));
    const std::vector<std::string> soll = {
        "Sparren",    "SparrenAbdeckung",    "Sparren",       "SparrenAbdeckung",       "Sparren",
        "SparrenAbdeckung", "Dachriegel",    "DachriegelAbdeckung", "Wandanschluss", "WandanschlussAbdeckung",
        "Traufe",     "TraufeAbdeckung",     "Stuetze",       "StuetzeAbdeckung",       "Stuetze",
        "StuetzeAbdeckung", "Fussboden"};
    ASSERT_GE(s->Einzelteile.Count(), static_cast<std::int32_t>(soll.size()));
    for (std::size_t i = 0; i < soll.size(); ++i)
        EXPECT_EQ(s->Einzelteile.Item(static_cast<std::int32_t>(i) + 1)->Art, soll[i]) << i;
    // Left end post on side 2, right one on side 0.
    EXPECT_EQ(s->Einzelteile.Item(13)->ReLiAusrichtungAnfang, 2);
    EXPECT_EQ(s->Einzelteile.Item(15)->ReLiAusrichtungAnfang, 0);
    for (std::int32_t i = 1; i <= 16; ++i) EXPECT_GE(s->Einzelteile.Item(i)->ID, 1) << i;

    ASSERT_EQ(s->Fassaden.Count(), 1);
    const auto fassade = s->Fassaden.Item(1);
    EXPECT_EQ(fassade->Index, 1);
    ASSERT_EQ(fassade->Fassadenelemente.Count(), 1);
    EXPECT_EQ(fassade->Fassadenelemente.Item(1)->breite_relativ, 1);
    const auto kontur = punkteVon(fassade->KonturPunkte);
    ASSERT_GE(kontur.size(), 4u);
    // Bottom right (point 4) to bottom left (point 3), less the half end posts at both ends.
    EXPECT_NEAR(kontur[0][0], -0.05, 1e-9);
    EXPECT_NEAR(kontur[1][0], -3.95, 1e-9);
    EXPECT_NEAR(kontur[0][1], -3, 1e-9);
    EXPECT_NEAR(fassade->Breite, 3.9, 1e-9);

    ASSERT_TRUE(bauen(*s));
    EXPECT_EQ(s->Fassaden.Count(), 1);
    EXPECT_EQ(s->Fassaden.Item(1).get(), fassade.get());
}

// All switches off and no end posts: the members are still set and the facade laid out.
TEST_F(Grundmodell1, OhneSchalter)
{
    const auto s = neu();
    s->MitRandsparrenLinks = s->MitRandsparrenRechts = s->MitWandanschluss = s->MitTraufe = s->MitFussboden = 0;
    s->EndstuetzeL = s->EndstuetzeR = false;
    ASSERT_TRUE(bauen(*s));
    for (const auto& t : s->Einzelteile)
        EXPECT_TRUE(t->Art != "Sparren" && t->Art != "Traufe" && t->Art != "Fussboden" && t->Art != "Wandanschluss")
            << t->Art;
    EXPECT_EQ(s->AnzFussbodenPunkte, 4);
    EXPECT_EQ(s->Fassaden.Count(), 1);
    EXPECT_NEAR(s->Fassaden.Item(1)->Breite, 4, 1e-9);
}

// Added through the conservatory on either side, the segments line up along the wall.
TEST_F(Grundmodell1, DreiSegmenteInDerKette)
{
    wg->SegmentHinzufuegen("links", Name);
    wg->SegmentHinzufuegen("links", Name);
    wg->SegmentHinzufuegen("rechts", Name);
    ASSERT_EQ(wg->Segmente.Count(), 3) << (meldungen.empty() ? "" : meldungen.front());
    const auto erstes = wg->Segmente.Item(1), links = wg->Segmente.Item(2), rechts = wg->Segmente.Item(3);
    EXPECT_NEAR(links->getPunktX(1), erstes->getPunktX(2), 1e-9);
    EXPECT_NEAR(rechts->getPunktX(2), erstes->getPunktX(1), 1e-9);
    for (const auto& s : wg->Segmente) {
        EXPECT_GE(s->DachFeldPolys.Count(), 1);
        EXPECT_EQ(s->Fassaden.Count(), 1);
    }
}

} // namespace

namespace {
// Rebuilding the segment replaces its objects: none is left behind (the marking, which is the
// conservatory's, is taken off first).
TEST_F(Grundmodell1, NeubauHinterlaesstKeineObjekte)
{
    wg->Szenenwerte.MasseVonVorne = wg->Szenenwerte.MasseVonOben = wg->Szenenwerte.MasseVonRechts = 0;
    wg->SegmentHinzufuegen("links", Name);
    ASSERT_EQ(wg->Segmente.Count(), 1);
    wg->MarkiertesSegment.reset();
    const auto s = wg->Segmente.Item(1);
    s->Aktualisieren();
    const auto vorher = player.objects().size();
    s->Aktualisieren();
    s->Aktualisieren();
    EXPECT_EQ(player.objects().size(), vorher);
    EXPECT_GE(vorher, 16u);
}
} // namespace
