// The outer house corner "Modell 11": the worked example's points, pitches and tied overhangs,
// jack and full rafters of both legs counted down from the connections, the transoms of each leg,
// the part sequence with the sloped wall connections and the corner strip, switches off, counts,
// the chain going on round the corner, the facade links, and the refused input.
#include "WalmKonstruktionTestumgebung.h"

#include "geometry/Rechengenauigkeit.h"

#include <limits>

namespace {

using namespace WalmZeilen;

// The worked example: front wall 3 m, side wall 2 m, legs 3 m (front) and 2.5 m (side) deep,
// 3 m at the walls, 2.2 m at the eaves, 0.2 m overhang at the front.
class Modell11 : public WalmTest {
protected:
    SegmentZeiger ecke(const std::string& wo = "links")
    {
        const auto s = neu("Modell 11", wo);
        s->BreiteHintenRechts = 3, s->BreiteHintenLinks = 2, s->TiefeLinks = 2.5, s->TiefeRechts = 3;
        s->DachueberstandRe = 0.2, s->DachueberstandLi = 0;
        s->TeilungBreiteLinks = s->TeilungBreiteRechts = s->TeilungTiefeLinks = s->TeilungTiefeRechts = 1;
        return s;
    }
    static double rad(float dn) { return dn / 180.0 * Rechengenauigkeit::Pi; }
};

constexpr double U10X = -5.666666677503059, EZ = 2.146666663848113;

TEST_F(Modell11, BeispielPunkteNeigungenUeberstaende)
{
    const auto s = ecke();
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_NEAR(s->DNre, 14.9314, 1e-4);
    EXPECT_NEAR(s->DNli, 17.7447, 1e-4);
    EXPECT_EQ(s->DN, s->DNre); // the front pitch is the last one set
    EXPECT_EQ(s->DachueberstandRe, 0.2);
    EXPECT_NEAR(s->DachueberstandLi, 0.2 * 2.5 / 3, 1e-7);
    const Punkt3 soll[12] = {{0, 0, 0},     {-3, 0, 0},     {-3, 2, 0},       {-5.5, 2, 0},
                             {-5.5, -3, 0}, {0, -3, 0},     {0, 0, 3},        {-3, 0, 3},
                             {-3, 2, 3},    {-5.5, 2, 2.2}, {-5.5, -3, 2.2}, {0, -3, 2.2}};
    ASSERT_EQ(s->anzSegmentPunkte, 12);
    ASSERT_EQ(s->anzUeberstandPunkte, 12);
    for (int i = 0; i < 12; ++i) erwartePunkt(HauptPunkt(*s, i + 1), soll[i], 1e-9, "P" + std::to_string(i + 1));
    for (int i = 1; i <= 9; ++i) erwartePunkt(ueberstand(*s, i), soll[i - 1], 0, "U" + std::to_string(i));
    // Plan coordinates in single precision after the placement.
    erwartePunkt(ueberstand(*s, 10), {U10X, 2, EZ}, 1e-6, "U10");
    erwartePunkt(ueberstand(*s, 11), {U10X, -3.2, EZ}, 1e-6, "U11");
    erwartePunkt(ueberstand(*s, 12), {0, -3.2, EZ}, 1e-6, "U12");
    ASSERT_EQ(s->anzRpunkte, 3);
    for (int i = 1; i <= 3; ++i)
        erwartePunkt({s->getRPunktX(i), s->getRPunktY(i), s->getRPunktZ(i)}, ueberstand(*s, 9 + i), 0, "R");
    EXPECT_EQ(s->AnzFussbodenPunkte, 6);
    EXPECT_EQ(s->AnschlussRX, 0);
    EXPECT_EQ(s->AnschlussRY, 0);
    EXPECT_EQ(s->AnschlussRWz, 0);
    EXPECT_EQ(s->AnschlussLX, -3);
    EXPECT_EQ(s->AnschlussLY, 2);
    EXPECT_EQ(s->AnschlussLWz, 90);
    // The chain goes on along the side wall.
    EXPECT_EQ(wg->BauPunktLx, -3);
    EXPECT_EQ(wg->BauPunktLy, 2);
    EXPECT_EQ(wg->BauPunktLw, 90);
    EXPECT_TRUE(wg->BauPunktLVorhanden);
    EXPECT_EQ(s->TeilungsbezugsmassBreiteLinks, 3);
    EXPECT_EQ(s->TeilungsbezugsmassBreiteRechts, 2.5);
    EXPECT_EQ(s->TeilungsbezugsmassTiefeLinks, 2.5);
    EXPECT_EQ(s->TeilungsbezugsmassTiefeRechts, 3);
    EXPECT_EQ(s->DachFeldPolys.Count(), 0);
    allesEndlich(*s);
}

struct Ueberstandsfall {
    const char* name;
    double re, li;         // given
    double reSoll, liSoll; // written back
    Punkt3 u11;
    bool aufDemGrat; // tied overhangs put the overhang corner on the hip's prolongation
};

class Modell11Ueberstand : public Modell11, public ::testing::WithParamInterface<Ueberstandsfall> {};

// Both eaves end at one height, U11 on the prolongation of the hip, the gutter over the moved eaves.
TEST_P(Modell11Ueberstand, GebundenUndZurueckgeschrieben)
{
    const auto& fall = GetParam();
    const auto s = ecke();
    s->DachueberstandRe = fall.re, s->DachueberstandLi = fall.li;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_NEAR(s->DachueberstandRe, fall.reSoll, 1e-7);
    EXPECT_NEAR(s->DachueberstandLi, fall.liSoll, 1e-7);
    erwartePunkt(ueberstand(*s, 11), fall.u11, 1e-6, "U11");
    erwartePunkt(ueberstand(*s, 10), {fall.u11[0], 2, fall.u11[2]}, 1e-6, "U10");
    erwartePunkt(ueberstand(*s, 12), {0, fall.u11[1], fall.u11[2]}, 1e-6, "U12");
    for (int i = 1; i <= 3; ++i)
        erwartePunkt({s->getRPunktX(i), s->getRPunktY(i), s->getRPunktZ(i)}, ueberstand(*s, 9 + i), 0, "R");
    const auto u11 = ueberstand(*s, 11);
    if (fall.aufDemGrat) { EXPECT_NEAR((u11[0] + 3) * 3, u11[1] * 2.5, 1e-5); }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell11Ueberstand,
    ::testing::Values(Ueberstandsfall{"VorneGegeben", 0.2, 0, 0.2, 0.2 * 2.5 / 3, {U10X, -3.2, EZ}, true},
                      Ueberstandsfall{"BeideGegebenVorneGilt", 0.3, 0.5, 0.3, 0.25, {-5.75, -3.3, 2.12}, true},
                      Ueberstandsfall{"SeiteGegeben", 0, 0.25, 0.3, 0.25, {-5.75, -3.3, 2.12}, true},
                      Ueberstandsfall{"KeinUeberstand", 0, 0, 0, 0, {-5.5, -3, 2.2}, true},
                      Ueberstandsfall{"NegativNachInnen", -0.1, 0, -0.1, 0, {-5.5, -2.9, 2.2 + 0.1 * 0.8 / 3}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Sparrenfall {
    const char* name;
    bool links; // the leg: the left one beside the side wall, or the right one in front of the front wall
    std::int32_t anzahl;
    std::vector<double> feldmasse;
    std::vector<std::pair<Punkt3, Punkt3>> sparren; // E → H, in the local frame
};

class Modell11Sparren : public Modell11, public ::testing::WithParamInterface<Sparrenfall> {};

// Rafters square to the other leg's edge, from the eaves up to the hip (jack rafters) or, past the
// leg's depth, to the wall top (full rafters); counted down from the leg's connection.
TEST_P(Modell11Sparren, VonDerTraufeZumGratOderZurWand)
{
    const auto& fall = GetParam();
    const auto s = ecke();
    (fall.links ? s->TeilungBreiteLinks : s->TeilungBreiteRechts) = fall.anzahl;
    for (const double m : fall.feldmasse) (fall.links ? s->BreitenteilungenLinks : s->BreitenteilungenRechts).Add(m);
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto sparren = TeileDerArt(*s, "Sparren");
    const auto abdeckungen = TeileDerArt(*s, "SparrenAbdeckung");
    ASSERT_EQ(sparren.size(), fall.sparren.size());
    ASSERT_EQ(abdeckungen.size(), fall.sparren.size());
    for (std::size_t i = 0; i < sparren.size(); ++i) {
        erwartePunkt(anfang(*sparren[i]), fall.sparren[i].first, 1e-5, "E " + std::to_string(i));
        erwartePunkt(ende(*sparren[i]), fall.sparren[i].second, 1e-5, "H " + std::to_string(i));
        erwartePunkt(anfang(*abdeckungen[i]), anfang(*sparren[i]), 0, "Abdeckung");
        erwartePunkt(ende(*abdeckungen[i]), ende(*sparren[i]), 0, "Abdeckung");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell11Sparren,
    ::testing::Values(
        Sparrenfall{"LinksGleich", true, 4, {},
                    {{{U10X, -1.9, EZ}, {-4.583333, -1.9, 2.493333}},
                     {{U10X, -0.6, EZ}, {-3.5, -0.6, 2.84}},
                     {{U10X, 0.7, EZ}, {-3, 0.7, 3}}}},
        Sparrenfall{"RechtsGleich", false, 3, {},
                    {{{-1.888889, -3.2, EZ}, {-1.888889, 0, 3}}, {{-3.777778, -3.2, EZ}, {-3.777778, -0.933333, 2.751111}}}},
        Sparrenfall{"LinksFeldmasse", true, 3, {1000, 1500},
                    {{{U10X, 0.266667, EZ}, {-3, 0.266667, 3}}, {{U10X, -2.333333, EZ}, {-4.944444, -2.333333, 2.377778}}}},
        Sparrenfall{"RechtsFeldmasse", false, 3, {1000, 1000},
                    {{{-3.4, -3.2, EZ}, {-3.4, -0.48, 2.872}}, {{-1.133333, -3.2, EZ}, {-1.133333, 0, 3}}}},
        // Fields past the reference measure: the rest start at the right connection and run up the edge.
        Sparrenfall{"RechtsBegrenzt", false, 3, {3000, 1000}, {{{0, -3.2, EZ}, {0, 0, 3}}, {{0, -3.2, EZ}, {0, 0, 3}}}},
        Sparrenfall{"Null", true, 0, {}, {}}, Sparrenfall{"Eins", false, 1, {}, {}},
        Sparrenfall{"Negativ", true, -5, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Riegelfall {
    const char* name;
    bool links;
    std::int32_t anzahl;
    std::vector<double> feldmasse;
    std::vector<std::pair<Punkt3, Punkt3>> riegel;
};

class Modell11Riegel : public Modell11, public ::testing::WithParamInterface<Riegelfall> {};

// Level transoms from the hip to the edge at the left connection, or from the edge at the right
// connection to the hip, turned into their leg's plane; fields from the eaves, clamped at the wall.
TEST_P(Modell11Riegel, WaagrechtInDerEigenenEbene)
{
    const auto& fall = GetParam();
    const auto s = ecke();
    (fall.links ? s->TeilungTiefeLinks : s->TeilungTiefeRechts) = fall.anzahl;
    for (const double m : fall.feldmasse) (fall.links ? s->TiefenteilungenLinks : s->TiefenteilungenRechts).Add(m);
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto riegel = TeileDerArt(*s, "Dachriegel");
    const auto abdeckungen = TeileDerArt(*s, "DachriegelAbdeckung");
    ASSERT_EQ(riegel.size(), fall.riegel.size());
    ASSERT_EQ(abdeckungen.size(), fall.riegel.size());
    const float drehung = -(fall.links ? s->DNli : s->DNre);
    for (std::size_t i = 0; i < riegel.size(); ++i) {
        erwartePunkt(anfang(*riegel[i]), fall.riegel[i].first, 1e-9, "Anfang " + std::to_string(i));
        erwartePunkt(ende(*riegel[i]), fall.riegel[i].second, 1e-9, "Ende " + std::to_string(i));
        EXPECT_EQ(riegel[i]->DrehungUmLaengsachse, drehung) << i;
        EXPECT_EQ(abdeckungen[i]->DrehungUmLaengsachse, drehung) << i;
    }
    EXPECT_EQ(s->DN, s->DNre);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell11Riegel,
    ::testing::Values(Riegelfall{"LinksGleich", true, 2, {}, {{{-4.25, -1.5, 2.6}, {-4.25, 2, 2.6}}}},
                      Riegelfall{"RechtsGleich", false, 2, {}, {{{0, -1.5, 2.6}, {-4.25, -1.5, 2.6}}}},
                      // 2000 of 2500 mm, then clamped on the wall: from the house corner's top along the side wall.
                      Riegelfall{"LinksBegrenzt", true, 3, {2000, 1000},
                                 {{{-3.5, -0.6, 2.84}, {-3.5, 2, 2.84}}, {{-3, 0, 3}, {-3, 2, 3}}}},
                      Riegelfall{"RechtsFeldmasse", false, 3, {1500, 750},
                                 {{{0, -1.5, 2.6}, {-4.25, -1.5, 2.6}}, {{0, -0.75, 2.8}, {-3.625, -0.75, 2.8}}}},
                      Riegelfall{"Null", true, 0, {}, {}}, Riegelfall{"Negativ", false, -5, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The rafters and transoms of the division loops and the rows of both legs.
Teilzeile sparren() { return {"Sparren", 0.06, 0.14, 2, 1, 0, 1, "Dach.BMP"}; }
Teilzeile sparrenAbdeckung() { return {"SparrenAbdeckung", 0.06, 0.02, 0, 1, 0, 1, "DachAussen.BMP"}; }
Teilzeile halbsparrenLinks() { return {"Sparren", 0.03, 0.14, 2, 2, 0, 1, "Dach.BMP"}; }
Teilzeile halbsparrenLinksAbdeckung() { return {"SparrenAbdeckung", 0.03, 0.02, 0, 2, 0, 1, "DachAussen.BMP"}; }
Teilzeile halbstuetzeLinks() { return {"Stuetze", 0.05, 0.08, 2, 2, 0, 0, "Rahmen.BMP"}; }
Teilzeile halbstuetzeLinksAbdeckung() { return {"StuetzeAbdeckung", 0.05, 0.02, 0, 2, 0, 0, "RahmenAussen.BMP"}; }
Teilzeile nurArt(const char* art) { return {art, -1, -1, -1, -1, -1, -1, ""}; }

// Every switch on, one rafter and one transom in each leg: the rows in the order of the construction.
TEST_F(Modell11, TeilefolgeMitAllenSchaltern)
{
    const auto s = ecke();
    alleSchalter(*s, true);
    s->TeilungBreiteLinks = s->TeilungBreiteRechts = s->TeilungTiefeLinks = s->TeilungTiefeRechts = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    erwarteFolge(*s, {halbsparren(), halbsparrenAbdeckung(), grat(), gratAbdeckung(), halbsparrenLinks(),
                      halbsparrenLinksAbdeckung(), sparren(), sparrenAbdeckung(), sparren(), sparrenAbdeckung(),
                      riegel(1), riegelAbdeckung(1), riegel(1), riegelAbdeckung(1), traufe(), traufe(),
                      traufeAbdeckung(), traufeAbdeckung(), eckstuetze(), eckstuetzeAbdeckung(), halbstuetzeLinks(),
                      halbstuetzeLinksAbdeckung(), halbstuetze(), halbstuetzeAbdeckung(), nurArt("Wandanschluss"),
                      nurArt("WandanschlussAbdeckung"), nurArt("Wandanschluss"), nurArt("WandanschlussAbdeckung"),
                      nurArt("WandanschlussAbdeckung"), glas(), glas(), boden()});
    // Axes: the edge rafters, the hip from the overhang corner up to the house corner, the eaves round
    // the outer corner, the posts from the floor.
    const std::vector<std::pair<std::int32_t, std::pair<Punkt3, Punkt3>>> achsen = {
        {1, {{0, -3.2, EZ}, {0, 0, 3}}},         {3, {{U10X, -3.2, EZ}, {-3, 0, 3}}},
        {5, {{U10X, 2, EZ}, {-3, 2, 3}}},         {15, {{0, -3, 2.2}, {-5.5, -3, 2.2}}},
        {16, {{-5.5, -3, 2.2}, {-5.5, 2, 2.2}}}, {19, {{-5.5, -3, 0}, {-5.5, -3, 2.2}}},
        {21, {{-5.5, 2, 0}, {-5.5, 2, 2.2}}},     {23, {{0, -3, 0}, {0, -3, 2.2}}}};
    for (const auto& [i, achse] : achsen) {
        erwartePunkt(anfang(teil(*s, i)), achse.first, 1e-6, "Anfang " + std::to_string(i));
        erwartePunkt(ende(teil(*s, i)), achse.second, 1e-6, "Ende " + std::to_string(i));
    }
    // The corner post square to the hip, the end posts square to the edges at their connections.
    EXPECT_NEAR(teil(*s, 19).WinkelZbeiSenkr, 320.19442890773, 1e-5);
    EXPECT_NEAR(teil(*s, 21).WinkelZbeiSenkr, 270, 1e-9);
    EXPECT_NEAR(teil(*s, 23).WinkelZbeiSenkr, 360, 1e-9);
    for (int i : {11, 12}) EXPECT_EQ(teil(*s, i).DrehungUmLaengsachse, -s->DNli) << i;
    for (int i : {13, 14}) EXPECT_EQ(teil(*s, i).DrehungUmLaengsachse, -s->DNre) << i;
    ASSERT_EQ(s->Fassaden.Count(), 2);
}

struct Wandteil {
    std::int32_t teil;
    std::string Art;
    double Hoehe;
    std::int32_t Ausrichtung;
    std::string Textur;
    bool links; // the pitch of the side wall's roof (else the front's)
    float schraegeOben, schraegeUnten; // factors of that pitch
    Punkt3 anfang, ende;
};

// The wall connections rest on both walls with faces sloped by the pitch of the roof on that wall;
// the corner strip carries the front wall's cover round the house corner, level at the height of
// the front roof, moved back by the wall connection's width and ended at the corner.
TEST_F(Modell11, WandanschluesseUndEckleiste)
{
    const auto s = ecke();
    s->MitWandanschluss = 1;
    ASSERT_TRUE(bauen(*s)) << meldung();
    ASSERT_EQ(s->Einzelteile.Count(), 5);
    const double senkung = std::tan(rad(s->DNre)) * 0.1;
    const std::vector<Wandteil> soll = {
        {1, "Wandanschluss", 0.076, 2, "Dach.BMP", false, 1, 0, {0, 0, 3}, {-3, 0, 3}},
        {2, "WandanschlussAbdeckung", 0.004 / std::cos(rad(s->DNre)), 0, "DachAussen.BMP", false, 1, 1, {0, 0, 3}, {-3, 0, 3}},
        {3, "Wandanschluss", 0.076, 2, "Dach.BMP", true, 1, 0, {-3, 0, 3}, {-3, 2, 3}},
        {4, "WandanschlussAbdeckung", 0.004 / std::cos(rad(s->DNli)), 0, "DachAussen.BMP", true, 1, 1, {-3, 0, 3}, {-3, 2, 3}},
        {5, "WandanschlussAbdeckung", 0.004, 0, "DachAussen.BMP", false, 0, 0, {-3, -0.1, 3 - senkung}, {-3, 0, 3 - senkung}},
    };
    for (const auto& z : soll) {
        const auto& t = teil(*s, z.teil);
        SCOPED_TRACE(z.teil);
        EXPECT_EQ(t.Art, z.Art);
        EXPECT_NEAR(t.Breite, 0.1, 1e-12);
        EXPECT_NEAR(t.Hoehe, z.Hoehe, 1e-12);
        EXPECT_EQ(t.AusrichtungAnfang, z.Ausrichtung);
        EXPECT_EQ(t.AusrichtungEnde, z.Ausrichtung);
        EXPECT_EQ(t.ReLiAusrichtungAnfang, 0);
        EXPECT_EQ(t.ReLiAusrichtungEnde, 0);
        EXPECT_EQ(t.AnschnittAnfang, 1);
        EXPECT_EQ(t.AnschnittEnde, 1);
        EXPECT_EQ(t.TexturDatei, z.Textur);
        const float dn = z.links ? s->DNli : s->DNre;
        EXPECT_EQ(t.SchraegeDerOberenFlaeche, z.schraegeOben * dn);
        EXPECT_EQ(t.SchraegeDerUnterenFlaeche, z.schraegeUnten * dn);
        erwartePunkt(anfang(t), z.anfang, 1e-6, "Anfang");
        erwartePunkt(ende(t), z.ende, 1e-6, "Ende");
    }
    EXPECT_EQ(teil(*s, 5).VerlaengerungAnfang, 0.1f);
    EXPECT_EQ(teil(*s, 5).VerlaengerungEnde, -2.0f);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(teil(*s, i).VerlaengerungAnfang, 0.0f) << i;
    EXPECT_EQ(s->DN, s->DNre);
}

// Every switch off: only the rafters and transoms of the loops, but points, gutter and both facades.
TEST_F(Modell11, SchalterAus)
{
    const auto s = ecke();
    alleSchalter(*s, false);
    s->TeilungBreiteLinks = s->TeilungBreiteRechts = 3, s->TeilungTiefeLinks = s->TeilungTiefeRechts = 2;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_EQ(TeileDerArt(*s, "Sparren").size(), 4u);
    EXPECT_EQ(TeileDerArt(*s, "Dachriegel").size(), 2u);
    EXPECT_EQ(s->Einzelteile.Count(), 12);
    EXPECT_EQ(s->anzRpunkte, 3);
    ASSERT_EQ(s->Fassaden.Count(), 2);
    // Facade 1 along the side eaves from the outer corner to the left connection, facade 2 along
    // the front from the right connection to the outer corner.
    const auto seite = punkteVon(s->Fassaden.Item(1)->KonturPunkte);
    const auto front = punkteVon(s->Fassaden.Item(2)->KonturPunkte);
    ASSERT_GE(seite.size(), 2u);
    ASSERT_GE(front.size(), 2u);
    erwartePunkt(seite[0], {-5.5, -3, 0}, 1e-9, "Seite");
    erwartePunkt(seite[1], {-5.5, 2, 0}, 1e-9, "Seite");
    erwartePunkt(front[0], {0, -3, 0}, 1e-9, "Front");
    erwartePunkt(front[1], {-5.5, -3, 0}, 1e-9, "Front");
    EXPECT_NEAR(s->Fassaden.Item(1)->Breite, 5, 1e-9);
    EXPECT_NEAR(s->Fassaden.Item(2)->Breite, 5.5, 1e-9);
}

// A second build keeps the two facades and lays them out again; the overhangs tied by the first
// stay tied, so a new side overhang has no effect while the front one is given.
TEST_F(Modell11, ZweiterBau)
{
    const auto s = ecke();
    ASSERT_TRUE(bauen(*s)) << meldung();
    const auto erste = s->Fassaden.Item(1), zweite = s->Fassaden.Item(2);
    s->BreiteHintenLinks = 3, s->DachueberstandLi = 0.5;
    ASSERT_TRUE(bauen(*s)) << meldung();
    ASSERT_EQ(s->Fassaden.Count(), 2);
    EXPECT_EQ(s->Fassaden.Item(1), erste);
    EXPECT_EQ(s->Fassaden.Item(2), zweite);
    EXPECT_NEAR(erste->Breite, 6, 1e-9);
    EXPECT_NEAR(s->DachueberstandLi, 0.2 * 2.5 / 3, 1e-7);
}

// A segment that holds one facade (an older template) gets the front as its second one, linked
// to the first and laid out on its own points.
TEST_F(Modell11, FehlendeFassadeAngehaengt)
{
    const auto s = ecke();
    const auto alt = fassade(s, {1});
    ASSERT_TRUE(bauen(*s)) << meldung();
    ASSERT_EQ(s->Fassaden.Count(), 2);
    EXPECT_EQ(s->Fassaden.Item(1), alt);
    EXPECT_EQ(s->Fassaden.Item(2)->Linksdaneben.lock(), alt);
    EXPECT_NEAR(s->Fassaden.Item(2)->Breite, 5.5, 1e-9);
}

// The chain round the corner: a lean-to, the corner on side wo, another lean-to on side wo. The
// outer lean-to runs along the second wall, its eaves continuing the corner's eaves there, and the
// facades are linked along the chain.
TEST_F(Modell11, KetteUmDieEcke)
{
    for (const std::string wo : {"links", "rechts"}) {
        SCOPED_TRACE(wo);
        if (wo == "rechts") {
            wg = &CWintergarten::NeuesModell();
            LeantoQuerschnitte(*wg);
        }
        wg->FileVersion = "6.04"; // a conservatory of this version: each segment turns with the chain
        wg->SegmentHinzufuegen("links", "1. Grundmodell");
        wg->SegmentHinzufuegen(wo, "Modell 11");
        wg->SegmentHinzufuegen(wo, "1. Grundmodell");
        ASSERT_EQ(wg->Segmente.Count(), 3) << meldung();
        const auto grund = wg->Segmente.Item(1), eck = wg->Segmente.Item(2), weiter = wg->Segmente.Item(3);
        const bool links = wo == "links";
        // The wall at the far connection (house corner → left connection, or right connection → house corner).
        const auto w1 = HauptPunkt(*eck, links ? 2 : 1), w2 = HauptPunkt(*eck, links ? 3 : 2);
        const double wx = w2[0] - w1[0], wy = w2[1] - w1[1];
        for (int i : {1, 2}) { // the lean-to's floor points along its wall
            const auto p = HauptPunkt(*weiter, i);
            EXPECT_NEAR(wx * (p[1] - w1[1]) - wy * (p[0] - w1[0]), 0, 1e-5) << "auf der Wandlinie " << i;
        }
        // The lean-to's eaves end at the connection meets the corner's eaves end there.
        const auto traufe = HauptPunkt(*eck, links ? 10 : 12);
        const auto nachbar = HauptPunkt(*weiter, links ? 8 : 7);
        EXPECT_NEAR(nachbar[0], traufe[0], 1e-5);
        EXPECT_NEAR(nachbar[1], traufe[1], 1e-5);
        EXPECT_NEAR(weiter->Tiefe, links ? eck->TiefeLinks : eck->TiefeRechts, 1e-12);
        // The corner's facades: facade 2 joins the lean-to on its right, facade 1 the one on its left.
        ASSERT_EQ(eck->Fassaden.Count(), 2);
        const auto f1 = eck->Fassaden.Item(1), f2 = eck->Fassaden.Item(2);
        EXPECT_EQ(f1->Rechtsdaneben.lock(), f2);
        EXPECT_EQ(f2->Linksdaneben.lock(), f1);
        const auto innen = grund->Fassaden.Item(1);
        EXPECT_EQ((links ? f2->Rechtsdaneben : f1->Linksdaneben).lock(), innen);
        EXPECT_EQ((links ? innen->Linksdaneben : innen->Rechtsdaneben).lock(), links ? f2 : f1);
        allesEndlich(*eck);
        EXPECT_TRUE(meldungen.empty()) << meldung();
    }
}

// A build that fails after its placement keeps none of what it wrote into the segment: the
// overhang it tied, the pitches, the points (the frame's tests cover the chain and the parts).
TEST_F(Modell11, FehlschlagBehaeltKeinenGebundenenUeberstand)
{
    const auto s = ecke();
    s->MitGratsparren = 1;
    Szene().O2cConst = nullptr; // the hip rafter cannot be made
    EXPECT_FALSE(bauen(*s));
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(s->DachueberstandRe, 0.2);
    EXPECT_EQ(s->DachueberstandLi, 0);
    EXPECT_EQ(s->DNli, 0);
    EXPECT_EQ(s->DNre, 0);
    EXPECT_EQ(s->anzSegmentPunkte, 0);
    EXPECT_EQ(s->Fassaden.Count(), 0);
}

struct Eingabefall {
    const char* name;
    std::vector<std::pair<double CSegment::*, double>> werte;
    bool gebaut;
};

class Modell11Eingabe : public Modell11, public ::testing::WithParamInterface<Eingabefall> {};

// Bad values: a built piece with finite values, or one message and nothing changed.
TEST_P(Modell11Eingabe, GebautOderAbgelehnt)
{
    const auto& fall = GetParam();
    for (const char* wo : {"links", "rechts"}) {
        SCOPED_TRACE(wo);
        meldungen.clear();
        const auto s = ecke(wo);
        alleSchalter(*s, true);
        s->TeilungBreiteLinks = s->TeilungBreiteRechts = s->TeilungTiefeLinks = s->TeilungTiefeRechts = 3;
        ASSERT_TRUE(bauen(*s)) << meldung();
        const auto teile = s->Einzelteile.Count();
        const auto dn = s->DN, dnli = s->DNli, dnre = s->DNre;
        const auto u11 = ueberstand(*s, 11);
        for (const auto& [mass, wert] : fall.werte) (*s).*mass = wert;
        const double re = s->DachueberstandRe, li = s->DachueberstandLi;
        const bool gebaut = bauen(*s);
        EXPECT_EQ(gebaut, fall.gebaut) << meldung();
        allesEndlich(*s);
        EXPECT_EQ(s->Fassaden.Count(), 2);
        if (gebaut) {
            for (const double v : {s->DachueberstandRe, s->DachueberstandLi, double(s->DNli), double(s->DNre)})
                EXPECT_TRUE(std::isfinite(v));
            continue;
        }
        EXPECT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(s->Einzelteile.Count(), teile);
        EXPECT_EQ(s->DN, dn);
        EXPECT_EQ(s->DNli, dnli);
        EXPECT_EQ(s->DNre, dnre);
        EXPECT_EQ(ueberstand(*s, 11), u11);
        // The overhangs stay as they were typed: none derived from the refused build is kept.
        const auto gleich = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        EXPECT_TRUE(gleich(s->DachueberstandRe, re)) << s->DachueberstandRe;
        EXPECT_TRUE(gleich(s->DachueberstandLi, li)) << s->DachueberstandLi;
    }
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell11Eingabe,
    ::testing::Values(
        Eingabefall{"BreiteHintenRechtsNull", {{&CSegment::BreiteHintenRechts, 0}}, false},
        Eingabefall{"BreiteHintenLinksNegativ", {{&CSegment::BreiteHintenLinks, -2}}, false},
        Eingabefall{"TiefeLinksNull", {{&CSegment::TiefeLinks, 0}}, false},
        Eingabefall{"TiefeRechtsNegativ", {{&CSegment::TiefeRechts, -3}}, false},
        Eingabefall{"TiefeRechtsNaN", {{&CSegment::TiefeRechts, NaN}}, false},
        Eingabefall{"BreiteHintenLinksRiesig", {{&CSegment::BreiteHintenLinks, 1e300}}, false},
        Eingabefall{"WandhoeheUnendlich", {{&CSegment::Wandhoehe, Inf}}, false},
        // A flat roof cannot tie one overhang to the other: the drop of a flat plane divides nothing.
        Eingabefall{"FlachMitUeberstand", {{&CSegment::Wandhoehe, 2.2}}, false},
        Eingabefall{"FlachMitSeitlichemUeberstand",
                    {{&CSegment::Wandhoehe, 2.2}, {&CSegment::DachueberstandRe, 0}, {&CSegment::DachueberstandLi, 0.2}},
                    false},
        Eingabefall{"FlachOhneUeberstand",
                    {{&CSegment::Wandhoehe, 2.2}, {&CSegment::DachueberstandRe, 0}, {&CSegment::DachueberstandLi, 0}},
                    true},
        Eingabefall{"FronthoeheUeberWandhoehe", {{&CSegment::Fronthoehe, 3.5}}, true},
        Eingabefall{"UeberstandNaN", {{&CSegment::DachueberstandRe, NaN}}, false},
        // Overhangs back to the walls: the hip has no length in plan.
        Eingabefall{"UeberstandBisZurWand", {{&CSegment::DachueberstandRe, -3}, {&CSegment::DachueberstandLi, -2.5}}, false},
        Eingabefall{"UeberstandHinterDieWand", {{&CSegment::DachueberstandRe, -3.5}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Teilungseingabe {
    const char* name;
    std::int32_t CSegment::*anzahl;
    ColZahl CSegment::*feldmasse;
    std::vector<double> werte;
    bool gebaut;
    std::size_t sparren, riegel;
};

class Modell11Feldmasse : public Modell11, public ::testing::WithParamInterface<Teilungseingabe> {};

// Field sizes: a short list shares the rest evenly, a size that is no number is refused.
TEST_P(Modell11Feldmasse, KurzOderUngueltig)
{
    const auto& fall = GetParam();
    const auto s = ecke();
    (*s).*fall.anzahl = 4;
    for (const double m : fall.werte) ((*s).*fall.feldmasse).Add(m);
    EXPECT_EQ(bauen(*s), fall.gebaut) << meldung();
    EXPECT_EQ(TeileDerArt(*s, "Sparren").size(), fall.sparren);
    EXPECT_EQ(TeileDerArt(*s, "Dachriegel").size(), fall.riegel);
    if (fall.gebaut) return;
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen.front().find("Feldmaß"), std::string::npos) << meldungen.front();
    EXPECT_EQ(s->anzSegmentPunkte, 0);
    EXPECT_EQ(s->Fassaden.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Modell11Feldmasse,
    ::testing::Values(
        Teilungseingabe{"KurzeListe", &CSegment::TeilungBreiteLinks, &CSegment::BreitenteilungenLinks, {1000}, true, 3, 0},
        Teilungseingabe{"NaN", &CSegment::TeilungBreiteRechts, &CSegment::BreitenteilungenRechts, {NaN}, false, 0, 0},
        Teilungseingabe{"Negativ", &CSegment::TeilungTiefeLinks, &CSegment::TiefenteilungenLinks, {-100}, false, 0, 0},
        Teilungseingabe{"TiefeKurz", &CSegment::TeilungTiefeRechts, &CSegment::TiefenteilungenRechts, {500, 500}, true, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A rising roof (eaves above the walls) is built with its pitches above 270 degrees.
TEST_F(Modell11, SteigendesDach)
{
    const auto s = ecke();
    s->Fronthoehe = 3.5;
    ASSERT_TRUE(bauen(*s)) << meldung();
    EXPECT_GT(s->DNre, 270);
    EXPECT_GT(s->DNli, 270);
    EXPECT_GT(s->DachueberstandLi, 0);
    EXPECT_GT(ueberstand(*s, 11)[2], 3.5);
    allesEndlich(*s);
}

} // namespace
