// The free part: one part of a named kind on points picked on other segments.
#include "FreiesBauteilTestumgebung.h"

#include "core/TALVDeklarationen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace freiesBauteilTest;

constexpr double Toleranz = 1e-4; // a pitch is a Single: 3e-5 apart near 360
const double Steigung = std::atan(1.0 / 3) * 180 / 3.14159275180032;            // 1 up on 3 across
const double GratSteigung = std::atan(1.0 / std::sqrt(13.0)) * 180 / 3.14159275180032; // 1 up on √13

// One part as the generator received it.
struct Teil {
    std::string art;
    double breite = 0, hoehe = 0;
    std::int32_t ausrichtung = 0, reli = 0, anschnittAnfang = 0, anschnittEnde = 0;
    std::string textur = {};
    float drehung = 0, schraegeOben = 0, schraegeUnten = 0;
};

struct Fall {
    std::string art;
    std::vector<std::int32_t> knoten;
    double dn;
    std::vector<Teil> teile;
    std::optional<double> wz = {}; // the post's turn
};

// A clad bar: the bar on the inner side, its face cover, the side cover on the outer side and the
// corner strip fill the section breite by hoehe.
std::vector<Teil> verkleidet(const std::string& art, double breite, double hoehe, double seite, double deck,
                             std::int32_t innen, std::int32_t anschnittEnde, const std::string& textur)
{
    const std::int32_t aussen = 2 - innen;
    const std::string abdeckung = art + "Abdeckung", aussenTextur = textur + "aussen.bmp";
    const double b = breite - seite, h = hoehe - deck;
    return {{art, b, h, 2, innen, 0, anschnittEnde, textur + ".bmp"},
            {abdeckung, b, deck, 0, innen, 0, anschnittEnde, aussenTextur},
            {abdeckung, seite, h, 2, aussen, 0, anschnittEnde, aussenTextur},
            {abdeckung, seite, deck, 0, aussen, 0, anschnittEnde, aussenTextur}};
}

std::vector<Teil> randsparren(std::int32_t innen)
{
    return verkleidet("Randsparren", RandSparrenB, RandSparrenH, AussenTraufe, AussenRandsparren, innen, 1, "dach");
}

std::vector<Teil> endstuetze(std::int32_t innen)
{
    return verkleidet("Stuetze", StuetzenB, StuetzenD, AussenStuetzen, AussenStuetzen, innen, 0, "rahmen");
}

std::vector<Teil> sparren(const std::string& art)
{
    return {{art, SparrenB, SparrenH - AussenSparren, 2, 1, 0, 1, "dach.bmp"},
            {art + "Abdeckung", SparrenB, AussenSparren, 0, 1, 0, 1, "dachaussen.bmp"}};
}

std::vector<Fall> faelle()
{
    const float dn = static_cast<float>(Steigung);
    const double wandDeckung = AussenWand / std::cos(static_cast<double>(dn / 180.0f) * 3.14159275180032);
    return {
        {"RandsparrenRechts", {7, 9}, Steigung, randsparren(0)},
        {"RandsparrenLinks", {8, 10}, Steigung, randsparren(2)},
        {"Sparren", {7, 9}, Steigung, sparren("Sparren")},
        {"Gratsparren", {8, 9}, GratSteigung, sparren("Gratsparren")},
        // A falling rafter keeps 360 minus its slope.
        {"Kehlsparren", {9, 7}, 360 - Steigung, sparren("Kehlsparren")},
        // The transom's pitch from its second to its third point, rising.
        {"Dachriegel", {7, 8, 10}, Steigung,
         {{"Dachriegel", RiegelH, RiegelB - AussenRiegel, 2, 1, 1, 1, "dach.bmp", -dn},
          {"DachriegelAbdeckung", RiegelH, AussenRiegel, 0, 1, 1, 1, "dachaussen.bmp", -dn}}},
        // The wall connection's pitch from the wall down to the eaves, folded.
        {"Wandanschluss", {9, 10, 8}, Steigung,
         {{"Wandanschluss", WandB, WandH - AussenWand, 2, 0, 1, 1, "dach.bmp", 0, dn},
          {"WandanschlussAbdeckung", WandB, wandDeckung, 0, 0, 1, 1, "dachaussen.bmp", 0, dn, dn}}},
        {"Traufe", {8, 7}, 0,
         {{"Traufe", TraufeB - AussenTraufe, TraufeH, 2, 2, 1, 1, "rahmen.bmp"},
          {"TraufeAbdeckung", AussenTraufe, TraufeH, 2, 0, 1, 1, "rahmenaussen.bmp"}}},
        // Third point in +X from the second: turned to 270; in −Y: 180; in −X: 90.
        {"EndstuetzeRechts", {1, 2, 3}, 90, endstuetze(0), 270},
        {"EndstuetzeLinks", {3, 4, 5}, 90, endstuetze(2), 180},
        {"Stuetze",
         {3, 4, 1},
         90,
         {{"Stuetze", StuetzenB, StuetzenD - AussenStuetzen, 2, 1, 0, 0, "rahmen.bmp"},
          {"StuetzeAbdeckung", StuetzenB, AussenStuetzen, 0, 1, 0, 0, "rahmenaussen.bmp"}},
         90},
        {"Glas", {1, 3, 4, 2}, 0, {{"Glas"}}},
        {"Fussboden", {1, 6, 11, 5, 3}, 0, {{"Fussboden"}}}, // counter-clockwise
        {"Regenrinne", {7, 8}, 0, {{"Regenrinne"}}},
        {"Fallrohr", {8, 12}, 90, {{"Fallrohr"}}}, // straight down: 90 as for any vertical
        // The kind is compared exactly: these build nothing, yet points and connections are set.
        {"traufe", {8, 7}, 0, {}},
        {"Traufe ", {8, 7}, 0, {}},
    };
}

class FreiesBauteilArten : public FreiesBauteilTest, public ::testing::WithParamInterface<Fall> {
protected:
    void pruefen(const Fall& f, const CSegment& s);
};

TEST_P(FreiesBauteilArten, BautDieTeileDerArtAufDenKnotenpunkten)
{
    const Fall& f = GetParam();
    // The side has no effect: built on either, the part is the same.
    for (const std::string wo : {"rechts", "links"}) {
        SCOPED_TRACE(wo);
        const auto s = freiesBauteil(f.art, {});
        for (const auto k : f.knoten) knotenAnfuegen(*s, traeger, k);
        s->MitFussboden = 0;
        s->wz = 7;
        ASSERT_TRUE(s->Konstruieren(wo));
        pruefen(f, *s);
    }
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

void FreiesBauteilArten::pruefen(const Fall& f, const CSegment& s)
{
    const double wzVorher = 7;

    // The nodes' points, in picking order, are the segment's main points.
    ASSERT_EQ(s.getPunktCount(), static_cast<std::int32_t>(f.knoten.size()));
    for (std::size_t i = 0; i < f.knoten.size(); ++i) {
        const auto& soll = TraegerPunkte[static_cast<std::size_t>(f.knoten[i] - 1)];
        const auto& ist = s.SegmentPunkte[i + 1];
        EXPECT_EQ(ist.X, soll[0]);
        EXPECT_EQ(ist.Y, soll[1]);
        EXPECT_EQ(ist.Z, soll[2]);
    }
    EXPECT_NEAR(s.DN, f.dn, Toleranz);
    EXPECT_EQ(s.AnzFussbodenPunkte, f.art == "Fussboden" ? 5 : 0);
    EXPECT_EQ(s.wz, f.wz.value_or(wzVorher));
    // Both connections on the right building point, the left one facing back; the chain's
    // building point stays where it was.
    EXPECT_EQ(s.AnschlussRX, 2);
    EXPECT_EQ(s.AnschlussRY, -1);
    EXPECT_EQ(s.AnschlussRWz, 30);
    EXPECT_EQ(s.AnschlussLX, 2);
    EXPECT_EQ(s.AnschlussLY, -1);
    EXPECT_EQ(s.AnschlussLWz, 210);
    EXPECT_TRUE(s.AnschlussRVorhanden);
    EXPECT_TRUE(s.AnschlussLVorhanden);
    EXPECT_EQ(wg->BauPunktRx, 2);
    EXPECT_EQ(wg->BauPunktRw, 30);
    EXPECT_EQ(s.Fassaden.Count(), 0);
    EXPECT_EQ(s.anzRpunkte, 0);

    ASSERT_EQ(s.Einzelteile.Count(), static_cast<std::int32_t>(f.teile.size()));
    const auto& p1 = s.SegmentPunkte[1];
    for (std::int32_t i = 1; i <= s.Einzelteile.Count(); ++i) {
        const Teil& soll = f.teile[static_cast<std::size_t>(i - 1)];
        const CEinzelteil& ist = *s.Einzelteile.Item(i);
        SCOPED_TRACE(f.art + " part " + std::to_string(i));
        EXPECT_EQ(ist.Art, soll.art);
        EXPECT_GE(ist.ID, 1);
        if (soll.breite == 0) continue; // glass, floor, gutter and downpipe: checked elsewhere
        EXPECT_NEAR(ist.Breite, soll.breite, 1e-9);
        EXPECT_NEAR(ist.Hoehe, soll.hoehe, 1e-9);
        EXPECT_EQ(ist.AusrichtungAnfang, soll.ausrichtung);
        EXPECT_EQ(ist.AusrichtungEnde, soll.ausrichtung);
        EXPECT_EQ(ist.ReLiAusrichtungAnfang, soll.reli);
        EXPECT_EQ(ist.ReLiAusrichtungEnde, soll.reli);
        EXPECT_EQ(ist.AnschnittAnfang, soll.anschnittAnfang);
        EXPECT_EQ(ist.AnschnittEnde, soll.anschnittEnde);
        EXPECT_EQ(ist.TexturDatei, soll.textur);
        EXPECT_EQ(ist.TexturPfad, TALVDeklarationen::TexturPfad);
        EXPECT_EQ(ist.WinkelZbeiSenkr, f.wz.value_or(0));
        EXPECT_NEAR(ist.DrehungUmLaengsachse, soll.drehung, Toleranz);
        EXPECT_NEAR(ist.SchraegeDerOberenFlaeche, soll.schraegeOben, Toleranz);
        EXPECT_NEAR(ist.SchraegeDerUnterenFlaeche, soll.schraegeUnten, Toleranz);
        EXPECT_EQ(ist.Transparenz, 1.0f);
        EXPECT_EQ(ist.VerlaengerungAnfang, 0);
        EXPECT_EQ(ist.VerlaengerungEnde, 0);
        EXPECT_EQ(ist.EigenerAnschnittsWinkelAnfang, 0);
        // Every bar starts at P1 (a cut end may lengthen it along its axis).
        const double dx = ist.x1 - p1.X, dy = ist.y1 - p1.Y, dz = ist.z1 - p1.Z;
        const auto& p2 = s.SegmentPunkte[2];
        const double ax = p2.X - p1.X, ay = p2.Y - p1.Y, az = p2.Z - p1.Z;
        EXPECT_NEAR(dy * az - dz * ay, 0, 1e-9);
        EXPECT_NEAR(dz * ax - dx * az, 0, 1e-9);
        EXPECT_NEAR(dx * ay - dy * ax, 0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(AlleArten, FreiesBauteilArten, ::testing::ValuesIn(faelle()),
                         [](const auto& info) {
                             std::string name = info.param.art;
                             for (auto& c : name)
                                 if (c == ' ') c = '_';
                             return name + "_" + std::to_string(info.index);
                         });

TEST_F(FreiesBauteilTest, FussbodenZaehltSeineFlaecheAuchOhneMitFussboden)
{
    const auto s = freiesBauteil("Fussboden", {1, 6, 11, 5, 3});
    s->MitFussboden = 0;
    ASSERT_TRUE(s->Konstruieren("rechts"));
    EXPECT_NEAR(s->GetFussbodenFlaeche(), 2.5, 1e-6);
}

TEST_F(FreiesBauteilTest, GlasNimmtDasBeimAnlegenGewaehlteGlas)
{
    const auto dach = freiesBauteil("Glas", {1, 3, 10, 9});
    ASSERT_TRUE(dach->Konstruieren("rechts"));
    EXPECT_EQ(dach->Einzelteile.Item(1)->TexturDatei, "glasdach.bmp");
    EXPECT_FLOAT_EQ(dach->Einzelteile.Item(1)->Transparenz, 0.6f);

    const auto eigenes = freiesBauteil("Glas", {1, 3, 4, 2});
    eigenes->AbweichendeGlasTextur = "blau.bmp";
    eigenes->AbweichendeGlasTransparenz = 0.3;
    ASSERT_TRUE(eigenes->Konstruieren("rechts"));
    EXPECT_EQ(eigenes->Einzelteile.Item(1)->TexturDatei, "blau.bmp");
    EXPECT_FLOAT_EQ(eigenes->Einzelteile.Item(1)->Transparenz, 0.3f);
    // A vertical pane 2 by 2.5.
    EXPECT_NEAR(eigenes->Einzelteile.Item(1)->glasflaeche, 5, 1e-4);
}

// The third point sets the post's turn: the plan direction from it to the second point plus 90.
TEST_F(FreiesBauteilTest, DerDrittePunktDrehtDenPfosten)
{
    struct Drehung {
        std::array<double, 3> dritter;
        double wz;
    };
    const Drehung faelle[] = {{{0, 1, 2.5}, 360}, {{1, 0, 2.5}, 270}, {{-1, 0, 2.5}, 90}, {{0, -1, 2.5}, 180},
                              {{0, 0, 5}, 180},   {{0, 0, -1}, 180}};
    for (const auto& f : faelle) {
        traeger->anzSegmentPunkte = 2;
        punkt(traeger->SegmentPunkte, traeger->anzSegmentPunkte, f.dritter[0], f.dritter[1], f.dritter[2]);
        const auto s = freiesBauteil("Stuetze", {1, 2, 3});
        ASSERT_TRUE(s->Konstruieren("rechts"));
        EXPECT_EQ(s->wz, f.wz) << f.dritter[0] << " " << f.dritter[1] << " " << f.dritter[2];
        EXPECT_EQ(s->Einzelteile.Item(1)->WinkelZbeiSenkr, f.wz);
    }
}

// The pitch from the second to the third point is the same above and below; straight up is 90.
TEST_F(FreiesBauteilTest, NeigungVomZweitenZumDrittenPunktOhneVorzeichen)
{
    traeger->anzSegmentPunkte = 2;
    punkt(traeger->SegmentPunkte, traeger->anzSegmentPunkte, 0, -3, 1);   // 3: 1.5 below P2 on 3 m
    punkt(traeger->SegmentPunkte, traeger->anzSegmentPunkte, 0, -3, 4);   // 4: 1.5 above
    punkt(traeger->SegmentPunkte, traeger->anzSegmentPunkte, 0, 0, 9);    // 5: straight above P2
    const double neigung = grad(1.5, 3);
    for (const std::string art : {"Dachriegel", "Wandanschluss"}) {
        const std::pair<std::int32_t, double> faelle[] = {{3, neigung}, {4, neigung}, {5, 90.0}};
        for (const auto& [dritter, dn] : faelle) {
            const auto s = freiesBauteil(art, {1, 2, dritter});
            ASSERT_TRUE(s->Konstruieren("rechts"));
            EXPECT_NEAR(s->DN, dn, Toleranz) << art << " " << dritter;
        }
    }
}

// Each construction reads the nodes anew, and a free part's own points carry a later one.
TEST_F(FreiesBauteilTest, FolgtSeinenPunktenAuchAufEinemFreienBauteil)
{
    const auto pfosten = freiesBauteil("Stuetze", {3, 4, 1});
    const auto traufe = freiesBauteil("Traufe", {}, nullptr);
    knotenAnfuegen(*traufe, traeger, 2);
    knotenAnfuegen(*traufe, pfosten, 2); // the post's top
    ASSERT_TRUE(pfosten->Konstruieren("rechts"));
    ASSERT_TRUE(traufe->Konstruieren("rechts"));
    EXPECT_EQ(traufe->SegmentPunkte[2].X, 2);
    EXPECT_EQ(traufe->SegmentPunkte[2].Z, 2.5);

    traeger->SegmentPunkte[4] = {2.5, 0, 2.7};
    pfosten->Einzelteile = ColEinzelteil{};
    traufe->Einzelteile = ColEinzelteil{};
    ASSERT_TRUE(pfosten->Konstruieren("rechts"));
    ASSERT_TRUE(traufe->Konstruieren("rechts"));
    EXPECT_EQ(traufe->SegmentPunkte[2].X, 2.5);
    EXPECT_EQ(traufe->SegmentPunkte[2].Z, 2.7);
    EXPECT_NEAR(traufe->DN, grad(0.2, 2.5), Toleranz);
    EXPECT_EQ(traufe->Einzelteile.Count(), 2);
}

TEST_F(FreiesBauteilTest, VierhundertKnotenGehen)
{
    const auto s = freiesBauteil("Keine", {});
    for (std::int32_t i = 0; i < CSegment::MaxPunkte; ++i) knotenAnfuegen(*s, traeger, 1 + i % 12);
    ASSERT_TRUE(s->Konstruieren("rechts"));
    EXPECT_EQ(s->getPunktCount(), 400);
    EXPECT_EQ(s->SegmentPunkte[400].Z, 2.5); // node 400 names point 4
    EXPECT_EQ(s->Einzelteile.Count(), 0);
}

// The clad kinds: bar, face cover, side cover and corner strip fill the whole section without
// overlapping, the side cover on the outer side of the end.
TEST_F(FreiesBauteilTest, VerkleideteTeileFuellenIhrenQuerschnitt)
{
    struct Verkleidung {
        std::string art;
        std::vector<std::int32_t> knoten;
        std::int32_t quer, hoch;   // the axes across and up the section (0 X, 1 Y, 2 Z)
        double breite, hoehe;      // the whole section
        double seiteVon, seiteBis; // where the side cover lies across
    };
    // A level edge rafter along −X at Y −3: right of its axis is +Y, the outer side of a right-hand
    // edge rafter. Posts turned to 270 (+X third point) keep their width along Y.
    const Verkleidung faelle[] = {
        {"RandsparrenRechts", {8, 7}, 1, 2, RandSparrenB, RandSparrenH, -3, -3 + AussenTraufe},
        {"RandsparrenLinks", {8, 7}, 1, 2, RandSparrenB, RandSparrenH, -3 - AussenTraufe, -3},
        {"EndstuetzeRechts", {1, 2, 3}, 1, 0, StuetzenB, StuetzenD, 0, 0},
        {"EndstuetzeLinks", {1, 2, 3}, 1, 0, StuetzenB, StuetzenD, 0, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        const auto s = freiesBauteil(f.art, {});
        for (const auto k : f.knoten) knotenAnfuegen(*s, traeger, k);
        ASSERT_TRUE(s->Konstruieren("rechts"));
        ASSERT_EQ(s->Einzelteile.Count(), 4);
        double flaeche = 0;
        std::array<double, 3> min{1e9, 1e9, 1e9}, max{-1e9, -1e9, -1e9};
        std::vector<std::array<double, 2>> quer; // each part's extent across
        for (const auto& teil : s->Einzelteile) {
            std::array<double, 3> tmin{1e9, 1e9, 1e9}, tmax{-1e9, -1e9, -1e9};
            for (const auto& face : flaechen[teil->ID])
                for (const auto& v : face.corners) {
                    const double p[3] = {v.px, v.py, v.pz};
                    for (int a = 0; a < 3; ++a) tmin[a] = std::min(tmin[a], p[a]), tmax[a] = std::max(tmax[a], p[a]);
                }
            for (int a = 0; a < 3; ++a) min[a] = std::min(min[a], tmin[a]), max[a] = std::max(max[a], tmax[a]);
            flaeche += (tmax[f.quer] - tmin[f.quer]) * (tmax[f.hoch] - tmin[f.hoch]);
            quer.push_back({tmin[f.quer], tmax[f.quer]});
        }
        // The meshes hold their corners in single precision.
        EXPECT_NEAR(max[f.quer] - min[f.quer], f.breite, 1e-6);
        EXPECT_NEAR(max[f.hoch] - min[f.hoch], f.hoehe, 1e-6);
        EXPECT_NEAR(flaeche, f.breite * f.hoehe, 1e-6);
        if (f.seiteVon != f.seiteBis) {
            EXPECT_NEAR(quer[2][0], f.seiteVon, 1e-6);
            EXPECT_NEAR(quer[2][1], f.seiteBis, 1e-6);
        }
    }
}

// --- faults: a free part that cannot stand on its points builds nothing and changes nothing ------

constexpr std::int32_t AufEntferntem = -2; // a node on a segment removed since
constexpr std::int32_t OhneSegment = -1;   // a node whose tag holds no segment

struct Fehlerfall {
    std::string name;
    std::string art;
    std::vector<std::int32_t> knoten; // points of the carrier; AufEntferntem, OhneSegment: see below
};

class FreiesBauteilFehler : public FreiesBauteilTest, public ::testing::WithParamInterface<Fehlerfall> {};

TEST_P(FreiesBauteilFehler, BautNichtsUndMeldetEinmal)
{
    const Fehlerfall& f = GetParam();
    const auto s = freiesBauteil(f.art, {});
    {
        const auto entfernt = segment("Entfernt");
        punkt(entfernt->SegmentPunkte, entfernt->anzSegmentPunkte, 5, 5, 5);
        for (const auto k : f.knoten) {
            if (k == OhneSegment) s->Knoten.Add(0, 0, 0)->V = 1;
            else if (k == AufEntferntem) knotenAnfuegen(*s, entfernt, 1);
            else knotenAnfuegen(*s, traeger, k);
        }
        wg->Segmente.Entfernen(wg->Segmente.Count());
    }
    // What an earlier construction left: points 1 and 2, its pitch and connections.
    punkt(s->SegmentPunkte, s->anzSegmentPunkte, 9, 9, 9);
    punkt(s->SegmentPunkte, s->anzSegmentPunkte, 8, 8, 8);
    s->DN = 12;
    s->AnschlussRX = s->AnschlussLX = 44;
    s->AnzFussbodenPunkte = 2;
    s->wz = 3;
    // The carrier's store holds a point beyond its count, left by an earlier construction.
    traeger->SegmentPunkte[13] = {7, 7, 7};
    const auto objekte = player.objects().size();

    EXPECT_FALSE(s->Konstruieren("rechts"));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Fehler in TALV-Konstruieren"), std::string::npos) << meldungen[0];
    EXPECT_EQ(s->Einzelteile.Count(), 0);
    EXPECT_EQ(player.objects().size(), objekte);
    EXPECT_EQ(s->getPunktCount(), 2);
    EXPECT_EQ(s->SegmentPunkte[1].X, 9);
    EXPECT_EQ(s->SegmentPunkte[2].X, 8);
    EXPECT_EQ(s->SegmentPunkte[3].X, 0);
    EXPECT_EQ(s->DN, 12);
    EXPECT_EQ(s->AnschlussRX, 44);
    EXPECT_EQ(s->AnschlussLX, 44);
    EXPECT_EQ(s->AnzFussbodenPunkte, 2);
    EXPECT_EQ(s->wz, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, FreiesBauteilFehler,
    ::testing::Values(Fehlerfall{"OhneKnoten", "Sparren", {}}, Fehlerfall{"SparrenMitEinemKnoten", "Sparren", {7}},
                      Fehlerfall{"RiegelOhneDrittenKnoten", "Dachriegel", {7, 8}},
                      Fehlerfall{"PfostenOhneDrittenKnoten", "Stuetze", {1, 2}},
                      Fehlerfall{"GlasMitZweiKnoten", "Glas", {1, 2}},
                      Fehlerfall{"RinneMitEinemKnoten", "Regenrinne", {7}},
                      Fehlerfall{"UnbekannteArtMitEinemKnoten", "traufe", {8}},
                      Fehlerfall{"PunktJenseitsDerPunktzahl", "Sparren", {7, 13}},
                      Fehlerfall{"PunktNull", "Traufe", {0, 7}},
                      Fehlerfall{"KnotenAufEntferntemSegment", "Sparren", {7, AufEntferntem}},
                      Fehlerfall{"KnotenOhneSegment", "Fussboden", {1, 3, OhneSegment, 6}}),
    [](const auto& info) { return info.param.name; });

TEST_F(FreiesBauteilTest, MehrAls400KnotenAendernNichts)
{
    const auto s = freiesBauteil("Keine", {});
    for (std::int32_t i = 0; i <= CSegment::MaxPunkte; ++i) knotenAnfuegen(*s, traeger, 1 + i % 12);
    s->anzSegmentPunkte = 1;
    EXPECT_FALSE(s->Konstruieren("rechts"));
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(s->getPunktCount(), 1);
    EXPECT_EQ(s->SegmentPunkte[2].X, 0);
}

// The case the main window meets: the carrier is built again with fewer points, its old points
// stay in the store beyond the count; the free part on one of them is refused, not built there.
TEST_F(FreiesBauteilTest, TraegerMitWenigerPunktenHinterlaesstKeinTeilAufAltenPunkten)
{
    const auto s = freiesBauteil("Sparren", {7, 10});
    ASSERT_TRUE(s->Konstruieren("rechts"));
    ASSERT_EQ(s->Einzelteile.Count(), 2);
    traeger->anzSegmentPunkte = 8;
    s->Einzelteile = ColEinzelteil{};
    const auto objekte = player.objects().size();

    EXPECT_FALSE(s->Konstruieren("rechts"));
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(s->Einzelteile.Count(), 0);
    EXPECT_EQ(player.objects().size(), objekte);
    EXPECT_EQ(s->SegmentPunkte[2].X, 2); // the earlier point 10
}

} // namespace
