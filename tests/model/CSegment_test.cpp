// The segment's point store, its clone points and the construction through the model table.
#include "core/Meldung.h"
#include "model/CSegment.h"
#include "model/SegmentModelle.h"
#include "platform/common/TalvError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CSegment mitPunkten(int n)
{
    CSegment s;
    for (int i = 1; i <= n; ++i) s.AddPunkt(i, 10 * i, 100 * i);
    return s;
}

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
    for (const double index : {0.0, -1.0, 4.0, 401.0}) {
        EXPECT_THROW(s.getPunktX(index), TalvError) << index;
        EXPECT_THROW(s.getRPunktZ(index), TalvError) << index;
    }
    s.anzRpunkte = 1;
    EXPECT_EQ(s.getRPunktX(1), 0);
    EXPECT_THROW(s.getRPunktY(2), TalvError);
}

TEST(CSegmentPunkte, MehrAls400PunkteSindEinFehler)
{
    auto s = mitPunkten(CSegment::MaxPunkte);
    EXPECT_EQ(s.getPunktX(400), 400);
    EXPECT_THROW(s.AddPunkt(0, 0, 0), TalvError);
    EXPECT_EQ(s.getPunktCount(), 400);
}

TEST(CSegmentPunkte, KlonPunkteKopierenAuchFruehereKlone)
{
    auto s = mitPunkten(3);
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

class Konstruktion : public ::testing::Test {
protected:
    void SetUp() override
    {
        SegmentModelle::Zuruecksetzen();
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
        const auto merke = [this](const std::string& name) {
            return [this, name](CSegment&, const std::string& wo) { aufrufe.push_back(name + "/" + wo); };
        };
        SegmentModelle::Registrieren({"Modell 2"}, SegmentModelle::Seite::Links, merke("M2L"));
        SegmentModelle::Registrieren({"Modell 2"}, SegmentModelle::Seite::Rechts, merke("M2R"));
        SegmentModelle::Registrieren({"Modell 4", "Modell 4 halb"}, SegmentModelle::Seite::Jede, merke("M4"));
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
    EXPECT_EQ(baue("Modell 4 halb", "links"), V{"M4/links"});
    EXPECT_EQ(baue("Modell 4", "mitte"), V{"M4/mitte"});
    EXPECT_EQ(baue("FreiesBauteil_Sparren", "rechts"), V{"FB:Sparren"});
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Konstruktion, UnbekannteNamenBauenNichtsUndMeldenNichts)
{
    for (const auto& [name, wo] : std::vector<std::pair<std::string, std::string>>{
             {"modell 2", "links"}, {"Modell 9", "links"}, {"Modell 2", "mitte"}}) {
        EXPECT_TRUE(baue(name, wo).empty()) << name;
    }
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Konstruktion, FreiesBauteilOhneArtMeldetDenFehler)
{
    EXPECT_TRUE(baue("FreiesBauteil", "links").empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Fehler in TALV-Konstruieren");
}

TEST_F(Konstruktion, KlonPunkteFolgenAuchOhneModell)
{
    auto s = mitPunkten(2);
    s.Bezeichnung = "unbekannt";
    s.KlonPunkte.Add(0, 0, 5)->U = 1;
    s.Konstruieren("links");
    EXPECT_EQ(s.getPunktCount(), 3);
    EXPECT_EQ(s.getPunktZ(3), 105);
}

} // namespace
