// The free facade segment: its facade at the first construction, its place at the right building
// point, and the refusal of contours the layout cannot close.
#include "FassadenTestumgebung.h"

#include "model/CSegment.h"

#include <gtest/gtest.h>

namespace {

// Fixture adding a second segment named FreieFassade next to the base fixture's segment, with the
// building point at 2.5, 1.0 and turned 90, so tests can see which of these values a construction
// copies into the segment's connections.
class FreieFassade : public FassadenTest {
protected:
    void SetUp() override
    {
        FassadenTest::SetUp();
        frei = wg.Segmente.Add();
        frei->TALV = &wg;
        frei->Bezeichnung = "FreieFassade";
        wg.BauPunktRx = 2.5;
        wg.BauPunktRy = 1.0;
        wg.BauPunktRw = 90;
        // Registers a layout hook that only records how many nodes the facade holds, Knoten.size()
        // divided by CFassade::KnotenEintraege, so each test can tell which contours reached the
        // layout.
        SegmentModelle::FreiesFassadenlayoutRegistrieren([this](CSegment&, CFassade& f) {
            angelegt.push_back(std::int32_t(f.Knoten.size() / CFassade::KnotenEintraege));
        });
    }
    // A further free facade segment after its first construction, its facade given n nodes.
    SegmentZeiger mitKnoten(int n)
    {
        auto s = wg.Segmente.Add();
        s->TALV = &wg;
        // The first construction creates the single facade, and only then does knotenFuellen add n
        // nodes to Item(1), 8 entries each, all pointing at the base segment.
        s->Konstruiere_FreieFassade("rechts");
        knotenFuellen(*s->Fassaden.Item(1), n, segment);
        return s;
    }
    SegmentZeiger frei;
    std::vector<std::int32_t> angelegt; // node counts the stand-in layout was given
};

TEST_F(FreieFassade, ErsteKonstruktionLegtFassadeMitEinemElementAn)
{
    // A segment with no facade yet gets one facade holding one element of relative width 1, zero
    // width and no points, and its connections are taken from the building point.
    frei->Konstruiere_FreieFassade("rechts");
    ASSERT_EQ(frei->Fassaden.Count(), 1);
    const auto f = frei->Fassaden.Item(1);
    EXPECT_EQ(f->Index, 1);
    EXPECT_TRUE(SegmentHandle::Ist(f->Segment, frei.get()));
    ASSERT_EQ(f->Fassadenelemente.Count(), 1);
    const auto e = f->Fassadenelemente.Item(1);
    EXPECT_EQ(e->indx, 1);
    EXPECT_EQ(e->Fassade, f.get());
    EXPECT_EQ(e->breite_relativ, 1);
    EXPECT_EQ(e->Breite, 0);
    EXPECT_EQ(e->Polypunkte.Count(), 0);
    EXPECT_EQ(frei->Einzelteile.Count(), 0);
    EXPECT_DOUBLE_EQ(frei->AnschlussRX, 2.5);
    EXPECT_DOUBLE_EQ(frei->AnschlussLY, 1.0);
    EXPECT_DOUBLE_EQ(frei->AnschlussRWz, 90);
    // The left connection angle is the right one negated: 90 gives -90.
    EXPECT_DOUBLE_EQ(frei->AnschlussLWz, -90);
    EXPECT_TRUE(frei->AnschlussLVorhanden && frei->AnschlussRVorhanden);
    EXPECT_DOUBLE_EQ(wg.BauPunktRx, 2.5); // the building point stays
}

TEST_F(FreieFassade, NachbarfassadeIstDieErsteDesLinkenEndes)
{
    // The left outer segment's first facade is the one the new facade must find as Rechtsdaneben.
    auto links = fassade({1.0});
    wg.LinksAussen = segment;
    frei->Konstruiere_FreieFassade("rechts");
    EXPECT_EQ(frei->Fassaden.Item(1)->Rechtsdaneben.lock(), links);

    // As the only segment it has no neighbour.
    CWintergarten allein;
    auto s = allein.Segmente.Add();
    s->TALV = &allein;
    allein.LinksAussen = s;
    s->Konstruiere_FreieFassade("rechts");
    EXPECT_TRUE(s->Fassaden.Item(1)->Rechtsdaneben.expired());
}

TEST_F(FreieFassade, AusDreiBisNeunKnotenWeitereKonstruktionLaesstFassadeStehen)
{
    for (const int n : {3, 9}) {
        const auto s = mitKnoten(n);
        const auto f = s->Fassaden.Item(1);
        // This call runs the registered layout, which records n; the construction that follows
        // must keep this facade and its nodes and only move the right connection to 4.0.
        s->FreieFassadeAbmessungenAktualisieren(*f);
        wg.BauPunktRx = 4.0;
        s->Konstruiere_FreieFassade("rechts");
        EXPECT_EQ(s->Fassaden.Count(), 1);
        EXPECT_EQ(s->Fassaden.Item(1), f);
        EXPECT_EQ(f->Knoten.size(), std::size_t(8 * n));
        EXPECT_DOUBLE_EQ(s->AnschlussRX, 4.0);
        // Restores the building point for the next pass of the loop.
        wg.BauPunktRx = 2.5;
    }
    // Only the two explicit updates reached the layout, once each; the construction calls add no
    // entries.
    EXPECT_EQ(angelegt, (std::vector<std::int32_t>{3, 9}));
    EXPECT_TRUE(umgebung->nachrichten.empty());
}

TEST_F(FreieFassade, ZuWenigeOderZuVieleKnotenWerdenAbgewiesen)
{
    // 2 and 10 lie just outside the accepted range of 3 to 9 nodes.
    for (const int n : {2, 10}) {
        const auto s = mitKnoten(n);
        const auto f = s->Fassaden.Item(1);
        // Clears messages from the previous pass so that the size check counts only this one.
        umgebung->nachrichten.clear();

        wg.BauPunktRx = 4.0;
        // The refusal leaves the right connection at 2.5 even though the building point moved to
        // 4.0.
        s->Konstruiere_FreieFassade("rechts");
        ASSERT_EQ(umgebung->nachrichten.size(), 1u) << n;
        EXPECT_NE(umgebung->nachrichten[0].find("freie Fassade"), std::string::npos);
        EXPECT_DOUBLE_EQ(s->AnschlussRX, 2.5) << n; // nothing moved
        EXPECT_EQ(f->Knoten.size(), std::size_t(8 * n));
        // The layout never starts on such a contour.
        EXPECT_THROW(s->FreieFassadeAbmessungenAktualisieren(*f), TalvError);
        wg.BauPunktRx = 2.5;
    }
    EXPECT_TRUE(angelegt.empty());
}

} // namespace
