// The kinked-roof lean-to "Solarknick": its points, pitches and kink cut angles, its overhang and
// members, the roof fields of the rear plane, the parts in order, the rear glass coming from the
// fields alone, short bay lists and the refusal of bad divisions.
#include "FassadenTestumgebung.h"

#include "Objektbau.h"
#include "model/SzenenObjekt.h"
#include "segments/Knickprofil.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>

namespace {

const std::string Name = "Solarknick";

class SolarknickTest : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        leantoQuerschnitte();
    }

    // The worked example: 3 m wide, 4 m deep, kinks 1.0 m and 2.4 m behind the front; every switch on.
    SegmentZeiger neu(std::int32_t teilungBreite = 1, std::int32_t teilungTiefe = 1)
    {
        auto s = wg->Segmente.Add();
        s->TALV = wg;
        s->Bezeichnung = Name;
        s->wo = "links";
        s->Breite = 3, s->Tiefe = 4, s->Wandhoehe = 3.0, s->Fronthoehe = 2.2, s->Dachueberstand = 0.2;
        s->TiefeKnickVorne = 1.0, s->TiefeKnickHinten = 2.4, s->HoeheKnickVorne = 2.4, s->HoeheKnickHinten = 2.6;
        s->TeilungBreite = teilungBreite, s->TeilungTiefe = teilungTiefe;
        s->MitRandsparrenLinks = s->MitRandsparrenRechts = s->MitWandanschluss = s->MitTraufe = s->MitFussboden = 1;
        s->MitGlas = 1;
        s->EndstuetzeL = s->EndstuetzeR = true;
        return s;
    }

    bool bauen(CSegment& s)
    {
        wg->BauPunktLx = wg->BauPunktLy = 0, wg->BauPunktLw = 180; // "links" keeps the own frame
        return s.Konstruieren("links");
    }

    static std::vector<std::string> arten(const CSegment& s)
    {
        std::vector<std::string> a;
        for (const auto& t : s.Einzelteile) a.push_back(t->Art);
        return a;
    }
    static std::int32_t anzahl(const CSegment& s, const std::string& art)
    {
        const auto a = arten(s);
        return static_cast<std::int32_t>(std::count(a.begin(), a.end(), art));
    }
};

TEST_F(SolarknickTest, BeispielPunkteNeigungenSchnittwinkel)
{
    const auto s = neu();
    ASSERT_TRUE(bauen(*s)) << (meldungen.empty() ? "" : meldungen.front());
    ASSERT_EQ(s->getPunktCount(), 16);
    const struct {
        std::int32_t nr;
        double x, y, z;
    } punkte[] = {{3, -3, -1.6, 0}, {4, -3, -3.0, 0}, {9, 0, 0, 3.0},     {10, -3, 0, 3.0}, {11, -3, -1.6, 2.6},
                  {12, -3, -3.0, 2.4}, {13, -3, -4, 2.2}, {14, 0, -4, 2.2}, {15, 0, -3.0, 2.4}, {16, 0, -1.6, 2.6}};
    for (const auto& p : punkte) {
        EXPECT_NEAR(s->getPunktX(p.nr), p.x, 1e-6) << p.nr;
        EXPECT_NEAR(s->getPunktY(p.nr), p.y, 1e-6) << p.nr;
        EXPECT_NEAR(s->getPunktZ(p.nr), p.z, 1e-6) << p.nr;
    }
    const auto profil = Knickprofil::Berechnen(*s);
    EXPECT_NEAR(profil.vorne, 11.31, 0.005);
    EXPECT_NEAR(profil.mitte, 8.13, 0.005);
    EXPECT_NEAR(profil.hinten, 14.04, 0.005);
    EXPECT_NEAR(profil.knickVorne, 1.59, 0.005);
    EXPECT_NEAR(profil.knickHinten, -2.95, 0.005);
    // Overhang and gutter by the front pitch; both eaves points at the same height.
    EXPECT_EQ(s->anzUeberstandPunkte, 16);
    for (const auto& [nr, x] : {std::pair{13, -3.0}, std::pair{14, 0.0}}) {
        const auto& o = s->UeberstandPunkte[static_cast<std::size_t>(nr)];
        EXPECT_NEAR(o.X, x, 1e-6);
        EXPECT_NEAR(o.Y, -4.2, 1e-6);
        EXPECT_NEAR(o.Z, 2.16, 1e-6);
        EXPECT_NEAR(s->RinnenPunkte[nr - 12].Z, 2.16, 1e-6);
    }
    EXPECT_EQ(s->anzRpunkte, 2);
    EXPECT_EQ(s->AnzFussbodenPunkte, 8);
    EXPECT_NEAR(s->TeilungsbezugsmassTiefe, 1.6, 1e-12);
    EXPECT_NEAR(s->DN, 14.04, 0.005);

    // The rafter pieces meet in the kink cut angles; each kink transom is tilted like the plane
    // on its garden side.
    const auto& teile = s->Einzelteile;
    const double rechtsHinten[3][2] = {{profil.knickHinten, 0},
                                       {profil.knickVorne, profil.knickHinten},
                                       {0, profil.knickVorne}};
    for (int k = 0; k < 3; ++k)
        for (int abdeckung = 0; abdeckung < 2; ++abdeckung) {
            const auto& t = *teile.Item(2 * k + abdeckung + 1);
            EXPECT_NEAR(t.EigenerAnschnittsWinkelAnfang, rechtsHinten[k][0], 1e-6) << k;
            EXPECT_NEAR(t.EigenerAnschnittsWinkelEnde, rechtsHinten[k][1], 1e-6) << k;
            EXPECT_EQ(t.ReLiAusrichtungAnfang, 0) << k; // the right edge rafter's side
        }
    EXPECT_EQ(teile.Item(13)->Art, "Dachriegel");
    EXPECT_NEAR(teile.Item(13)->DrehungUmLaengsachse, -profil.mitte, 1e-4);
    EXPECT_NEAR(teile.Item(15)->DrehungUmLaengsachse, -profil.vorne, 1e-4);
    EXPECT_EQ(teile.Item(13)->ReLiAusrichtungAnfang, 0);
}

// One field over the rear plane; both kink transoms but no inner rafter or roof transom; the rear
// glass is the field's glass only, the middle and front planes get their panes.
TEST_F(SolarknickTest, TeileInReihenfolgeOhneDoppeltesGlas)
{
    const auto s = neu();
    ASSERT_TRUE(bauen(*s));
    ASSERT_EQ(s->DachFeldPolys.Count(), 1);
    erwartePunkte(s->DachFeldPolys.Item(1), {{-3, 0, 3}, {0, 0, 3}, {0, -1.6, 2.6}, {-3, -1.6, 2.6}}, 1e-6);
    std::vector<std::string> soll;
    for (int i = 0; i < 6; ++i) soll.insert(soll.end(), {"Sparren", "SparrenAbdeckung"});
    for (int i = 0; i < 2; ++i) soll.insert(soll.end(), {"Dachriegel", "DachriegelAbdeckung"});
    soll.insert(soll.end(), {"Wandanschluss", "WandanschlussAbdeckung", "Traufe", "TraufeAbdeckung", "Stuetze",
                             "StuetzeAbdeckung", "Stuetze", "StuetzeAbdeckung", "Glas", "Glas", "Fussboden",
                             "GlasLueftungsklappe1"});
    EXPECT_EQ(arten(*s), soll);
    EXPECT_EQ(anzahl(*s, "Glas"), 2);
    EXPECT_EQ(s->Fassaden.Count(), 1);
    ASSERT_TRUE(bauen(*s));
    EXPECT_EQ(s->Fassaden.Count(), 1);
}

TEST_F(SolarknickTest, VierFelderAufDerHinterenEbene)
{
    const auto s = neu(2, 2);
    ASSERT_TRUE(bauen(*s));
    ASSERT_EQ(s->DachFeldPolys.Count(), 4);
    erwartePunkte(s->DachFeldPolys.Item(1), {{-3, 0, 3}, {-1.5, 0, 3}, {-1.5, -0.8, 2.8}, {-3, -0.8, 2.8}}, 1e-6);
    erwartePunkte(s->DachFeldPolys.Item(2), {{-1.5, 0, 3}, {0, 0, 3}, {0, -0.8, 2.8}, {-1.5, -0.8, 2.8}}, 1e-6);
    erwartePunkte(s->DachFeldPolys.Item(3), {{-3, -0.8, 2.8}, {-1.5, -0.8, 2.8}, {-1.5, -1.6, 2.6}, {-3, -1.6, 2.6}}, 1e-6);
    erwartePunkte(s->DachFeldPolys.Item(4), {{-1.5, -0.8, 2.8}, {0, -0.8, 2.8}, {0, -1.6, 2.6}, {-1.5, -1.6, 2.6}}, 1e-6);
    // Six edge rafter pieces, three rafter pieces; two kink transoms and one roof transom.
    EXPECT_EQ(anzahl(*s, "Sparren"), 9);
    EXPECT_EQ(anzahl(*s, "Dachriegel"), 3);
    EXPECT_EQ(anzahl(*s, "Glas"), 2);
    for (std::int32_t n = 1; n <= 4; ++n) EXPECT_EQ(anzahl(*s, "GlasLueftungsklappe" + std::to_string(n)), 1) << n;
}

// Bay and row lists shorter than the division: the bays they do not reach share the rest evenly.
TEST_F(SolarknickTest, KurzeFeldlistenTeilenDenRest)
{
    const auto s = neu(3, 3);
    s->Breitenteilungen.Add(1000); // 1.0 m, then 1.0 m and 1.0 m
    s->Tiefenteilungen.Add(400);   // 0.4 m from the kink, then 0.6 m and 0.6 m
    ASSERT_TRUE(bauen(*s)) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_NEAR(s->DachFeldPolys.Item(1).Item(2)->X, -2.0, 1e-6);
    EXPECT_NEAR(s->DachFeldPolys.Item(2).Item(2)->X, -1.0, 1e-6);
    EXPECT_NEAR(s->DachFeldPolys.Item(7).Item(1)->Y, -1.2, 1e-6);
    EXPECT_NEAR(s->DachFeldPolys.Item(4).Item(1)->Y, -0.6, 1e-6);
}

// A division below 1 is refused before anything is touched.
TEST_F(SolarknickTest, TeilungUnterEinsAbgelehnt)
{
    for (const auto& [breite, tiefe] : {std::pair{0, 1}, std::pair{2, 0}}) {
        const auto s = neu(breite, tiefe);
        s->Lueftungsklappen.Add(3);
        meldungen.clear();
        EXPECT_FALSE(bauen(*s));
        EXPECT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(s->Lueftungsklappen.Count(), 1);
        EXPECT_EQ(s->getPunktCount(), 0);
        EXPECT_EQ(s->Einzelteile.Count(), 0);
        EXPECT_EQ(s->Fassaden.Count(), 0);
    }
    EXPECT_TRUE(player.objects().empty());
}

// Whatever the build made is finite: the points of the three stores, the pitch, every part's axis
// and angles, and every vertex and normal in the player.
void erwarteEndlich(const CSegment& s, const O2CPlayer& player, const std::string& fall)
{
    const auto endlich = [](std::initializer_list<double> werte) {
        return std::all_of(werte.begin(), werte.end(), [](double v) { return std::isfinite(v); });
    };
    for (std::int32_t i = 1; i <= s.anzSegmentPunkte; ++i) {
        const auto& p = s.SegmentPunkte[static_cast<std::size_t>(i)];
        const auto& o = s.UeberstandPunkte[static_cast<std::size_t>(i)];
        EXPECT_TRUE(endlich({p.X, p.Y, p.Z, o.X, o.Y, o.Z})) << fall << " Punkt " << i;
    }
    EXPECT_TRUE(endlich({s.DN, s.RinnenPunkte[1].Z, s.RinnenPunkte[2].Z})) << fall;
    for (const auto& t : s.Einzelteile)
        EXPECT_TRUE(endlich({t->x1, t->y1, t->z1, t->x2, t->y2, t->z2, t->DrehungUmLaengsachse,
                             t->EigenerAnschnittsWinkelAnfang, t->EigenerAnschnittsWinkelEnde}))
            << fall << " " << t->Art;
    for (const auto& [id, objekt] : player.objects()) {
        if (!objekt->mesh) continue;
        for (const auto& prim : objekt->mesh->primitives)
            for (const auto& v : prim.vertices)
                ASSERT_TRUE(endlich({v.px, v.py, v.pz, v.nx, v.ny, v.nz, v.u, v.v})) << fall << " Objekt " << objekt->name;
    }
}

struct Randfall {
    const char* name;
    void (*aendern)(CSegment&);
    std::int32_t sparren = 9; // rafter pieces: three a line, the edge rafters' included
};

// With the program folder's generated flap objects.
class SolarknickRand : public SolarknickTest, public ::testing::WithParamInterface<Randfall> {
protected:
    static void SetUpTestSuite()
    {
        programm = new testsupport::TempDir;
        std::string fehler;
        ASSERT_TRUE(objekte::schreibeAlle((*programm / "Objekte").string(), fehler)) << fehler;
    }
    static void TearDownTestSuite()
    {
        delete programm;
        programm = nullptr;
    }
    void SetUp() override
    {
        SolarknickTest::SetUp();
        TALVDeklarationen::AppPfad = programm->str();
    }
    void TearDown() override
    {
        TALVDeklarationen::AppPfad.clear();
        SolarknickTest::TearDown();
    }
    static inline testsupport::TempDir* programm = nullptr;
};

// Odd profiles, switches and flaps on 2 × 2 roof fields build soundly: no message, nothing
// infinite or not a number.
TEST_P(SolarknickRand, BautOhneMeldungUndEndlich)
{
    const auto s = neu(2, 2);
    GetParam().aendern(*s);
    ASSERT_TRUE(bauen(*s)) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    erwarteEndlich(*s, player, GetParam().name);
    // Whatever the switches, the roof keeps its rafters, both kink transoms and the roof transom,
    // each with its cover, and the facade is laid out.
    EXPECT_EQ(anzahl(*s, "Sparren"), GetParam().sparren);
    EXPECT_EQ(anzahl(*s, "SparrenAbdeckung"), GetParam().sparren);
    EXPECT_EQ(anzahl(*s, "Dachriegel"), 3);
    EXPECT_EQ(anzahl(*s, "DachriegelAbdeckung"), 3);
    ASSERT_EQ(s->Fassaden.Count(), 1);
    EXPECT_EQ(s->Fassaden.Item(1)->KonturPunkte.Count(), 4);
    EXPECT_EQ(s->Lueftungsklappen.Count(), 4);
}

// Flap objects that cannot be loaded: the roof is built all the same, with one message for all.
TEST_F(SolarknickRand, FehlendeKlappenobjekteEineMeldung)
{
    TALVDeklarationen::AppPfad = (programm->path() / "leer").string() + "/";
    const auto s = neu(2, 2);
    for (const int k : {2, 3, 4, 6}) s->Lueftungsklappen.Add(k);
    ASSERT_TRUE(bauen(*s)) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(anzahl(*s, "Dachriegel"), 3);
    erwarteEndlich(*s, player, "FehlendeKlappenobjekte");
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SolarknickRand,
    ::testing::Values(
        Randfall{"GleicheKnicktiefen", [](CSegment& s) { s.TiefeKnickVorne = s.TiefeKnickHinten = 1.8; }},
        Randfall{"GleicheKnicke", [](CSegment& s) { s.TiefeKnickVorne = s.TiefeKnickHinten = 1.8, s.HoeheKnickVorne = s.HoeheKnickHinten = 2.5; }},
        Randfall{"MitteSteigtZumGarten", [](CSegment& s) { s.HoeheKnickVorne = 2.8; }},
        Randfall{"AllesSteigtZumGarten", [](CSegment& s) { s.Wandhoehe = 2.0, s.HoeheKnickHinten = 2.2, s.HoeheKnickVorne = 2.4, s.Fronthoehe = 3.0; }},
        Randfall{"OhneUeberstand", [](CSegment& s) { s.Dachueberstand = 0; }},
        Randfall{"AlleSchalterAus",
                 [](CSegment& s) {
                     s.MitRandsparrenLinks = s.MitRandsparrenRechts = s.MitWandanschluss = s.MitTraufe = 0;
                     s.MitFussboden = s.MitGlas = 0;
                     s.EndstuetzeL = s.EndstuetzeR = false;
                 },
                 3},
        Randfall{"Klappen", [](CSegment& s) { for (const int k : {1, 2, 3, 4}) s.Lueftungsklappen.Add(k); }},
        Randfall{"KlappenOhneGlas", [](CSegment& s) { s.MitGlas = 0; for (const int k : {5, 6, 7, 0}) s.Lueftungsklappen.Add(k); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The kink cut angles are half differences of the pitches as WinkelZ gives them: 90 for a middle
// plane without depth, 360 minus the slope for a plane rising towards the garden. Either way the
// three pieces of a rafter close their mitres on the kink lines (the right edge rafter: rear,
// middle and front piece are parts 1, 3 and 5).
struct Profilfall {
    const char* name;
    void (*aendern)(CSegment&);
    double mitte; // the middle pitch
};

class SolarknickProfil : public SolarknickTest, public ::testing::WithParamInterface<Profilfall> {};

TEST_P(SolarknickProfil, SchnittwinkelUndGehrung)
{
    const auto& fall = GetParam();
    const auto s = neu();
    fall.aendern(*s);
    ASSERT_TRUE(bauen(*s)) << (meldungen.empty() ? "" : meldungen.front());
    const auto p = Knickprofil::Berechnen(*s);
    EXPECT_NEAR(p.mitte, fall.mitte, 0.005);
    EXPECT_NEAR(p.knickVorne, (p.vorne - p.mitte) / 2, 1e-12);
    EXPECT_NEAR(p.knickHinten, (p.mitte - p.hinten) / 2, 1e-12);
    const auto ecken = [&](std::int32_t i) {
        CEinzelteil t = *s->Einzelteile.Item(i);
        return t.Eckpunkte();
    };
    const auto hinten = ecken(1), mitte = ecken(3), vorne = ecken(5);
    for (std::size_t k = 0; k < 4; ++k) { // start face of the upper piece, end face of the lower one
        EXPECT_NEAR(std::hypot(hinten[k].x - mitte[k + 4].x, hinten[k].y - mitte[k + 4].y, hinten[k].z - mitte[k + 4].z), 0, 1e-6) << k;
        EXPECT_NEAR(std::hypot(mitte[k].x - vorne[k + 4].x, mitte[k].y - vorne[k + 4].y, mitte[k].z - vorne[k + 4].z), 0, 1e-6) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SolarknickProfil,
    ::testing::Values(Profilfall{"Beispiel", [](CSegment&) {}, 8.13},
                      Profilfall{"GleicheKnicktiefen", [](CSegment& s) { s.TiefeKnickVorne = s.TiefeKnickHinten = 1.8; }, 90},
                      Profilfall{"MitteSteigtZumGarten", [](CSegment& s) { s.HoeheKnickVorne = 2.8; }, 360 - 8.13},
                      Profilfall{"AllesSteigtZumGarten",
                                 [](CSegment& s) {
                                     s.Wandhoehe = 2.0, s.HoeheKnickHinten = 2.2, s.HoeheKnickVorne = 2.4, s.Fronthoehe = 3.0;
                                 },
                                 360 - 8.13}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
