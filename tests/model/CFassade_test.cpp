// Facades: boundary posts at the element joints, the clean-up before a rebuild, the eaves beam
// and the check of a free facade's nodes.
#include "FassadenTestumgebung.h"

#include "model/CFassade.h"
#include "model/ColFassade.h"
#include "scene/FunktionenMarkierung.h"

#include <gtest/gtest.h>

namespace {

using Begrenzungen = FassadenTest;

// Widths 1, 1.5 and 1 give joints at x = 1 and x = 2.5. Each joint gets a post and a cover, giving
// four parts, with slots 1 and 2 filled and slot 3 empty.
TEST_F(Begrenzungen, EinPfostenMitAbdeckungJeFuge)
{
    auto f = fassade({1.0, 1.5, 1.0}, 2.0, 2.0, 0.1);
    f->Fassadenelementbegrenzungen_einsetzen(&player);

    ASSERT_EQ(segment->Einzelteile.Count(), 4);
    for (const std::size_t slot : {1u, 2u}) {
        EXPECT_TRUE(player.ObjectExists(f->BegrenzungsStuetzenID(slot))) << slot;
        EXPECT_TRUE(player.ObjectExists(f->BegrenzungsAbdeckungsID(slot))) << slot;
    }
    EXPECT_EQ(f->BegrenzungsStuetzenID(3), 0);
    // Joint 1 at x = 1, joint 2 at x = 2.5, from the facade base up to the element's top.
    const auto& stuetze = *segment->Einzelteile.Item(1);
    const auto& abdeckung = *segment->Einzelteile.Item(2);
    EXPECT_EQ(stuetze.Art, "Stuetze");
    EXPECT_EQ(abdeckung.Art, "StuetzeAbdeckung");
    EXPECT_NEAR(stuetze.x1, 1.0, 1e-12);
    EXPECT_NEAR(segment->Einzelteile.Item(3)->x1, 2.5, 1e-12);
    EXPECT_NEAR(stuetze.z1, 0.1, 1e-12);
    EXPECT_NEAR(stuetze.z2, 2.0, 1e-12);
    EXPECT_NEAR(stuetze.Breite, 0.06, 1e-12);
    EXPECT_NEAR(stuetze.Hoehe, 0.08, 1e-12);
    EXPECT_NEAR(abdeckung.Hoehe, 0.02, 1e-12);
    EXPECT_EQ(stuetze.AusrichtungAnfang, 2);
    EXPECT_EQ(abdeckung.AusrichtungAnfang, 0);
    EXPECT_EQ(stuetze.ReLiAusrichtungEnde, 1);
    EXPECT_EQ(stuetze.TexturDatei, "Holz.BMP");
    EXPECT_EQ(abdeckung.TexturDatei, "Alu.BMP");
}

TEST_F(Begrenzungen, KeinPfostenOhneFugeOderOhneLayout)
{
    struct Fall {
        std::vector<double> breiten;
        double facadenbreite; // 0: as laid out
        std::int32_t teile;
    };
    // One element has no joint. Two elements in a facade of width 0.000009 get nothing, while
    // width 0.00001 gives one post and one cover.
    for (const Fall& fall : {Fall{{1.0}, 0, 0}, Fall{{0.5, 0.5}, 0.000009, 0}, Fall{{0.5, 0.5}, 0.00001, 2}}) {
        // Clears the parts so the count of one case does not carry into the next.
        segment->Einzelteile = ColEinzelteil{};
        auto f = fassade(fall.breiten);
        if (fall.facadenbreite > 0) f->Breite = fall.facadenbreite;
        f->Fassadenelementbegrenzungen_einsetzen(&player);
        EXPECT_EQ(segment->Einzelteile.Count(), fall.teile) << fall.facadenbreite;
    }
}

TEST_F(Begrenzungen, SchraegesElementKuerztDenPfosten)
{
    auto f = fassade({1.0, 1.0}, 2.0, 2.5);
    f->Fassadenelementbegrenzungen_einsetzen(&player);
    // The slanted element cuts the post's top to 2.485.
    EXPECT_NEAR(segment->Einzelteile.Item(1)->z2, 2.485, 1e-9);
}

TEST_F(Begrenzungen, LoeschenNimmtAlleGesetztenPfostenAuchNachEntferntenElementen)
{
    auto f = fassade({1.0, 1.0, 1.0});
    f->Fassadenelementbegrenzungen_einsetzen(&player);
    const auto id2 = f->BegrenzungsStuetzenID(2);
    // With elements 2 and 3 removed, deleting must still remove the posts of both joints, so it
    // cannot depend on the remaining elements alone.
    f->Fassadenelemente.Remove(3);
    f->Fassadenelemente.Remove(2);

    f->FassadenelementBegrenzungenLoeschen(&player);
    EXPECT_FALSE(player.ObjectExists(id2));
    EXPECT_EQ(segment->Einzelteile.Count(), 0);
    EXPECT_EQ(f->BegrenzungsStuetzenID(2), 0);
    const auto objekte = player.ObjectIds().size();
    f->FassadenelementBegrenzungenLoeschen(&player); // only zeros left
    // The second call finds no IDs and deletes no object.
    EXPECT_EQ(player.ObjectIds().size(), objekte);
}

TEST_F(Begrenzungen, ZweiterSetzlaufOhneLoeschenHinterlaesstKeineAltenPfosten)
{
    auto f = fassade({1.0, 1.0});
    f->Fassadenelementbegrenzungen_einsetzen(&player);
    const auto alt = f->BegrenzungsStuetzenID(1);
    // A second run without deleting first replaces the old posts instead of adding to them: the
    // part count stays at 2.
    f->Fassadenelementbegrenzungen_einsetzen(&player);
    EXPECT_FALSE(player.ObjectExists(alt));
    EXPECT_EQ(segment->Einzelteile.Count(), 2);
}

TEST_F(Begrenzungen, VerweigerteErzeugungHinterlaesstWederIdNochTeil)
{
    // Slots stay 0 and no part is recorded for any refused object.
    erzeugungVerweigern();
    auto f = fassade({1.0, 1.0, 1.0});
    f->Fassadenelementbegrenzungen_einsetzen(&player);
    EXPECT_EQ(f->BegrenzungsStuetzenID(1), 0);
    EXPECT_EQ(f->BegrenzungsAbdeckungsID(2), 0);
    EXPECT_EQ(segment->Einzelteile.Count(), 0);
    EXPECT_EQ(meldungen.size(), 1u); // four refusals, one message
}

using Fassadenpflege = FassadenTest;

TEST_F(Fassadenpflege, AlleLoeschenNimmtFensterUndPfostenLaesstMauerobjekte)
{
    auto f = fassade({1.0, 1.0});
    f->Fassadenelementbegrenzungen_einsetzen(&player);
    auto& e = *f->Fassadenelemente.Item(1);
    ColPunkt umriss = punkte({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    // Three marker objects stand in the element's O2Cids the way windows would.
    for (int i = 0; i < 3; ++i) e.O2Cids.push_back(Funktionen::MarkierungDynamisch2(player, umriss, 0, 0));
    const auto fenster = e.O2Cids;
    wg.Material_Wand = "Klinker";
    e.MauerEinbauen(0.24, 0.3, 0.3, false, false);
    const auto mauer = e.Einzelteile.Item(1)->ID;
    e.ID_aco = 7;
    f->TraufID = 5;

    // AlleLoeschen deletes the windows and posts, zeroes ID_aco, TraufID and the post slots and
    // clears the parts, but leaves the wall object in the scene and keeps both elements.
    segment->Fassaden.AlleLoeschen();
    for (const auto id : fenster) EXPECT_FALSE(player.ObjectExists(id));
    EXPECT_TRUE(e.O2Cids.empty());
    EXPECT_EQ(e.Einzelteile.Count(), 0);
    EXPECT_TRUE(player.ObjectExists(mauer)); // goes with the view
    EXPECT_EQ(e.ID_aco, 0);
    EXPECT_EQ(f->TraufID, 0);
    EXPECT_EQ(f->BegrenzungsStuetzenID(1), 0);
    EXPECT_EQ(segment->Einzelteile.Count(), 0);
    EXPECT_EQ(f->Fassadenelemente.Count(), 2);
}

TEST_F(Fassadenpflege, NachGeleerterSzeneWerdenIdsVergessenNichtGeloescht)
{
    auto f = fassade({1.0, 1.0});
    f->Fassadenelementbegrenzungen_einsetzen(&player);
    auto& e = *f->Fassadenelemente.Item(2);
    // The recorded IDs may now name objects of another scene, so they must be dropped, not
    // deleted.
    e.O2Cids = {f->BegrenzungsStuetzenID(1)}; // ids that now name other objects of a new scene
    e.ID_aco = 3;
    const auto vorher = player.ObjectIds();

    // AlleVergessen only zeroes the IDs and leaves the scene untouched; the AlleLoeschen that
    // follows then finds nothing to delete.
    segment->Fassaden.AlleVergessen();
    EXPECT_EQ(player.ObjectIds(), vorher);
    EXPECT_EQ(f->BegrenzungsStuetzenID(1), 0);
    EXPECT_EQ(f->BegrenzungsAbdeckungsID(1), 0);
    EXPECT_TRUE(e.O2Cids.empty());
    EXPECT_EQ(e.ID_aco, 0);
    segment->Fassaden.AlleLoeschen(); // nothing left to delete
    EXPECT_EQ(player.ObjectIds(), vorher);
}

using FreieKnoten = FassadenTest;

TEST_F(FreieKnoten, DreiBisNeunKnotenSindGueltig)
{
    // Zero nodes and 3 to 9 nodes are valid; 2 and 10 are not, and their message names the free
    // facade.
    for (const int n : {0, 2, 3, 9, 10}) {
        CFassade f;
        knotenFuellen(f, n, segment);
        const bool gueltig = n == 0 || (n >= 3 && n <= 9);
        EXPECT_EQ(f.KnotenGueltig(), gueltig) << n;
        if (!gueltig) {
            EXPECT_NE(f.KnotenPruefen().find("freie Fassade"), std::string::npos) << n;
        }
    }
}

TEST_F(FreieKnoten, UnvollstaendigerOderVerwaisterKnotenIstUngueltig)
{
    CFassade f;
    knotenFuellen(f, 3, segment);
    // Dropping the last entry leaves an incomplete node.
    f.Knoten.pop_back();
    EXPECT_FALSE(f.KnotenGueltig());

    CFassade g;
    {
        // The check runs after this local shared_ptr has ended with the block.
        auto weg = std::make_shared<CSegment>();
        knotenFuellen(g, 3, weg);
    }
    EXPECT_FALSE(g.KnotenGueltig());

    CFassade h;
    knotenFuellen(h, 3, segment);
    // A wrong type in a node's point-index slot makes the whole check fail.
    h.Knoten[1] = 2.0; // point index of the wrong type
    EXPECT_FALSE(h.KnotenGueltig());
}

} // namespace
