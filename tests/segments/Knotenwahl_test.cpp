// The point-picking modes on a real conservatory in a headless view: node spheres, picking, the
// "Fertig" steps of the free facade, free parts and balcony plate, and point cloning. Besides the
// conservatory's first segment a carrier segment with hand-written points gives picks of known
// places (it stands outside the chain, as nodes may).
#include "WintergartenInSzene.h"

#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CBalkonplatte.h"
#include "model/CFassade.h"
#include "model/Knotenwahl.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace T = TALVDeklarationen;

namespace {

// The window's side of the model: which tab is shown and what was marked.
struct Fensterumgebung : ModellUmgebung {
    // Read through SegmenteTabAktiv; true keeps the window on the segments tab, and one test sets
    // it false to see the free-part step mark a facade element instead of a segment.
    bool segmenteTab = true;
    // Each call to MarkiereFassadenelement appends its pair in call order, so a test can check
    // both how many markings a step made and which element it named.
    std::vector<std::pair<std::int32_t, std::int32_t>> elementMarkierungen;
    // Gathers what the model reports through Nachricht, kept apart from meldungen, so a test can
    // tell a step's own message from one raised inside a construction.
    std::vector<std::string> nachrichten;
    bool SegmenteTabAktiv() const override { return segmenteTab; }
    void MarkiereFassadenelement(std::int32_t welches, std::int32_t erstes) override
    {
        elementMarkierungen.emplace_back(welches, erstes);
    }
    void Nachricht(const std::string& text) override { nachrichten.push_back(text); }
};

// Each test gets a fresh scene, a conservatory with its first segment, a carrier segment as item
// 2, an empty Knotenwahl and a window environment; SetUp builds them in that order and TearDown
// undoes the global parts.
class Punktwahl : public ::testing::Test {
protected:
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    CWintergarten* wg = nullptr;
    SegmentZeiger traeger;
    Knotenwahl k;
    // Held by shared pointer because the same object is installed with ModellUmgebung::Setzen and
    // still read by the tests afterwards.
    std::shared_ptr<Fensterumgebung> fenster = std::make_shared<Fensterumgebung>();
    // Filled by the handler installed in SetUp with every text that goes through Meldung; severity
    // and the second text are dropped.
    std::vector<std::string> meldungen;
    // The lambda installed in SetUp captures this, so the previous handler is kept here and
    // restored in TearDown before the fixture and its vector go away.
    Meldung::Handler alterHandler;

    void SetUp() override
    {
        // Scene state is cleared before the conservatory is built into it, and again at the end of
        // TearDown, so no test sees another's objects.
        SzenenZustandZuruecksetzen();
        T::ObjektPfad = testsupport::programmOrdner("Objekte").string() + "/";
        // Only the first text is kept; the second string and the Art are ignored.
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
        // After this call and the carrier added below the conservatory holds two segments, which
        // is the count the refusal tests check against.
        wg = &segmenttest::neuerWintergartenInSzene(player, konstruktor);
        // Installed after the conservatory exists; from here on the model's questions about the
        // tab and its markings and messages reach fenster.
        ModellUmgebung::Setzen(fenster);
        // The carrier: floor corners 1 (0, −5) 2 (2, −5) 3 (2, −6) 4 (0, −6); 5, 6 and 7 2.5 m above
        // 1, 2 and 4.
        traeger = wg->Segmente.Add();
        traeger->Bezeichnung = "Traeger";
        // The carrier points back to its conservatory like the conservatory's own segments do.
        traeger->TALV = wg;
        // Points are numbered from 1 in the order added, so for example point 5 is (0, −5, 2.5)
        // and point 7 is (0, −6, 2.5).
        for (const auto& p : std::vector<std::array<double, 3>>{
                 {0, -5, 0}, {2, -5, 0}, {2, -6, 0}, {0, -6, 0}, {0, -5, 2.5}, {2, -5, 2.5}, {0, -6, 2.5}})
            traeger->AddPunkt(p[0], p[1], p[2]);
        // Set after the carrier is added, so a false value later can only come from the step a
        // test runs.
        fenster->SpeichernNichtNachfragen = true;
    }
    void TearDown() override
    {
        // The old handler goes back first; then the global conservatory, the segment models, the
        // environment and the scene are reset.
        Meldung::SetzeHandler(alterHandler);
        T::Wintergarten.reset();
        SegmentModelle::Zuruecksetzen();
        ModellUmgebung::Setzen(nullptr);
        SzenenZustandZuruecksetzen();
    }

    // The sphere at a place; 0 when none is there.
    std::int32_t kugel(double x, double y, double z) const
    {
        // Spheres sit on the exact coordinates of their points, hence the tight 1e-9 tolerance;
        // entries with ID 0 or less are skipped, and the first match wins.
        for (const auto& s : k.KnotenKugeln)
            if (s.ID > 0 && std::fabs(s.X - x) < 1e-9 && std::fabs(s.Y - y) < 1e-9 && std::fabs(s.Z - z) < 1e-9) return s.ID;
        return 0;
    }
    // Enters a mode with fresh spheres and picks the carrier's points of those numbers.
    void waehlen(Knotenwahl::Modus modus, std::initializer_list<std::int32_t> punkte)
    {
        // The mode is set before the spheres are rebuilt, and every pick below is made under it.
        k.modus = modus;
        k.KnotenMarkieren(*wg, player);
        for (std::int32_t p : punkte) {
            const auto& q = traeger->Punkt(p);
            // A point without a sphere gives ID 0 here, which Klick then receives.
            const std::string meldung = k.Klick(kugel(q.X, q.Y, q.Z), player);
            // A fatal failure here leaves only this helper, not the test; callers that must stop
            // wrap the call or check the state afterwards.
            ASSERT_EQ(meldung, "") << "Punkt " << p;
        }
    }
    // Returns the two colour codes of the object's last material; the float values and flags read
    // with them are discarded.
    std::pair<std::int32_t, std::int32_t> farbe(std::int32_t id)
    {
        player.CurrentObject(id);
        std::int32_t c = 0, c2 = 0, fl = 0;
        float a, b, d, t;
        // The last material is read, which is where the picked and unpicked colours are compared
        // in the tests.
        player.GetMaterial(player.GetMaterialCount() - 1, c, c2, a, b, d, t, fl);
        return {c, c2};
    }
};

// --- spheres ----------------------------------------------------------------------------------------

TEST_F(Punktwahl, ASharedPointHasOneSphereOwnedByTheFirstSegment)
{
    // With the carrier as item 2, the new segment comes last as item 3.
    wg->SegmentHinzufuegen("rechts", "1. Grundmodell");
    ASSERT_EQ(wg->Segmente.Count(), 3);
    const auto zweites = wg->Segmente.Item(3);
    k.KnotenMarkieren(*wg, player);

    // Every point has a sphere; a point of the later segment on a point of the first has none of
    // its own.
    std::int32_t geteilt = 0;
    const auto erstes = wg->Segmente.Item(1);
    // For each point of the new segment the sphere within 0.00001 on every axis is looked up;
    // every point must find one.
    for (std::int32_t p = 1; p <= zweites->getPunktCount(); ++p) {
        const auto& q = zweites->Punkt(p);
        const auto it = std::find_if(k.KnotenKugeln.begin(), k.KnotenKugeln.end(), [&](const Knotenpunkt& s) {
            return std::fabs(s.X - q.X) < 0.00001 && std::fabs(s.Y - q.Y) < 0.00001 && std::fabs(s.Z - q.Z) < 0.00001;
        });
        ASSERT_NE(it, k.KnotenKugeln.end()) << p;
        // Only spheres credited to the first segment count as shared; the rest belong to the new
        // segment itself.
        if (it->SegmentIndex != 1) continue;
        ++geteilt;
        EXPECT_EQ(it->Segment.lock(), erstes);
        // PunktIndex refers to the owning segment's points, so its coordinates equal those of the
        // later segment's point.
        const auto& eigener = erstes->Punkt(it->PunktIndex);
        EXPECT_NEAR(eigener.X, q.X, 0.00001);
    }
    EXPECT_GE(geteilt, 2); // the two segments meet along an edge
    // Every sphere, shared or not, must exist in the player with flags 15 and start unpicked.
    for (const auto& s : k.KnotenKugeln) {
        EXPECT_TRUE(player.ObjectExists(s.ID));
        EXPECT_EQ(player.GetObjectFlags(s.ID), 15);
        EXPECT_FALSE(s.Markiert);
    }
}

TEST_F(Punktwahl, PointsCloserThanTheToleranceShareASphere)
{
    // Each case offsets a second point from (1, 1, 1) and states how many spheres the two points
    // must give.
    struct Fall {
        double dx, dy, dz;
        std::size_t kugeln;
    };
    // Worked: 0.000009 on all three axes keeps each coordinate within 0.00001 and gives one
    // sphere; 0.00002 on X or on Z alone gives two.
    for (const Fall& f : {Fall{0.000009, 0.000009, 0.000009, 1}, Fall{0.00002, 0, 0, 2}, Fall{0, 0, 0.00002, 2}}) {
        CWintergarten nur;
        const auto s = nur.Segmente.Add();
        s->AddPunkt(1, 1, 1);
        s->AddPunkt(1 + f.dx, 1 + f.dy, 1 + f.dz);
        Knotenwahl w;
        w.KnotenMarkieren(nur, player);
        EXPECT_EQ(w.KnotenKugeln.size(), f.kugeln) << f.dx << " " << f.dz;
        // Each case's spheres are deleted before the next so they do not pile up in the shared
        // player.
        w.KnotenEntmarkieren(player);
    }
    // With no segment the list keeps what it held.
    CWintergarten leer;
    // An entry of ID 7 placed by hand; KnotenMarkieren on a conservatory with no segment must
    // leave it as it is.
    k.KnotenKugeln = {Knotenpunkt{7, 1, 1, {}, false, 0, 0, 0}};
    k.KnotenMarkieren(leer, player);
    EXPECT_EQ(k.KnotenKugeln[0].ID, 7);
}

TEST_F(Punktwahl, UnmarkingDeletesTheSpheresAndEmptiesBothLists)
{
    waehlen(Knotenwahl::Modus::Balkonplatte, {1, 2});
    const auto kugeln = k.KnotenKugeln;
    // Set by hand so the test can see unmarking end cloning too.
    k.KlonAktiv = true;
    // A sphere gone already does not stop the others from going.
    player.CurrentObject(kugeln[1].ID);
    player.ObjectDelete();
    k.KnotenEntmarkieren(player);
    for (const auto& s : kugeln) EXPECT_FALSE(player.ObjectExists(s.ID));
    // Afterwards the sphere list holds a single entry with ID 0 and nothing is picked.
    EXPECT_EQ(k.KnotenKugeln.size(), 1u);
    EXPECT_EQ(k.KnotenKugeln[0].ID, 0);
    EXPECT_EQ(k.AnzahlGewaehlt(), 0);
    EXPECT_FALSE(k.KlonAktiv);
}

TEST_F(Punktwahl, ResetTurnsThePicksBlueAndLetsThemBePickedAgain)
{
    // Three picks count up the facade counter to 3, and a picked sphere shows red in both colours.
    waehlen(Knotenwahl::Modus::FreieFassade, {2, 1, 5});
    EXPECT_EQ(k.ZaehlerFreieFassade, 3);
    const std::int32_t erster = k.AusgewaehlteKnoten[0].ID;
    EXPECT_EQ(farbe(erster), (std::pair{Knotenwahl::Rot, Knotenwahl::Rot}));
    // Reset clears the counters and picks and turns the spheres blue again; the same sphere can
    // then be clicked once more and counts as the first pick.
    k.Reset(player);
    EXPECT_EQ(k.ZaehlerFreieFassade, 0);
    EXPECT_EQ(k.AnzahlGewaehlt(), 0);
    EXPECT_EQ(farbe(erster), (std::pair{Knotenwahl::Blau, Knotenwahl::Blau}));
    EXPECT_EQ(k.Klick(erster, player), "");
    EXPECT_EQ(k.ZaehlerFreieFassade, 1);
}

// --- free facade -----------------------------------------------------------------------------------------

TEST_F(Punktwahl, FreeFacadeNeedsThreePointsAndStoresEightValuesEach)
{
    // Two picks are one short, so the step refuses, adds no segment and leaves the save flag as it
    // was.
    waehlen(Knotenwahl::Modus::FreieFassade, {2, 1});
    const auto rechtsVorher = wg->RechtsAussen.lock();
    Knotenwahl::Ergebnis e = k.FreieFassadeFertig(*wg);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.Meldung, "Es müssen mindestens 3 Punkte für die freie Fassade markiert sein.");
    EXPECT_EQ(wg->Segmente.Count(), 2);
    EXPECT_TRUE(fenster->SpeichernNichtNachfragen);

    // The picks survive the refusal, so a third click completes the outline without picking again.
    const auto& p5 = traeger->Punkt(5);
    ASSERT_EQ(k.Klick(kugel(p5.X, p5.Y, p5.Z), player), "");
    e = k.FreieFassadeFertig(*wg);
    ASSERT_TRUE(e.ok) << e.Meldung;
    ASSERT_EQ(wg->Segmente.Count(), 3);
    const auto S = wg->Segmente.Item(3);
    EXPECT_EQ(S->Bezeichnung, "FreieFassade");
    // The points are stored flat, eight values each: number at offset 1, segment at 3, a flag at 4
    // and Z at 7.
    const auto& knoten = S->Fassaden.Item(1)->Knoten;
    ASSERT_EQ(knoten.size(), 24u);
    // Worked: picks 2, 1, 5 put point 1 second, at 8 + 1 = 9; point 5 is third and its Z of 2.5
    // sits at 16 + 7 = 23.
    EXPECT_EQ(std::get<std::int32_t>(knoten[8 + 1]), 1);                  // the second point's number
    EXPECT_EQ(std::get<SegmentRef>(knoten[3]).lock(), traeger);           // every 8th from the 4th: the segment
    EXPECT_TRUE(std::get<bool>(knoten[4]));
    EXPECT_DOUBLE_EQ(std::get<double>(knoten[16 + 7]), 2.5);             // Z of the third
    EXPECT_FALSE(fenster->SpeichernNichtNachfragen);
    // The new segment becomes the marked one and counts as a change to save.
    EXPECT_EQ(wg->MarkiertesSegment.lock(), S);
    EXPECT_TRUE(fenster->nachrichten.empty()) << fenster->nachrichten.front();
    (void)rechtsVorher;
}

TEST_F(Punktwahl, AFreeFacadeWhoseLayoutFailsIsNotAddedAtAll)
{
    waehlen(Knotenwahl::Modus::FreieFassade, {2, 1, 5});
    const auto rechts = wg->RechtsAussen.lock();
    const auto markiert = wg->MarkiertesSegment.lock();
    // With the second pick cut from its segment the layout fails, and the test checks that nothing
    // of the conservatory moved.
    k.AusgewaehlteKnoten[1].Segment.reset(); // a node on no segment: the contour cannot close
    const Knotenwahl::Ergebnis e = k.FreieFassadeFertig(*wg);
    EXPECT_FALSE(e.ok);
    EXPECT_NE(e.Meldung, "");
    // The failure comes back only in the result's message, not through Nachricht.
    EXPECT_TRUE(fenster->nachrichten.empty()); // the one message is the step's
    EXPECT_EQ(wg->Segmente.Count(), 2);
    EXPECT_EQ(wg->RechtsAussen.lock(), rechts);
    EXPECT_EQ(wg->MarkiertesSegment.lock(), markiert);
    EXPECT_TRUE(rechts->Rechtsdaneben.expired());
    EXPECT_TRUE(fenster->SpeichernNichtNachfragen);
    EXPECT_EQ(k.AnzahlGewaehlt(), 3); // the picks stay
}

// --- free parts ---------------------------------------------------------------------------------------------

TEST_F(Punktwahl, FreePartsAskForTheirKindsPointCount)
{
    struct Fall {
        const char* punkte;
        std::int32_t mindestens;
    };
    // Worked: a plain count is taken as it is; a leading ">" adds one, so ">2" needs 3 and ">1"
    // needs 2.
    for (const Fall& f : {Fall{"2", 2}, Fall{"3", 3}, Fall{">2", 3}, Fall{">1", 2}})
        EXPECT_EQ(Knotenwahl::MindestPunkte(f.punkte), f.mindestens) << f.punkte;

    // A floor of two points and a gutter of none are refused with the count caption.
    waehlen(Knotenwahl::Modus::FreieBauteile, {1, 2});
    // Two picks against ">2" are refused; the message repeats the caption text as given rather
    // than the number 3.
    Knotenwahl::Ergebnis e = k.FreiesBauteilFertig(*wg, player, "FreiesBauteil_Fussboden", ">2", 0, "0.01");
    EXPECT_EQ(e.Meldung, "Es müssen mindestens >2 Punkte für diese Bauteilart markiert sein.");
    e = k.FreiesBauteilFertig(*wg, player, "FreiesBauteil_Dachriegel", "3", 0, "0.01");
    EXPECT_EQ(e.Meldung, "Es müssen mindestens 3 Punkte für diese Bauteilart markiert sein.");
    EXPECT_EQ(k.AnzahlGewaehlt(), 2);
    // With no picks left even ">1" refuses, and no segment is added by any of these refusals.
    k.Reset(player);
    e = k.FreiesBauteilFertig(*wg, player, "FreiesBauteil_Regenrinne", ">1", 0, "0.01");
    EXPECT_EQ(e.Meldung, "Es müssen mindestens >1 Punkte für diese Bauteilart markiert sein.");
    EXPECT_EQ(wg->Segmente.Count(), 2);
}

TEST_F(Punktwahl, AFreePartIsAddedAtTheRightEndWithItsNodesAndThePicksGo)
{
    // The free part is still added while BauPunktRVorhanden is false.
    wg->BauPunktRVorhanden = false; // a closed right end does not refuse a free part
    // Points 1 and 5 are (0, −5, 0) and (0, −5, 2.5), one vertical edge of the carrier.
    waehlen(Knotenwahl::Modus::FreieBauteile, {1, 5});
    const Knotenwahl::Ergebnis e = k.FreiesBauteilFertig(*wg, player, "FreiesBauteil_RandsparrenLinks", "2", 0, "");
    ASSERT_TRUE(e.ok) << e.Meldung;
    ASSERT_EQ(wg->Segmente.Count(), 3);
    const auto S = wg->Segmente.Item(3);
    EXPECT_EQ(S->Bezeichnung, "FreiesBauteil_RandsparrenLinks");
    ASSERT_EQ(S->Knoten.Count(), 2);
    // The second node's tag resolves to the carrier and V holds the picked point's number, 5.
    EXPECT_EQ(SegmentHandle::AusTag(S->Knoten.Item(2)->Tag), traeger);
    EXPECT_EQ(S->Knoten.Item(2)->V, 5);
    EXPECT_GT(S->Einzelteile.Count(), 0);
    // A glass choice of 0 with an empty transparency stores no texture.
    EXPECT_EQ(S->AbweichendeGlasTextur, "");
    // Success clears the picks and the free-part counter.
    EXPECT_EQ(k.AnzahlGewaehlt(), 0);
    EXPECT_EQ(k.ZaehlerFreieBauteile, 0);
    EXPECT_FALSE(fenster->SpeichernNichtNachfragen);
    EXPECT_EQ(wg->MarkiertesSegment.lock(), S);

    // On the tab "Unterbauten" the first element of the last segment is marked instead.
    fenster->segmenteTab = false;
    k.KnotenMarkieren(*wg, player);
    // Points 1 and 2 lie on the floor, so Z 0 finds their spheres.
    for (std::int32_t p : {1, 2}) k.Klick(kugel(traeger->Punkt(p).X, traeger->Punkt(p).Y, 0), player);
    ASSERT_TRUE(k.FreiesBauteilFertig(*wg, player, "FreiesBauteil_Traufe", "2", 0, "").ok);
    ASSERT_EQ(fenster->elementMarkierungen.size(), 1u);
    // One marking only, carrying the pair the step passes, instead of marking the segment.
    EXPECT_EQ(fenster->elementMarkierungen[0], (std::pair{30, 4}));
}

TEST_F(Punktwahl, TheGlassChoiceIsStoredForEveryKindAndNoTextureIsPlainGlass)
{
    // Row 1 of the table is filled for the lookup checks and emptied again afterwards so later
    // tests find it blank.
    T::WintergartenTexturen[1] = {"Klarglas", "klarglas"};
    EXPECT_EQ(Knotenwahl::GlasTextur(0), "");
    EXPECT_EQ(Knotenwahl::GlasTextur(1), ".bmp"); // "<kein>": row 0 has no file
    // Worked: choice 2 reads row 1 and appends ".bmp" to its second name; choice 1 reads the empty
    // row 0 and yields ".bmp" alone.
    EXPECT_EQ(Knotenwahl::GlasTextur(2), "klarglas.bmp");
    T::WintergartenTexturen[1] = {};

    // A texture chosen for glass goes with a rafter too.
    waehlen(Knotenwahl::Modus::FreieBauteile, {1, 5});
    // A rafter keeps the glass choice too, and "0,5" is read with a comma as 0.5.
    ASSERT_TRUE(k.FreiesBauteilFertig(*wg, player, "FreiesBauteil_Sparren", "2", 1, "0,5").ok);
    EXPECT_EQ(wg->Segmente.Item(3)->AbweichendeGlasTextur, ".bmp");
    EXPECT_DOUBLE_EQ(wg->Segmente.Item(3)->AbweichendeGlasTransparenz, 0.5);

    // "<kein>" on a pane: plain glass, no message about a missing file.
    meldungen.clear();
    k.KnotenMarkieren(*wg, player);
    for (std::int32_t p : {1, 2, 6}) k.Klick(kugel(traeger->Punkt(p).X, traeger->Punkt(p).Y, traeger->Punkt(p).Z), player);
    // Three points of the carrier, two on the floor and point 6 up at (2, −5, 2.5), make one pane.
    ASSERT_TRUE(k.FreiesBauteilFertig(*wg, player, "FreiesBauteil_Glas", "3", 1, "0.3").ok);
    const auto glas = wg->Segmente.Item(4);
    ASSERT_EQ(glas->Einzelteile.Count(), 1);
    // The ".bmp" choice leaves a pane with no texture file, built without any message.
    EXPECT_EQ(glas->Einzelteile.Item(1)->TexturDatei, "");
    EXPECT_GT(glas->Einzelteile.Item(1)->ID, 0);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_TRUE(fenster->nachrichten.empty()) << fenster->nachrichten.front();
}

TEST_F(Punktwahl, ABadTransparencyChangesNothingAndKeepsThePicks)
{
    waehlen(Knotenwahl::Modus::FreieBauteile, {1, 2, 6});
    // Below 0.01, above 1, not a number and empty: each is refused with the same range message
    // pointing at box 0.
    for (const char* text : {"0", "1,01", "abc", ""}) {
        const Knotenwahl::Ergebnis e = k.FreiesBauteilFertig(*wg, player, "FreiesBauteil_Glas", "3", 2, text);
        EXPECT_FALSE(e.ok) << text;
        EXPECT_EQ(e.Meldung, "Transparenz: Bitte einen Wert zwischen " + Zahlen::ZahlAlsText(0.01) + " und 1 eingeben.");
        EXPECT_EQ(e.Feld, 0);
    }
    // None of the refusals adds a segment, drops a pick or marks a change.
    EXPECT_EQ(wg->Segmente.Count(), 2);
    EXPECT_EQ(k.AnzahlGewaehlt(), 3);
    EXPECT_TRUE(fenster->SpeichernNichtNachfragen);
}

TEST_F(Punktwahl, AFreePartWhoseConstructionFailsIsRemovedWithOneMessage)
{
    waehlen(Knotenwahl::Modus::FreieBauteile, {1, 5});
    // The carrier has seven points, so number 99 makes the construction fail after the segment was
    // added.
    k.AusgewaehlteKnoten[1].PunktIndex = 99; // a point the carrier does not have
    const Knotenwahl::Ergebnis e = k.FreiesBauteilFertig(*wg, player, "FreiesBauteil_Sparren", "2", 0, "");
    EXPECT_FALSE(e.ok);
    // The result carries no text of its own; the single message comes through Nachricht, and the
    // added segment is taken out again.
    EXPECT_EQ(e.Meldung, "");                      // the construction's own message is the one
    EXPECT_EQ(fenster->nachrichten.size(), 1u);
    EXPECT_EQ(wg->Segmente.Count(), 2);
    // Removing it also unhooks it from the first segment's right neighbour.
    EXPECT_TRUE(wg->Segmente.Item(1)->Rechtsdaneben.expired());
    EXPECT_TRUE(fenster->SpeichernNichtNachfragen);
    EXPECT_EQ(k.AnzahlGewaehlt(), 2);
}

// --- balcony plate ---------------------------------------------------------------------------------------------

TEST_F(Punktwahl, APlateNeedsThreePointsAndLiesAtTheTypedHeight)
{
    waehlen(Knotenwahl::Modus::Balkonplatte, {1, 2});
    const Knotenwahl::Ergebnis zuWenige = k.BalkonplatteFertig(*wg, {"2500", "200", "-50"});
    EXPECT_FALSE(zuWenige.ok);
    EXPECT_EQ(zuWenige.Meldung, "Es müssen mindestens 3 Punkte für die Balkonplatte markiert sein.");
    EXPECT_EQ(wg->Balkone.Count(), 0);
    // Point 7 is 2.5 m up, yet the plate uses only its plan position; with point 3 the count
    // reaches 4.
    for (std::int32_t p : {3, 7}) { // 7 is 2.5 m up: only its plan counts
        const auto& q = traeger->Punkt(p);
        ASSERT_EQ(k.Klick(kugel(q.X, q.Y, q.Z), player), "");
    }
    EXPECT_EQ(k.ZaehlerBalkonplatte, 4);
    // Texts are in millimetres: 3000 gives a height of 3.0 m, 250 a thickness of 0.25 m, 50 an
    // outline change of 0.05 m.
    const Knotenwahl::Ergebnis e = k.BalkonplatteFertig(*wg, {"3000", "250", "50"});
    ASSERT_TRUE(e.ok) << e.Meldung;
    ASSERT_EQ(wg->Balkone.Count(), 1);
    const auto platte = wg->Balkone.Item(1);
    EXPECT_DOUBLE_EQ(platte->Hoehe, 3.0);
    EXPECT_DOUBLE_EQ(platte->Dicke, 0.25);
    EXPECT_DOUBLE_EQ(platte->dU, 0.05);
    ASSERT_EQ(platte->Poly.Count(), 4);
    // Every corner of the outline is lifted to the plate's height, whatever the picked point's Z.
    for (const auto& p : platte->Poly) EXPECT_DOUBLE_EQ(p->Z, 3.0);
    EXPECT_EQ(SegmentHandle::AusTag(platte->Poly.Item(4)->Tag), traeger);
    // The fourth corner remembers the carrier and its point number 7.
    EXPECT_EQ(std::any_cast<std::int32_t>(platte->Poly.Item(4)->Tag2), 7);
    EXPECT_EQ(platte->Poly.Item(4)->V, 2);
    EXPECT_FALSE(fenster->SpeichernNichtNachfragen); // a new plate is a change
    // Reading the plate back yields the same millimetre texts that were typed.
    EXPECT_EQ(Knotenwahl::BalkonplattenTexte(*wg), (std::array<std::string, 3>{"3000", "250", "50"}));
}

// A value outside the bounds a template keeps would be saved and then refused on opening: the
// box refuses it, naming itself and its range.
TEST_F(Punktwahl, PlateValuesThatAreNoNumberOutOfBoundsOrSwallowItChangeNothing)
{
    // Points 1 to 4 give a 2 m by 1 m rectangle at floor level.
    waehlen(Knotenwahl::Modus::Balkonplatte, {1, 2, 3, 4}); // 2 m × 1 m
    struct Fall {
        std::array<std::string, 3> texte;
        std::int32_t feld;
        const char* meldung;
    };
    const char* hoehe = "Höhe der Unterkante der Balkonplatte: Bitte einen Wert zwischen -100000 und 100000 mm eingeben.";
    const char* dicke = "Dicke der Balkonplatte: Bitte einen Wert größer als 0 und höchstens 100000 mm eingeben.";
    const char* umriss = "Umriß vergrößern(+) / verkleinern(-): Bitte einen Wert zwischen -100000 und 100000 mm eingeben.";
    // Each case names the box at fault and its message; the last two shrink the 2 m by 1 m outline
    // too far to draw.
    const std::vector<Fall> faelle = {
        {{"1-2", "200", "0"}, 0, hoehe},
        {{"2500", "--", "0"}, 1, dicke},
        {{"100001", "200", "0"}, 0, hoehe},
        {{"1e9", "200", "0"}, 0, hoehe},
        {{"-1e15", "200", "0"}, 0, hoehe},
        {{"1e300", "200", "0"}, 0, hoehe},
        {{"-100001", "200", "0"}, 0, hoehe},
        {{"2500", "-1e12", "0"}, 1, dicke},
        {{"2500", "100001", "0"}, 1, dicke},
        {{"2500", "-300", "0"}, 1, dicke},
        {{"2500", "0", "0"}, 1, dicke},
        {{"2500", "200", "1e12"}, 2, umriss},
        {{"2500", "200", "-600"}, 2, "Darstellung der Balkonplatte so nicht möglich."},
        {{"2500", "200", "-1500"}, 2, "Darstellung der Balkonplatte so nicht möglich."},
    };
    // Every refusal leaves no plate and all four picks in place.
    for (const Fall& f : faelle) {
        const Knotenwahl::Ergebnis e = k.BalkonplatteFertig(*wg, f.texte);
        EXPECT_FALSE(e.ok) << f.texte[f.feld];
        EXPECT_EQ(e.Feld, f.feld);
        EXPECT_EQ(e.Meldung, f.meldung);
        EXPECT_EQ(wg->Balkone.Count(), 0);
        EXPECT_EQ(k.AnzahlGewaehlt(), 4);
    }
    EXPECT_TRUE(fenster->SpeichernNichtNachfragen);

    // A reduction that leaves an outline is built; changing it to one that swallows it is refused.
    ASSERT_TRUE(k.BalkonplatteFertig(*wg, {"2500", "200", "-400"}).ok);
    fenster->SpeichernNichtNachfragen = true;
    for (const Fall& f : faelle) {
        // The same cases refused as updates leave the built plate at 2.5 m with dU −0.4.
        EXPECT_FALSE(Knotenwahl::BalkonplatteAktualisieren(*wg, f.texte).ok);
        EXPECT_DOUBLE_EQ(wg->Balkone.Item(1)->dU, -0.4);
        EXPECT_DOUBLE_EQ(wg->Balkone.Item(1)->Hoehe, 2.5);
    }
    EXPECT_TRUE(fenster->SpeichernNichtNachfragen);
    // A valid update rewrites the plate and counts as a change.
    ASSERT_TRUE(Knotenwahl::BalkonplatteAktualisieren(*wg, {"2400", "250", "50"}).ok);
    EXPECT_EQ(Knotenwahl::BalkonplattenTexte(*wg), (std::array<std::string, 3>{"2400", "250", "50"}));
    EXPECT_FALSE(fenster->SpeichernNichtNachfragen); // a changed plate is a change
    // The bounds themselves are taken, and a thickness just above 0.
    ASSERT_TRUE(Knotenwahl::BalkonplatteAktualisieren(*wg, {"100000", "0,001", "100000"}).ok);
    ASSERT_TRUE(Knotenwahl::BalkonplatteAktualisieren(*wg, {"-100000", "100000", "0"}).ok);
    EXPECT_EQ(Knotenwahl::BalkonplattenTexte(*wg), (std::array<std::string, 3>{"-100000", "100000", "0"}));
}

TEST_F(Punktwahl, DeletingThePlatesIsAChangeOnlyWhenThereWereAny)
{
    // With no plates, deleting changes nothing and the save flag stays set.
    Knotenwahl::BalkonplattenLoeschen(*wg);
    EXPECT_TRUE(fenster->SpeichernNichtNachfragen);
    waehlen(Knotenwahl::Modus::Balkonplatte, {1, 2, 3});
    ASSERT_TRUE(k.BalkonplatteFertig(*wg, {"2500", "200", "0"}).ok);
    fenster->SpeichernNichtNachfragen = true;
    // With a plate present, deleting removes it and clears the save flag.
    Knotenwahl::BalkonplattenLoeschen(*wg);
    EXPECT_EQ(wg->Balkone.Count(), 0);
    EXPECT_FALSE(fenster->SpeichernNichtNachfragen);
}

// --- cloning ---------------------------------------------------------------------------------------------------

class Klonen : public Punktwahl {
protected:
    // Picks point 1 of the conservatory's first segment and starts cloning it.
    void klonStarten()
    {
        // Point 1 of the first segment is picked under the free facade mode before cloning starts.
        k.modus = Knotenwahl::Modus::FreieFassade;
        k.KnotenMarkieren(*wg, player);
        const auto& p = wg->Segmente.Item(1)->Punkt(1);
        ASSERT_EQ(k.Klick(kugel(p.X, p.Y, p.Z), player), "");
        ASSERT_TRUE(k.KlonStarten().ok);
    }
};

TEST_F(Klonen, StartingNeedsExactlyOnePick)
{
    // No pick and two picks are both refused with the same message, and cloning stays off.
    EXPECT_EQ(k.KlonStarten().Meldung, "Es muss genau ein Punkt markiert sein.");
    waehlen(Knotenwahl::Modus::Balkonplatte, {1, 2});
    EXPECT_EQ(k.KlonStarten().Meldung, "Es muss genau ein Punkt markiert sein.");
    EXPECT_FALSE(k.KlonAktiv);
    k.Reset(player);
    // Worked: (2, −5, 0) is the carrier's point 2, and the carrier is segment 2, so both clone
    // indices come out as 2.
    k.Klick(kugel(2, -5, 0), player);
    ASSERT_TRUE(k.KlonStarten().ok);
    EXPECT_TRUE(k.KlonAktiv);
    EXPECT_EQ(k.SegmentIndex_zuKlonen, 2);
    EXPECT_EQ(k.PunktIndex_zuKlonen, 2);
}

TEST_F(Klonen, OffsetsOutsideTheRangeOrNoNumberNameTheirBoxAndStoreNothing)
{
    klonStarten();
    const auto segment = wg->Segmente.Item(1);
    const auto punkte = segment->getPunktCount();
    struct Fall {
        std::array<std::string, 3> texte;
        std::int32_t feld; // −1: accepted
    };
    // −1 marks an accepted case; "1,5" and "1.5" are both accepted, and ±100000 is inside.
    const std::vector<Fall> faelle = {
        {{"100001", "0", "0"}, 0}, {{"0", "-100001", "0"}, 1}, {{"0", "abc", "0"}, 1},
        {{"0", "0", "1e9"}, 2},    {{"100000", "-100000", "0"}, -1}, {{"1,5", "1.5", "0"}, -1},
    };
    for (const Fall& f : faelle) {
        const Knotenwahl::Ergebnis e = k.KlonVorschau(*wg, player, f.texte);
        EXPECT_EQ(e.ok, f.feld < 0) << f.texte[0] << " " << f.texte[1] << " " << f.texte[2];
        EXPECT_EQ(e.Feld, f.feld);
        if (f.feld < 0) continue;
        // The box is named from "XYZ" by its index, so box 1 gives "dY".
        EXPECT_EQ(e.Meldung, std::string("Abstand d") + "XYZ"[f.feld] +
                                 ": Bitte einen Wert zwischen -100000 und 100000 mm eingeben.");
        // The confirm step refuses the same texts and stores no clone point, leaving the point
        // count unchanged.
        EXPECT_FALSE(k.KlonOK(*wg, player, f.texte).ok);
        EXPECT_EQ(segment->KlonPunkte.Count(), 0);
        EXPECT_EQ(segment->getPunktCount(), punkte);
    }
    EXPECT_TRUE(fenster->SpeichernNichtNachfragen);
}

TEST_F(Klonen, PreviewTwiceLeavesOneGreenSphere)
{
    klonStarten();
    // The first preview creates the green sphere and records its ID.
    ASSERT_TRUE(k.KlonVorschau(*wg, player, {"0", "0", "500"}).ok);
    const std::int32_t erste = k.ID_Klonpunkt;
    ASSERT_GT(erste, 0);
    const auto objekte = player.ObjectIds().size();
    // A second preview deletes the first sphere before adding its own, so the object count stays
    // the same.
    ASSERT_TRUE(k.KlonVorschau(*wg, player, {"0", "0", "1000"}).ok);
    EXPECT_FALSE(player.ObjectExists(erste));
    EXPECT_EQ(player.ObjectIds().size(), objekte);
    EXPECT_EQ(player.GetObjectFlags(k.ID_Klonpunkt), 33);
    const auto& p = wg->Segmente.Item(1)->Punkt(1);
    // 1000 mm typed for dZ puts the sphere 1 m above the picked point.
    EXPECT_NEAR(player.GetObjectZ(k.ID_Klonpunkt), p.Z + 1, 1e-5);
    // Cancelling deletes the sphere and clears its ID, so one object fewer remains.
    k.KlonAbbrechen(player);
    EXPECT_EQ(k.ID_Klonpunkt, 0);
    EXPECT_EQ(player.ObjectIds().size(), objekte - 1);
}

TEST_F(Klonen, OkAddsThePointWhichARebuildKeeps)
{
    klonStarten();
    const auto segment = wg->Segmente.Item(1);
    const auto basis = segment->Punkt(1);
    const auto punkte = segment->getPunktCount();
    const auto kugeln = k.KnotenKugeln.size();
    ASSERT_TRUE(k.KlonVorschau(*wg, player, {"0", "0", "1000"}).ok);
    // Confirming appends the point to the segment, records it as a clone of point 1, and adds its
    // sphere to the list.
    ASSERT_TRUE(k.KlonOK(*wg, player, {"0", "0", "1000"}).ok);
    ASSERT_EQ(segment->KlonPunkte.Count(), 1);
    EXPECT_EQ(segment->KlonPunkte.Item(1)->U, 1);
    ASSERT_EQ(segment->getPunktCount(), punkte + 1);
    EXPECT_DOUBLE_EQ(segment->Punkt(punkte + 1).Z, basis.Z + 1);
    EXPECT_EQ(k.KnotenKugeln.size(), kugeln + 1);
    EXPECT_GT(kugel(basis.X, basis.Y, basis.Z + 1), 0);
    EXPECT_EQ(k.ID_Klonpunkt, 0);
    // Confirming also clears the picks, the facade counter and the clone state, and marks a
    // change.
    EXPECT_EQ(k.AnzahlGewaehlt(), 0);
    EXPECT_EQ(k.ZaehlerFreieFassade, 0);
    EXPECT_FALSE(k.KlonAktiv);
    EXPECT_FALSE(fenster->SpeichernNichtNachfragen); // the clone point is a change

    // After the rebuild the first segment is fetched again and must still hold the cloned point at
    // the same height.
    wg->Aktualisieren();
    const auto neu = wg->Segmente.Item(1);
    ASSERT_EQ(neu->getPunktCount(), punkte + 1);
    EXPECT_DOUBLE_EQ(neu->Punkt(punkte + 1).Z, basis.Z + 1);
}

TEST_F(Klonen, DraggingThePreviewWritesWholeMillimetres)
{
    klonStarten();
    ASSERT_TRUE(k.KlonVorschau(*wg, player, {"0", "0", "0"}).ok);
    const std::int32_t id = k.ID_Klonpunkt;
    // Dragging is read only once the preview sphere was clicked; before that the texts are empty.
    EXPECT_FALSE(k.KlonVerschoben(id, *wg, player)[0].has_value()); // not before the sphere was clicked
    k.Klick(id, player);
    EXPECT_TRUE(k.ManuelleKlonpunktVerschiebung);
    player.CurrentObject(id);
    // The sphere is moved in metres from the base point, since the preview was made with all
    // offsets 0.
    player.ObjectTranslate(0.0123456f, 0, -0.0026f);
    const auto texte = k.KlonVerschoben(id, *wg, player);
    // Worked: 0.0123456 m is 12.3456 mm and gives "12"; −0.0026 m is −2.6 mm and gives "−3".
    EXPECT_EQ(texte[0], "12");
    EXPECT_EQ(texte[1], "0");
    EXPECT_EQ(texte[2], "-3");
    // An ID that is not the preview sphere yields no text.
    EXPECT_FALSE(k.KlonVerschoben(id + 1000, *wg, player)[0].has_value());
}

} // namespace
