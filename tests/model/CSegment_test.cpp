// The segment's point store, its clone points and the construction through the model table.
#include "TestModell.h"

#include "core/Meldung.h"
#include "model/CSegment.h"
#include "model/SegmentModelle.h"
#include "platform/common/TalvError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Point i is (i, 10·i, 100·i), so every value read back shows which index was used.
CSegment mitPunkten(int n)
{
    CSegment s;
    for (int i = 1; i <= n; ++i) s.AddPunkt(i, 10 * i, 100 * i);
    return s;
}

// Fractional indices round half to even: 2.5 and 1.5 both reach point 2, where rounding half up
// would read point 3 for 2.5.
TEST(CSegmentPunkte, IndexWirdHalbZurGeradenGerundet)
{
    const auto s = mitPunkten(3);
    EXPECT_EQ(s.getPunktCount(), 3);
    EXPECT_EQ(s.getPunktX(2), 2);
    EXPECT_EQ(s.getPunktY(2.5), 20); // 2.5 → 2
    EXPECT_EQ(s.getPunktZ(1.5), 200); // 1.5 → 2
}

TEST(CSegmentPunkte, IndexAusserhalbDerPunkteIstEinFehler)
{
    auto s = mitPunkten(3);
    // An earlier construction left points beyond the count: they are never read.
    s.SegmentPunkte[4] = {7, 7, 7};
    // Index 0 and negatives lie below the 1-based store, 4 is past the count of 3 even though slot
    // 4 holds a value, and 401 is past MaxPunkte.
    for (const double index : {0.0, -1.0, 4.0, 401.0}) {
        EXPECT_THROW(s.getPunktX(index), TalvError) << index;
        EXPECT_THROW(s.getRPunktZ(index), TalvError) << index;
    }
    // The gutter store has its own count: with anzRpunkte 1 only index 1 can be read, and that
    // point reads 0 here.
    s.anzRpunkte = 1;
    EXPECT_EQ(s.getRPunktX(1), 0);
    EXPECT_THROW(s.getRPunktY(2), TalvError);
}

TEST(CSegmentPunkte, MehrAls400PunkteSindEinFehler)
{
    auto s = mitPunkten(CSegment::MaxPunkte);
    EXPECT_EQ(s.getPunktX(400), 400);
    // The 401st point throws and is not appended, so the count stays at the limit.
    EXPECT_THROW(s.AddPunkt(0, 0, 0), TalvError);
    EXPECT_EQ(s.getPunktCount(), 400);
}

TEST(CSegmentPunkte, KlonPunkteKopierenAuchFruehereKlone)
{
    auto s = mitPunkten(3);
    // Each clone appends point U shifted by its own offset, in order: point 2 (2, 20, 200) gives
    // point 4 (3, 20, 200) and point 5 (2, 21, 200); the third clone reads point 4, made one step
    // earlier, and gives point 6 (3, 20, 201).
    s.KlonPunkte.Add(1, 0, 0)->U = 2;
    s.KlonPunkte.Add(0, 1, 0)->U = 2;
    s.KlonPunkte.Add(0, 0, 1)->U = 4; // the first clone
    s.KlonPunkteAnwenden();
    ASSERT_EQ(s.getPunktCount(), 6);
    EXPECT_EQ(s.getPunktX(4), 3);
    EXPECT_EQ(s.getPunktY(5), 21);
    EXPECT_EQ(s.getPunktX(6), 3);
    EXPECT_EQ(s.getPunktZ(6), 201);
}

// Fixture: each recorder model logs "name/side" into aufrufe, so a test sees which model ran and
// with which side argument; messages are collected instead of shown.
class Konstruktion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The model table is global, so it is cleared here and in TearDown to keep registrations
        // from reaching other tests.
        SegmentModelle::Zuruecksetzen();
        // SetzeHandler hands back the previous handler, which TearDown puts back.
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
        const auto merke = [this](const std::string& name) {
            return [this, name](CSegment&, const std::string& wo) { aufrufe.push_back(name + "/" + wo); };
        };
        SegmentModelle::Registrieren({"Modell 2"}, SegmentModelle::Seite::Links, merke("M2L"));
        SegmentModelle::Registrieren({"Modell 2"}, SegmentModelle::Seite::Rechts, merke("M2R"));
        SegmentModelle::Registrieren({"Modell 4", "Modell 4 halb"}, SegmentModelle::Seite::Jede, merke("M4"));
        // A prefix model receives the rest of the name as its type, which the recorder logs after
        // "FB:".
        SegmentModelle::PraefixRegistrieren("FreiesBauteil", [this](CSegment&, const std::string&, const std::string& art) {
            aufrufe.push_back("FB:" + art);
        });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alterHandler);
        SegmentModelle::Zuruecksetzen();
    }
    std::vector<std::string> baue(const std::string& name, const std::string& wo)
    {
        aufrufe.clear();
        CSegment s;
        s.Bezeichnung = name;
        // The member wo is fixed to "links", so a result for "rechts" can only come from the
        // argument.
        s.wo = "links";
        s.Konstruieren(wo);
        return aufrufe;
    }
    std::vector<std::string> aufrufe, meldungen;
    Meldung::Handler alterHandler;
};

TEST_F(Konstruktion, NameUndSeiteWaehlenDasModell)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(baue("Modell 2", "rechts"), V{"M2R/rechts"}); // the argument, not the member
    EXPECT_EQ(baue("Modell 2", "links"), V{"M2L/links"});
    // The alias reaches the same model as "Modell 4", and a model registered for any side also
    // takes "mitte".
    EXPECT_EQ(baue("Modell 4 halb", "links"), V{"M4/links"});
    EXPECT_EQ(baue("Modell 4", "mitte"), V{"M4/mitte"});
    EXPECT_EQ(baue("FreiesBauteil_Sparren", "rechts"), V{"FB:Sparren"});
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Konstruktion, UnbekannteNamenBauenNichtsUndMeldenNichts)
{
    // Names are compared case-sensitively, and a known name with an unregistered side finds
    // nothing either; all three cases stay silent.
    for (const auto& [name, wo] : std::vector<std::pair<std::string, std::string>>{
             {"modell 2", "links"}, {"Modell 9", "links"}, {"Modell 2", "mitte"}}) {
        EXPECT_TRUE(baue(name, wo).empty()) << name;
    }
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Konstruktion, FreiesBauteilOhneArtMeldetDenFehler)
{
    // The bare prefix, 13 characters, has no type part, and unlike an unknown name it is reported,
    // once.
    EXPECT_TRUE(baue("FreiesBauteil", "links").empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(ersteZeile(meldungen[0]), "Fehler in TALV-Konstruieren");
}

TEST_F(Konstruktion, KlonPunkteFolgenAuchOhneModell)
{
    auto s = mitPunkten(2);
    s.Bezeichnung = "unbekannt";
    s.KlonPunkte.Add(0, 0, 5)->U = 1;
    // With no matching model the two points stay and clone points are applied anyway: point 1 (1,
    // 10, 100) shifted by 5 in Z gives 105.
    s.Konstruieren("links");
    EXPECT_EQ(s.getPunktCount(), 3);
    EXPECT_EQ(s.getPunktZ(3), 105);
}

} // namespace

namespace {

// The model table as the program fills it: names with their aliases, mirrored models per side.
struct Eintrag {
    // All names that select the same model, aliases included.
    std::vector<std::string> namen;
    SegmentModelle::Seite seite;
    // The label that the recorder registered for this row writes into the log.
    const char* modell;
};

const std::vector<Eintrag>& modelltabelle()
{
    using S = SegmentModelle::Seite;
    // Built once, on the first call.
    static const std::vector<Eintrag> t{
        {{"1. Grundmodell"}, S::Jede, "Grundmodell1"},
        {{"Modell 2"}, S::Links, "Modell2_links"},
        {{"Modell 2"}, S::Rechts, "Modell2_rechts"},
        {{"Modell 2a vari."}, S::Links, "Modell2avariabel_links"},
        {{"Modell 3a"}, S::Rechts, "Modell3a_rechts"},
        {{"Modell 4", "Modell 4 halb"}, S::Jede, "Modell4halb"},
        {{"Modell 5", "Modell 5 halb"}, S::Jede, "Modell5halb"},
        {{"Modell 8", "Modell 8 halb"}, S::Jede, "Modell8halb"},
        {{"FreieEcke", "Freie Ecke"}, S::Jede, "FreieEcke"},
        {{"Abschluss links"}, S::Jede, "Abschluss_links"},
    };
    return t;
}

class Modelltabelle : public Konstruktion {
protected:
    void SetUp() override
    {
        // Registered after the base fixture's recorders; for "Modell 2" and "Modell 4" the later
        // entry wins, as the expected labels below show.
        Konstruktion::SetUp();
        for (const auto& e : modelltabelle()) {
            const std::string modell = e.modell;
            for (const auto& name : e.namen)
                SegmentModelle::Registrieren({name}, e.seite, [this, modell](CSegment&, const std::string& wo) {
                    aufrufe.push_back(modell + "/" + wo);
                });
        }
    }
};

TEST_F(Modelltabelle, NamenAliaseUndSeiten)
{
    using V = std::vector<std::string>;
    // An empty side still reaches a model for any side, and "Abschluss links" is only a name, so
    // it builds on the right as well.
    const std::vector<std::tuple<std::string, std::string, V>> faelle{
        {"1. Grundmodell", "rechts", {"Grundmodell1/rechts"}},
        {"1. Grundmodell", "", {"Grundmodell1/"}},
        {"Modell 2", "links", {"Modell2_links/links"}},
        {"Modell 2", "rechts", {"Modell2_rechts/rechts"}},
        {"Modell 2a vari.", "links", {"Modell2avariabel_links/links"}},
        {"Modell 2a vari.", "rechts", {}}, // that side is not in the table
        {"Modell 5 halb", "links", {"Modell5halb/links"}},
        {"Modell 5", "links", {"Modell5halb/links"}},
        {"Modell 8", "rechts", {"Modell8halb/rechts"}},
        {"Freie Ecke", "links", {"FreieEcke/links"}},
        {"FreieEcke", "links", {"FreieEcke/links"}},
        {"Abschluss links", "rechts", {"Abschluss_links/rechts"}},
        {"Modell 3a", "Rechts", {}},        // sides are compared exactly
        {"freie ecke", "links", {}},        // names too
        {"Modell 4 ", "links", {}},
        {"", "links", {}},
    };
    for (const auto& [name, wo, erwartet] : faelle) EXPECT_EQ(baue(name, wo), erwartet) << name << "/" << wo;
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Konstruktion, FreiesBauteilNimmtDieArtAbDemFuenfzehntenZeichen)
{
    using V = std::vector<std::string>;
    // The type starts at the fifteenth character, after the 13-character prefix and one separator:
    // "FreiesBauteil_Fussboden" gives "Fussboden", and "FreiesBauteil_", 14 characters long, gives
    // an empty type without error.
    EXPECT_EQ(baue("FreiesBauteil_Fussboden", "links"), V{"FB:Fussboden"});
    EXPECT_EQ(baue("FreiesBauteil-Glas", "links"), V{"FB:Glas"}); // any separator
    EXPECT_EQ(baue("FreiesBauteil_", "links"), V{"FB:"});
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Konstruktion, DieMeldungSagtWasFalschIst)
{
    SegmentModelle::Registrieren({"geteilt"}, SegmentModelle::Seite::Jede, [](CSegment&, const std::string&) {
        throw TalvError(TalvErrorNr::Allgemein, "Die Teilung der Breite muss mindestens 1 sein.", "Modell");
    });
    CSegment s;
    s.Bezeichnung = "geteilt";
    // Konstruieren returns false on a failure; the message puts the error's text on a second line
    // under "Fehler in TALV-Konstruieren".
    EXPECT_FALSE(s.Konstruieren("links"));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Fehler in TALV-Konstruieren\nDie Teilung der Breite muss mindestens 1 sein.");
}

TEST_F(Konstruktion, FehlerImModellBehaeltDasGebauteUndMeldetEinmal)
{
    SegmentModelle::Registrieren({"kaputt"}, SegmentModelle::Seite::Jede, [](CSegment& s, const std::string&) {
        s.AddPunkt(1, 2, 3);
        s.AddPunkt(4, 5, 6);
        throw std::runtime_error("kaputt");
    });
    CSegment s;
    s.Bezeichnung = "kaputt";
    // A stale roof polygon and a clone point: the first must be cleared, and the second must not
    // be applied once the model throws.
    s.DachFeldPolys.Add(ColPunkt{});
    s.KlonPunkte.Add(0, 0, 1)->U = 1;
    // A plain std::runtime_error is caught and reported like a TalvError.
    s.Konstruieren("links");
    EXPECT_EQ(s.DachFeldPolys.Count(), 0); // new at every construction
    EXPECT_EQ(s.getPunktCount(), 2);       // what was built stays; no clone point
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(ersteZeile(meldungen[0]), "Fehler in TALV-Konstruieren");
}

// The shared test model itself: its points, its facade with or without a registered layout.
TEST_F(Konstruktion, TestmodellBautPunkteUndEineFassade)
{
    TestModell::Registrieren();
    CWintergarten wg;
    wg.BauPunktLw = 180;
    auto s = TestModell::NeuesSegment(wg);
    s->Konstruieren("rechts");
    // The test model yields 8 points, 4 of them floor points and 2 gutter points, and the floor's
    // area is 6.
    EXPECT_EQ(s->getPunktCount(), 8);
    EXPECT_EQ(s->AnzFussbodenPunkte, 4);
    EXPECT_EQ(s->anzRpunkte, 2);
    EXPECT_FLOAT_EQ(s->GetFussbodenFlaeche(), 6);
    EXPECT_NEAR(s->DN, 9.4623222, 1e-4); // atan(0.5 / 3)
    ASSERT_EQ(s->Fassaden.Count(), 1);
    const auto f = s->Fassaden.Item(1);
    EXPECT_EQ(f->Fassadenelemente.Count(), 1);
    // The facade's segment handle leads back to s.
    EXPECT_EQ(SegmentHandle::Sperren(f->Segment), s);
    EXPECT_EQ(f->KonturPunkte.Count(), 4);
    EXPECT_NEAR(std::min(f->KonturPunkte.Item(3)->Z, f->KonturPunkte.Item(4)->Z), 2.5, 1e-6); // the eaves
    // Without a scene the model creates no parts.
    EXPECT_EQ(s->Einzelteile.Count(), 0); // no scene, no parts
    EXPECT_EQ(TestModell::Bauordnung(), std::vector<std::string>{"Testmodell/rechts"});

    // A second build keeps the facade; a registered layout lays out new ones.
    std::vector<std::int32_t> layout;
    // Registered only after s was built, and it writes into the local vector by reference.
    SegmentModelle::FassadenlayoutRegistrieren(
        [&](CSegment&, CFassade&, std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4, std::int32_t,
            std::int32_t) { layout = {p1, p2, p3, p4}; });
    // Rebuilding s keeps its facade, so the layout is not called for it; only the new segment t
    // calls it, with 4, 3, 7 and 8 as its first four arguments.
    s->Konstruieren("rechts");
    EXPECT_EQ(s->Fassaden.Count(), 1);
    EXPECT_TRUE(layout.empty());
    auto t = TestModell::NeuesSegment(wg);
    t->Konstruieren("links");
    EXPECT_EQ(layout, (std::vector<std::int32_t>{4, 3, 7, 8}));
    EXPECT_EQ(TestModell::Bauordnung(),
              (std::vector<std::string>{"Testmodell/rechts", "Testmodell/rechts", "Testmodell/links"}));
}

} // namespace

namespace {

// A clone point that names a point the fresh store does not hold is a broken reference: the
// construction reports it and appends nothing.
TEST_F(Konstruktion, KlonPunktAufFehlendenPunktWirdGemeldet)
{
    // Two points, while slot 3 still holds (9, 9, 9): a clone with U = 3 must not read that value.
    auto s = mitPunkten(2);
    s.SegmentPunkte[3] = {9, 9, 9}; // left from an earlier construction
    s.Bezeichnung = "unbekannt";
    s.KlonPunkte.Add(0, 0, 1)->U = 3;
    s.Konstruieren("links");
    // Nothing is appended, and the failure comes as one message.
    EXPECT_EQ(s.getPunktCount(), 2);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(ersteZeile(meldungen[0]), "Fehler in TALV-Konstruieren");
}

} // namespace
